// The hints content: ids unique within a set, links naming hints of the set,
// tabs Items or Tasks, rows that take a cell; and a new game in the farm with
// the prologue open, the main game locked, and a locked part unlocked from
// the page through the rewarded video.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/platform/files.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content_database.h"
#include "engine/scene/world.h"
#include "game/player/player.h"
#include "game/publisher/sdk/game_setting.h"
#include "game/ui/pages/ui_page_changer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "game/ui/hints/hints_visualizer.h"
#include "game/base/serialization/save_file_format.h"
#include "game/base/string_keys.h"
#include "game/base/utils/timer.h"
#include "game/core/progress/game_progress.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/world/scene_state/scene_items.h"
#include "game/world/storages.h"
#include "tests/support/game/content_run.h"
#include "tests/support/game/farm_input_run.h"

namespace game {
namespace {

class HintsContent : public ContentRun {};

// A second hint with the same id shows up as a failed insert into the set of ids. Each set gets a
// fresh collection, so the same id may stand in two sets but not twice in one.
TEST_F(HintsContent, TheSetsAreConsistentAndTheRowTakesACell) {
  for (const char* key : {"Hints/HintDataSet", "Hints/FarmPrologue", "Hints/FarmMainGame"}) {
    SCOPED_TRACE(key);
    const auto& set = engine_->Content().LoadAsset<HintDataSet>(key);
    std::set<std::string> ids;
    for (const HintData* hint : set.GetHints()) {
      EXPECT_FALSE(hint->Id().empty());
      EXPECT_TRUE(ids.insert(hint->Id()).second) << "twice: " << hint->Id();
      EXPECT_TRUE(hint->Tab() == HintsTab::Items || hint->Tab() == HintsTab::Tasks) << hint->Id();
    }
    // The two farm sets stop here, so their links go unchecked. For the journal's set the links
    // wait until the loop above has gathered all the ids, which lets a hint link to one that comes
    // later in the set.
    if (std::string(key) != "Hints/HintDataSet") continue;
    // Every link names a hint of the journal's set.
    for (const HintData* hint : set.GetHints())
      for (const std::string& link : hint->GetLinksKeys()) EXPECT_TRUE(ids.count(link)) << hint->Id() << " -> " << link;
  }
  engine::GameObject& row = engine::Instantiate(engine::TemplateHandle(&engine_->Content().LoadTemplate("Hints/ContentRow")));
  ASSERT_NE(row.GetComponent<ContentRow>(), nullptr);
  EXPECT_GE(row.GetComponent<ContentRow>()->MaxElements(), 1);
}

// Runs the whole way from the menu to an unlocked hint. It first checks the state a new game gives
// to each hint, then works the hints page through clicks alone, so the page's own wiring is tested
// along with the hint system.
TEST_F(HintsContent, ANewGameOpensThePrologueAndATappedLockUnlocksThroughTheVideo) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  // The opening cut-scene holds the player (and the page changer's hint input).
  ASSERT_TRUE(engine_->RunUntil([&] { return !SceneService<Player>().Locked(); }, 120));
  auto& hints = Project().Resolve<HintsSystem>();
  for (const auto& state : hints.GetHints()) {
    SCOPED_TRACE(state->Id());
    const bool prologue = state->Id() == "Key" || state->Id() == "Crowbar" || state->Id() == "Stone";
    EXPECT_EQ(state->VisualizationType(), prologue ? VisualizationType::Visible : VisualizationType::Locked);
    // A prologue hint has all three parts open, any other the default opening. The parentheses
    // around the braces are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas.
    EXPECT_EQ(state->Opening(), prologue ? (HintOpening{true, true, true}) : HintOpening{});
  }
  // The page: the Tasks tab, the link to the first main-game hint, its locked description.
  auto click = [&](const std::string& path) {
    // A failed ASSERT inside the lambda leaves only the lambda, so the test goes on with its next
    // step after a missing object. The path in the message tells which click it was.
    engine::GameObject* go = engine_->GetWorld().FindObject(path);
    ASSERT_NE(go, nullptr) << path;
    EXPECT_EQ(engine::ui::EventSystem::Get().Click(*go), engine::ui::ClickResult::Ok) << path;
  };
  // The channel without the SDK, whose videos are watched inside the request.
  engine::World::Get().CreateGameObject("GameSetting").AddComponent<GameSetting>().appChannelType = ChannelType::NoAd;
  engine_->GetWorld().FindObject("UI/Pages")->GetComponent<UIPageChanger>()->MoveToHints();
  // The page must be interactable before the first click, since each click below is expected to
  // return Ok.
  ASSERT_TRUE(engine_->RunUntil([&] { return engine_->GetWorld().FindObject("UI/Pages/Hints")->GetComponent<engine::ui::CanvasGroup>()->Interactable(); }, 120));
  click("UI/Pages/Hints/Table/TasksTab");
  click("UI/Pages/Hints/Table/Links/Scroll/Layout/HintLinkButton");
  HintsTable* table = engine_->GetWorld().FindObject("UI/Pages/Hints/Table")->GetComponent<HintsTable>();
  ASSERT_NE(table->CurrentHint(), nullptr);
  EXPECT_EQ(table->CurrentHint()->State()->Id(), "Bottle");
  // The hidden text is checked before the button is pressed, otherwise finding it active
  // afterwards would not show that the unlock revealed it.
  EXPECT_FALSE(engine_->GetWorld().FindObject("UI/Pages/Hints/Table/Description/Text")->ActiveSelf());
  click("UI/Pages/Hints/Table/Description/Button");
  engine_->RunFrames(2);
  EXPECT_TRUE(engine_->GetWorld().FindObject("UI/Pages/Hints/Table/Description/Text")->ActiveSelf());
  // This reads the hint by its position, not by its id. A change in the order of the list would
  // make it look at another hint than the Bottle one selected above.
  EXPECT_TRUE(hints.GetHints()[3]->Opening().IsDescriptionOpen);
  EXPECT_TRUE(log_->Contains("Get hint reward"));
  // The unlock is on disk with no change of location in between. This file is separate from
  // GameProgress/Hints.gd, which holds the hints of the saved run.
  EXPECT_TRUE(engine::Files::Exists("Hints/Hints.gd"));
  EXPECT_EQ(engine_->TimeScale(), 0);  // still paused
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Starts each test in the farm with the player already free, so items can be handed over at once
// without playing through the opening.
class HintsFarm : public FarmInputRun {
protected:
  void SetUp() override {
    FarmInputRun::SetUp();
    ASSERT_TRUE(engine_->RunUntil([&] { return !SceneService<Player>().Locked(); }, 120));
  }
  // A key counts only if the scene's item records hold a placement for it; other keys in the world
  // are passed over. With none found it throws, which fails the test instead of returning a bad
  // reference.
  Item& PlacedKey() {
    for (Item* item : engine::World::Get().FindObjectsOfType<Item>())
      if (item->KindId() == "Key" && SceneService<SceneItems>().PlacementOf(*item)) return *item;
    throw std::logic_error("no key was placed");
  }
  // Looks the state up anew on each call, so a check after Clear or Load sees what the system
  // holds then. An unknown id gives null, and the tests use the result without checking it.
  std::shared_ptr<IExecutableHintState> State(const std::string& id) {
    for (auto& state : Project().Resolve<HintsSystem>().GetHints())
      if (state->Id() == id) return state;
    return nullptr;
  }
  HintsTable& Table() { return *engine_->GetWorld().FindObject("UI/Pages/Hints/Table")->GetComponent<HintsTable>(); }
};

TEST_F(HintsFarm, PickingUpSelectsTheHintAndStoringCompletesItOnceAndResetsTheTasksTimer) {
  Player& player = SceneService<Player>();
  int changed = 0, done = 0;
  SceneService<HintsVisualizer>().OnHintChanged.Subscribe([&] { ++changed; });
  Project().Resolve<HintsSystem>().OnHintDone.Subscribe([&](IHintState&) { ++done; });
  // Another hint is selected first, so that finding Key selected after the pickup proves a real
  // change.
  Table().TrySelect(SceneService<HintsVisualizer>().FindHint("Crowbar"));
  ASSERT_TRUE(player.TryReceive(&PlacedKey()));
  EXPECT_EQ(Table().CurrentHint()->State()->Id(), "Key");
  // The subscription came before the selection of Crowbar, so this count covers that selection and
  // the pickup together: one event in all.
  EXPECT_EQ(changed, 1);
  // The timer needs time to build up, or its reset to zero below would prove nothing.
  engine_->RunFrames(120);
  Timer& tasks = Project().Resolve<Timer>(std::string(StringKeys::TasksTimerInject.View()));
  EXPECT_GT(tasks.CurrentTime(), 0);
  engine::GameObject* storage = engine_->GetWorld().FindObject("ItemsPath/Storage");
  storage->GetComponent<StoragePoint>()->Interact(player);
  EXPECT_TRUE(State("Key")->Done());
  EXPECT_EQ(done, 1);
  // Read straight after the interaction with no frame run between, so the value is exactly zero.
  EXPECT_EQ(tasks.CurrentTime(), 0);
  EXPECT_EQ(changed, 1);
}

// Follows one completed hint through the save file and back, then loads a file with an id the hint
// data doesn't know. The second part relies on the Crowbar restored by the first: only then does
// its lost Done flag show that the failed load wiped the state.
TEST_F(HintsFarm, AContinueRestoresTheStatesAndAnUnknownSavedIdClearsTheRun) {
  Project().Resolve<HintsSystem>().SetCompleted("Crowbar");
  Project().Resolve<SceneTransfer>().Load(engine::SceneReference{"Scenes/Treehouse"});  // the next location saves
  ASSERT_TRUE(RunUntilScene("Scenes/Treehouse"));
  engine_->RunFrames(2);
  const std::string saved = SavedProgress("Hints");
  // Compared as raw text, so the order of the fields matters too. A result of 0 means the file
  // opens with the Key record; the Crowbar record below may stand anywhere.
  EXPECT_EQ(saved.find(R"({"Data":[{"Id":"Key","Scene":"Scenes/Farm","Done":false,"Visualization":0},)"), 0u) << saved;
  EXPECT_NE(saved.find(R"({"Id":"Crowbar","Scene":"Scenes/Lair","Done":true,"Visualization":0})"), std::string::npos)
      << saved;  // where the new game placed the crowbar
  Project().Resolve<SceneTransfer>().Load(engine::SceneReference{"Scenes/Menu"});
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  Project().Resolve<HintsSystem>().Clear();  // forgotten in memory: only the file can bring it back
  Project().Resolve<GameProgress>().Load();
  EXPECT_TRUE(State("Crowbar")->Done());
  EXPECT_EQ(State("Bottle")->VisualizationType(), VisualizationType::Locked);

  // The text is encoded like a real save, so loading gets past the file format and fails on the
  // id.
  engine::Files::WriteAtomic("GameProgress/Hints.gd",
                             EncodeSaveFile(R"({"Data":[{"Id":"Renamed","Scene":"","Done":true,"Visualization":0}]})"));
  // Emptied so that the messages found below can only come from the next load.
  log_->Clear();
  Project().Resolve<GameProgress>().Load();
  EXPECT_TRUE(log_->Contains("Cant get hint data by Id: Renamed"));
  EXPECT_TRUE(log_->Contains("Cannot load"));
  EXPECT_FALSE(State("Crowbar")->Done());
  EXPECT_FALSE(engine::Files::Exists("GameProgress/GameState.gd"));  // the run is cleared
}

}  // namespace
}  // namespace game
