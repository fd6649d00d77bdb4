#pragma once
// The game's own content booted in process, with helpers that reach the menu's
// new game, the active scene's services and the saved run record.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/modules/register_engine_types.h"
#include "engine/platform/files.h"
#include "engine/runtime/engine.h"
#include "engine/ui/event_system.h"
#include "game/composition/application_start.h"
#include "game/composition/register_game_types.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/antagonist/antagonist.h"
#include "game/ui/menu/select_page.h"
#include "game/base/serialization/save_file_format.h"
#include "tests/support/temp_dir.h"

namespace game {

class ContentRun : public ::testing::Test {
protected:
  void SetUp() override {
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{std::string(GRIMFIELD_SOURCE_DIR) + "/content", data_.Path()});
    engine::RegisterEngineTypes(engine_->Types());
    RegisterGameTypes(engine_->Types());
    HandleApplicationStart(engine_->Scenes());
    ASSERT_TRUE(engine_->Boot());
  }
  void TearDown() override { EXPECT_FALSE(engine_->HadFatalError()) << engine_->FatalError(); }

  // The scene the player is in: the first loaded one. A location's lighting scene
  // loads beside it and becomes the active scene.
  engine::Scene* CurrentScene() {
    std::vector<engine::Scene*> scenes = engine_->Scenes().LoadedScenes();
    return scenes.empty() ? nullptr : scenes.front();
  }
  std::string ActiveScene() {
    engine::Scene* scene = CurrentScene();
    return scene ? scene->Path() : std::string();
  }
  bool RunUntilScene(const std::string& path, int frames = 300) {
    return engine_->RunUntil([&] { return ActiveScene() == path; }, frames);
  }
  // The farm's start state wakes the antagonist after its opening cut-scene.
  bool RunUntilAntagonistLooksAround() {
    return engine_->RunUntil([&] { return SceneService<Antagonist>().EnemyState() == EnemyState::LookAround; }, 120);
  }
  engine::di::Container& Project() { return *engine_->Scenes().ProjectContainer(); }
  template <class T>
  T& SceneService() {
    return CurrentScene()->Container()->Resolve<T>();
  }
  // The menu's new game: the Play page (moved to directly, so that no click
  // sound draws from the random stream), then its Start. When the regional
  // gate asks for a video first, its panel (listening from the menu's first
  // frame) offers one, watched at once without the SDK, and Start goes again.
  void ClickNewGame() {
    SceneService<SelectPage>().MoveToState(PageType::Play);
    Click("Canvas/Play/Start");
    if (SceneService<StartGame>().IsStarted()) return;
    engine_->Step();
    Click("Canvas/Play/Start");
    Click("Canvas/OyraNewGameMenu/AdsPanel/Watch");
    Click("Canvas/Play/Start");
  }
  // A new game from the boot: the menu, its new game, the farm's first frames.
  void StartFarm() {
    ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
    ClickNewGame();
    ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
    engine_->RunFrames(2);
  }
  // An object of the loaded scenes by path; a missing one fails the test and
  // throws, so that no test goes on with it.
  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* object = engine_->GetWorld().FindObject(path);
    if (!object) {
      ADD_FAILURE() << "no object " << path;
      throw std::runtime_error("no object " + path);
    }
    return *object;
  }
  // A click through the event system, as a pointer would give it.
  void Click(const std::string& path) {
    EXPECT_EQ(engine::ui::EventSystem::Get().Click(Find(path)), engine::ui::ClickResult::Ok) << path;
  }
  // The run record as saved in its file.
  std::string SavedRunRecord() { return SavedProgress("GameState"); }
  // A run file's text; empty when it is missing or damaged.
  std::string SavedProgress(const std::string& key) {
    auto bytes = engine::Files::ReadAll("GameProgress/" + key + ".gd");
    if (!bytes) return {};
    std::string_view text;
    std::string error;
    return DecodeSaveFile(*bytes, text, error) ? std::string(text) : std::string();
  }

  // Travels to a location through the scene transfer, as the travel map does,
  // and lets its first frames run.
  void TravelTo(const std::string& scene) {
    if (ActiveScene() == scene) return;
    Project().Resolve<SceneTransfer>().Load(engine::SceneReference{scene});
    ASSERT_TRUE(RunUntilScene(scene));
    engine_->RunFrames(2);
  }
  // The errors logged so far, one a line, but the antagonist's patrol's in the
  // locations that give it no points.
  std::string LoggedErrors() {
    std::string errors;
    for (const engine::LogLine& line : log_->Lines())
      if (line.level == engine::LogLevel::Error && line.text != "Cannot get point") errors += line.text + "\n";
    return errors;
  }

  testing_support::TempDir data_;
  engine::ScopedLogCapture log_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game
