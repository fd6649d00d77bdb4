// The end of a run on the game's content: the catch on the last life, the
// game-over view and its ways out, the extra life, a completed run, and the
// run's files through a save and a continue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/di/container.h"
#include "engine/platform/files.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "game/antagonist/antagonist.h"
#include "game/base/contracts/input_system.h"
#include "game/core/end/ads_visualizer.h"
#include "game/publisher/sdk/game_setting.h"
#include "game/core/end/clear_time_counter.h"
#include "game/core/end/complete_game.h"
#include "game/composition/run/game_state_setters.h"
#include "game/core/end/end_game_variants.h"
#include "game/core/run/game_state.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/ui/pages/ui_page_changer.h"
#include "game/core/scenes/scene_transfer.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

using engine::LogLevel;

const std::vector<std::string> kRunFiles = {"Satables", "Items", "Transportables", "SceneStates", "GameState", "Hints", "GameTime"};

class EndOfRunContent : public ContentRun {
protected:
  bool Shown(const std::string& path) {
    engine::GameObject* object = engine_->GetWorld().FindObject(path);
    return object && object->ActiveInHierarchy();
  }
  // A new game on Hard (one life, one extra life), past the farm's opening.
  void StartHardRun() {
    ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
    Click("Canvas/Play/Hard");
    ClickNewGame();
    ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
    ASSERT_TRUE(RunUntilAntagonistLooksAround());
  }
  // The antagonist's catch state, then the catch cut-scene to its end.
  void CatchThePlayer() {
    SceneService<Antagonist>().MoveToState(EnemyState::CatchPlayer);
    ASSERT_TRUE(engine_->RunUntil([&] { return Shown("UI/Pages/Pause/GameOver/AddLife"); }, 300));
    // The pause page takes clicks once the game page has faded out and it has faded in.
    auto& page = *engine_->GetWorld().FindObject("UI/Pages/Pause")->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_TRUE(engine_->RunUntil([&] { return page.Alpha() == 1 && page.Interactable(); }, 120));
  }
  std::map<std::string, std::string> RunFiles() {
    std::map<std::string, std::string> files;
    for (const std::string& key : kRunFiles)
      files[key] = engine::Files::ReadAll("GameProgress/" + key + ".gd").value_or("(none)");
    return files;
  }
  std::string Saved(const std::string& folder, const std::string& key) {
    auto bytes = engine::Files::ReadAll(folder + "/" + key + ".gd");
    if (!bytes) return "(none)";
    std::string_view text;
    std::string error;
    return DecodeSaveFile(*bytes, text, error) ? std::string(text) : "(damaged)";
  }
};

TEST_F(EndOfRunContent, TheLastLifesCatchShowsTheGameOverAndKeepsTheRunForTheExtraLife) {
  StartHardRun();
  const auto before = RunFiles();
  CatchThePlayer();
  EXPECT_TRUE(log_->Contains("CatchPlayer IsAbducted: True, Lifes: 0"));
  // The interaction control ends the (absent) interaction before the game over is
  // decided, which gives the sight back: the record is saved so.
  EXPECT_FALSE(Shown("UI/Pages/Pause/GameOver/Default"));  // this build is mobile and Hard allows one extra life
  EXPECT_TRUE(SceneService<EndGameVariants>().GameEnded);
  const auto after = RunFiles();
  for (const std::string& key : kRunFiles) {
    SCOPED_TRACE(key);
    if (key == "GameState")
      EXPECT_NE(after.at(key), before.at(key));
    else
      EXPECT_EQ(after.at(key), before.at(key));  // byte for byte
  }
  EXPECT_NE(SavedRunRecord().find(R"("Lifes":0,"AdditionalLifes":0,"CanSeePlayer":true,"IsAbducted":true)"),
            std::string::npos)
      << SavedRunRecord();

  // To the menu, declined: the same view again.
  Click("UI/Pages/Pause/GameOver/AddLife/Menu");
  EXPECT_TRUE(Shown("UI/Pages/Pause/Confirmation"));
  EXPECT_FALSE(Shown("UI/Pages/Pause/GameOver/AddLife"));
  Click("UI/Pages/Pause/Confirmation/Return");
  EXPECT_FALSE(Shown("UI/Pages/Pause/Confirmation"));
  EXPECT_TRUE(Shown("UI/Pages/Pause/GameOver/AddLife"));
  engine_->RunFrames(5);
  EXPECT_EQ(ActiveScene(), "Scenes/Farm");

  // Confirmed: the queue plays and the menu loads; the run's files stay as the catch left them.
  Click("UI/Pages/Pause/GameOver/AddLife/Menu");
  Click("UI/Pages/Pause/Confirmation/Confirm");
  // The page changer darkens the screen first.
  EXPECT_EQ(engine_->GetWorld().FindObject("UI/Pages/Backdrop")->GetComponent<CanvasFader>()->TargetAlpha, 1);
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  EXPECT_EQ(RunFiles(), after);
  // The menu finds no life to continue with: its continue button is hidden.
  engine_->RunFrames(5);
  EXPECT_FALSE(Project().Resolve<GameProgress>().CanContinue);
  EXPECT_FALSE(Shown("Canvas/Main/Continue"));
  EXPECT_EQ(ActiveScene(), "Scenes/Menu");
  EXPECT_FALSE(log_->Contains("Success loaded"));
  EXPECT_EQ(RunFiles(), after);
}

