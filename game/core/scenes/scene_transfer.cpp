#include "game/core/scenes/scene_transfer.h"

#include "engine/core/log.h"
#include "engine/scene/content_database.h"
#include "engine/scene/scene.h"

namespace game {

SceneTransfer::SceneTransfer(ScenesData& scenesData, LoadScreen* loadScreen)
    : _scenesData(scenesData), _loadScreen(loadScreen) {
  if (engine::Scene* active = engine::SceneManager::Get().ActiveScene()) _currentScene = active->Path();
}

void SceneTransfer::Load(const engine::SceneReference& scene, IAnimatable* animatable, std::function<void()> loadCallback) {
  Load(std::string_view(scene.path), animatable, std::move(loadCallback));
}

void SceneTransfer::Load(std::string_view scenePath, IAnimatable* animatable, std::function<void()> loadCallback) {
  if (IsLoading()) {
    engine::Log::Error("The scene is already loading");
    return;
  }
  if (!engine::ContentDatabase::Get().HasScene(scenePath)) {
    engine::Log::Error("Cannot load the scene {0}: there is no such scene", scenePath);
    return;
  }
  _changing = true;
  Change(std::string(scenePath), animatable, std::move(loadCallback)).Forget();
}

engine::Task<> SceneTransfer::Change(std::string scenePath, IAnimatable* animatable, std::function<void()> loadCallback) {
  // Whatever ends this change before the loader takes over, the next one may start.
  struct ChangeScope {
    bool& changing;
    ~ChangeScope() { changing = false; }
  } scope{_changing};
  OnSceneLoading.Raise();
  if (scenePath != _scenesData.Menu().path) OnGameSceneLoading.Raise();
  if (animatable) co_await animatable->Play();
  if (loadCallback) loadCallback();
  _currentScene = scenePath;
  engine::Task<> load = _loader.Load(scenePath, engine::LoadSceneMode::Single, _loadScreen);
  _changing = false;
  co_await load;
  OnSceneLoaded.Raise();
}

void SceneTransfer::Dispose() {
  _loader.Dispose();
  _loader.KillTasks();
}

}  // namespace game
