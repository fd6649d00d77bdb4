#pragma once
// The game's own content booted in process, with helpers that reach the menu's
// new game, the active scene's services and the saved run record.
#include <gtest/gtest.h>

#include <memory>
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
    ClickMenu("Canvas/Play/Start");
    if (SceneService<StartGame>().IsStarted()) return;
    engine_->Step();
    ClickMenu("Canvas/Play/Start");
    ClickMenu("Canvas/OyraNewGameMenu/AdsPanel/Watch");
    ClickMenu("Canvas/Play/Start");
  }
  void ClickMenu(const std::string& path) {
    engine::GameObject* button = engine_->GetWorld().FindObject(path);
    ASSERT_NE(button, nullptr) << path;
    EXPECT_EQ(engine::ui::EventSystem::Get().Click(*button), engine::ui::ClickResult::Ok) << path;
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

  testing_support::TempDir data_;
  engine::ScopedLogCapture log_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game