TEST_F(EndOfRunContent, ARestartAfterTheGameOverStartsAFreshRun) {
  StartHardRun();
  CatchThePlayer();
  log_->Clear();
  Click("UI/Pages/Pause/GameOver/AddLife/Restart");
  // The page changer darkens the screen before the run is cleared.
  EXPECT_TRUE(engine_->RunUntil([&] { return log_->Contains("Clear game progress"); }, 120));
  EXPECT_FALSE(engine::Files::Exists("GameProgress/GameState.gd"));
  // The farm starts again and saves its fresh snapshot.
  ASSERT_TRUE(engine_->RunUntil([&] { return log_->Contains("Save game state in file"); }, 300));
  GameState& state = Project().Resolve<GameState>();
  EXPECT_EQ(state.Lifes(), 1);
  EXPECT_FALSE(state.IsAbducted());
  EXPECT_NE(SavedRunRecord().find(R"("Lifes":1,"AdditionalLifes":0,"CanSeePlayer":true,"IsAbducted":false)"),
            std::string::npos)
      << SavedRunRecord();
}

TEST_F(EndOfRunContent, AWatchedVideoGrantsTheExtraLifeAndTheAbduction) {
  StartHardRun();
  CatchThePlayer();
  // The channel without the SDK, whose videos are watched at once.
  engine::World::Get().CreateGameObject("GameSetting").AddComponent<GameSetting>().appChannelType = ChannelType::NoAd;
  Click("UI/Pages/Pause/GameOver/AddLife/AddLife");
  EXPECT_TRUE(log_->Contains("Add life reward"));
  EXPECT_TRUE(log_->Contains("AddLife Lifes:1"));
  EXPECT_EQ(engine_->GetWorld().FindObject("UI/Pages")->GetComponent<UIPageChanger>()->CurrentPage(), GamePageType::Game);
  EXPECT_FALSE(Project().Resolve<GameState>().CanAddLife());
  EXPECT_FALSE(SceneService<EndGameVariants>().GameEnded);
  // The farm has no abduction place: the abduction scene follows.
  EXPECT_TRUE(RunUntilScene("Scenes/Abduction"));
}

TEST_F(EndOfRunContent, TheMenusRecordWriterIsReachableOnlyThroughItsDisposal) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  engine::di::Container& menu = *engine_->Scenes().ActiveScene()->Container();
  EXPECT_EQ(menu.TryResolve<GameState::MenuSetter>(), nullptr);
  log_->Clear();
  ClickNewGame();
  EXPECT_FALSE(Project().Resolve<GameState>().Continue);  // the start of a run is no continue
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  // The farm's writer is disposed with its scene and leaves the record unpaused.
  Project().Resolve<SceneTransfer>().Load(engine::SceneReference{"Scenes/Menu"});
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  EXPECT_TRUE(log_->Contains("Dispose Pause: False"));
}

TEST_F(EndOfRunContent, TheConfirmationHearsThePauseInputOnlyWhileItIsShown) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  IInputSystem& input = Project().Resolve<IInputSystem>();
  const std::size_t menuListeners = input.OnPause().Count();
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  // Never shown, the panel leaves with its scene; the project's input outlives it.
  Project().Resolve<SceneTransfer>().Load(engine::SceneReference{"Scenes/Menu"});
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  EXPECT_EQ(input.OnPause().Count(), menuListeners);
  input.OnPause().Raise();
  engine_->RunFrames(2);
}

TEST_F(EndOfRunContent, ACompletedRunOnLowWritesItsBetterRecord) {
  engine::Files::CreateDirectory("Records");
  engine::Files::WriteAtomic("Records/Records.gd", EncodeSaveFile(R"({"Data":[{"CleanTime":4000,"Difficulty":1}]})"));
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  Project().Resolve<ClearTimeCounter>().GameTime = 3600;
  SceneService<CompleteGame>().Complete();
  EXPECT_EQ(Saved("Records", "Records"), R"({"Data":[{"CleanTime":3600,"Difficulty":1}]})");
  EXPECT_EQ(Saved("CompleteGame", "CompleteGame"), R"({"Data":["Low"]})");
  EXPECT_FALSE(engine::Files::Exists("GameProgress/GameState.gd"));
}

