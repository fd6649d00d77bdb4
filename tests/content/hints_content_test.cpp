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
#include "tests/support/game/content_run.h"

namespace game {
namespace {

class HintsContent : public ContentRun {};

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
    if (std::string(key) != "Hints/HintDataSet") continue;
    // Every link names a hint of the journal's set.
    for (const HintData* hint : set.GetHints())
      for (const std::string& link : hint->GetLinksKeys()) EXPECT_TRUE(ids.count(link)) << hint->Id() << " -> " << link;
  }
  engine::GameObject& row = engine::Instantiate(engine::TemplateHandle(&engine_->Content().LoadTemplate("Hints/ContentRow")));
  ASSERT_NE(row.GetComponent<ContentRow>(), nullptr);
  EXPECT_GE(row.GetComponent<ContentRow>()->MaxElements(), 1);
}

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
    EXPECT_EQ(state->Opening(), prologue ? (HintOpening{true, true, true}) : HintOpening{});
  }
  // The page: the Tasks tab, the link to the first main-game hint, its locked description.
  auto click = [&](const std::string& path) {
    engine::GameObject* go = engine_->GetWorld().FindObject(path);
    ASSERT_NE(go, nullptr) << path;
    EXPECT_EQ(engine::ui::EventSystem::Get().Click(*go), engine::ui::ClickResult::Ok) << path;
  };
  // The channel without the SDK, whose videos are watched inside the request.
  engine::World::Get().CreateGameObject("GameSetting").AddComponent<GameSetting>().appChannelType = ChannelType::NoAd;
  engine_->GetWorld().FindObject("UI/Pages")->GetComponent<UIPageChanger>()->MoveToHints();
  ASSERT_TRUE(engine_->RunUntil([&] { return engine_->GetWorld().FindObject("UI/Pages/Hints")->GetComponent<engine::ui::CanvasGroup>()->Interactable(); }, 120));
  click("UI/Pages/Hints/Table/TasksTab");
  click("UI/Pages/Hints/Table/Links/Scroll/Layout/HintLinkButton");
  HintsTable* table = engine_->GetWorld().FindObject("UI/Pages/Hints/Table")->GetComponent<HintsTable>();
  ASSERT_NE(table->CurrentHint(), nullptr);
  EXPECT_EQ(table->CurrentHint()->State()->Id(), "Bottle");
  EXPECT_FALSE(engine_->GetWorld().FindObject("UI/Pages/Hints/Table/Description/Text")->ActiveSelf());
  click("UI/Pages/Hints/Table/Description/Button");
  engine_->RunFrames(2);
  EXPECT_TRUE(engine_->GetWorld().FindObject("UI/Pages/Hints/Table/Description/Text")->ActiveSelf());
  EXPECT_TRUE(hints.GetHints()[3]->Opening().IsDescriptionOpen);
  EXPECT_TRUE(log_->Contains("Get hint reward"));
  EXPECT_TRUE(engine::Files::Exists("Hints/Hints.gd"));
  EXPECT_EQ(engine_->TimeScale(), 0);  // still paused
}

}  // namespace
}  // namespace game
