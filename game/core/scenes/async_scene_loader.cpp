#include "game/core/scenes/async_scene_loader.h"

#include <stdexcept>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"

namespace game {

AsyncSceneLoader::AsyncSceneLoader() {
  _unloadedToken = engine::SceneManager::Get().sceneUnloaded.Subscribe([this](engine::Scene&) { _load.reset(); });
}

AsyncSceneLoader::~AsyncSceneLoader() {
  Dispose();
  KillTasks();
}

void AsyncSceneLoader::Dispose() {
  if (std::exchange(_disposed, true)) return;
  if (auto* scenes = engine::SceneManager::Current()) scenes->sceneUnloaded.Unsubscribe(_unloadedToken);
}

engine::Task<> AsyncSceneLoader::Load(std::string name, engine::LoadSceneMode mode, IProgress<float>* progress) {
  if (_load) throw std::logic_error("The scene is already loading");
  std::shared_ptr<engine::LoadOperation> load = engine::SceneManager::Get().LoadSceneAsync(name, mode);
  _load = load;
  while (!load->IsDone()) {
    if (progress) progress->Report(load->Progress());
    co_await engine::NextFrame();
  }
  if (progress) progress->Report(load->Progress());
  if (load->Failed()) throw std::runtime_error("The scene " + name + " could not be started");
}

void AsyncSceneLoader::Activate() {
  // Single-mode loads of this engine activate by themselves at the end of their second frame.
  if (!_load) engine::Log::Error("The scene has not been loaded");
}

}  // namespace game