TEST_F(EndOfRunContent, AFarmSaveWritesEveryRunFileAndTheMenusContinueReadsThemInOrder) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  engine_->RunFrames(2);
  EXPECT_EQ(Saved("GameProgress", "Satables"), R"({"Data":[]})");
  // The new game's placement: the key lies free on the farm's path.
  EXPECT_NE(Saved("GameProgress", "Items").find(R"("Scene":"Scenes/Farm","Id":"Key","StorageId":"","Path":"Items/Key")"),
            std::string::npos);
  EXPECT_EQ(Saved("GameProgress", "Transportables"), R"({"Data":[]})");
  EXPECT_EQ(Saved("GameProgress", "GameTime"), R"({"Data":0})");
  EXPECT_NE(Saved("GameProgress", "SceneStates").find(R"({"Data":)"), std::string::npos);
  EXPECT_NE(Saved("GameProgress", "GameState").find(R"("Scene":"Scenes/Farm")"), std::string::npos);
  const auto saved = RunFiles();

  Project().Resolve<SceneTransfer>().Load(engine::SceneReference{"Scenes/Menu"});
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  log_->Clear();
  Click("Canvas/Main/Continue");
  std::vector<std::string> loaded;
  for (const auto& line : log_->Lines())
    if (line.text.rfind("Success loaded ", 0) == 0) loaded.push_back(line.text.substr(15));
  EXPECT_EQ(loaded, (std::vector<std::string>{"game::StateSerializer", "game::ItemsTracking", "game::TransportableTracking",
                                              "game::EPOneData", "game::GameState", "game::StatesExtension",
                                              "game::HintsSystem", "game::ClearTimeCounter"}));
  EXPECT_TRUE(Project().Resolve<GameState>().Continue);
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  ASSERT_TRUE(RunUntilAntagonistLooksAround());
  // The continued scene saved no fresh snapshot, and the continue ended with its plot state's start.
  EXPECT_EQ(RunFiles(), saved);
  EXPECT_FALSE(Project().Resolve<GameState>().Continue);
}

TEST_F(EndOfRunContent, AContinueWithDamagedObjectStatesFailsThereAndClearsTheRun) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  engine_->RunFrames(2);
  Project().Resolve<SceneTransfer>().Load(engine::SceneReference{"Scenes/Menu"});
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  engine::Files::WriteAtomic("GameProgress/Satables.gd",
                             EncodeSaveFile(R"({"Data":[{"Id":"door","State":"Open"},{"Id":"door","State":"Closed"}]})"));
  log_->Clear();
  Click("Canvas/Main/Continue");
  EXPECT_EQ(log_->Count(LogLevel::Error), 1);
  EXPECT_TRUE(log_->Contains("Cannot load game::StateSerializer"));
  EXPECT_FALSE(log_->Contains("Success loaded"));
  EXPECT_TRUE(log_->Contains("Clear game progress"));
  EXPECT_FALSE(engine::Files::Exists("GameProgress/Satables.gd"));
  EXPECT_FALSE(engine::Files::Exists("GameProgress/GameState.gd"));
  // Nothing is left to continue: the menu stays, and its continue button hides.
  EXPECT_TRUE(log_->Contains(LogLevel::Warning, "nothing to continue"));
  engine_->RunFrames(5);
  EXPECT_EQ(ActiveScene(), "Scenes/Menu");
  EXPECT_FALSE(Shown("Canvas/Main/Continue"));
}

TEST(FarmContent, PlacedObjectIdsAreUniqueAcrossAllScenesAndTheMovableCratesHaveThem) {
  const std::filesystem::path content = std::filesystem::path(GRIMFIELD_SOURCE_DIR) / "content";
  std::map<std::string, std::string> owners;  // id to the scene object that holds it
  std::set<std::string> transportables;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".json") continue;
    const bool scene = entry.path().parent_path().filename() == "Scenes";
    const bool templateFile = entry.path().string().find("/templates/") != std::string::npos;
    if (!scene && !templateFile) continue;
    std::ifstream in(entry.path());
    const nlohmann::json file = nlohmann::json::parse(in);
    for (const auto& object : file.value("objects", nlohmann::json::array()))
      for (const auto& component : object.value("components", nlohmann::json::array())) {
        const std::string type = component.value("type", "");
        const std::string where = entry.path().stem().string() + ":" + object.value("name", "");
        if (type == "TransportableEntity") transportables.insert(where);
        if (type != "UniqueId") continue;
        // A template is copied wherever it is placed: its copies would share the id.
        EXPECT_FALSE(templateFile) << where << " is a template with a unique id";
        const std::string id = component.at("fields").value("_id", "");
        EXPECT_FALSE(id.empty()) << where;
        auto [it, added] = owners.emplace(id, where);
        EXPECT_TRUE(added) << "the id " << id << " of " << where << " is also " << it->second << "'s";
      }
  }
  EXPECT_TRUE(transportables.count("Farm:FallingCrate"));
  EXPECT_TRUE(transportables.count("Farm:PathCrate"));
}

}  // namespace
}  // namespace game
