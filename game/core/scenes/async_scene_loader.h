#pragma once
// Loads one scene at a time asynchronously. A load counts as running from the
// request until the scene-unloaded notification (a single-mode load has then
// replaced the old scene); a request while one runs fails with
// "The scene is already loading".
#include <memory>
#include <string>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/scene/scene_manager.h"
#include "game/core/scenes/load_screen.h"

namespace game {

class AsyncSceneLoader : public engine::AsyncOwner {
public:
  AsyncSceneLoader();
  ~AsyncSceneLoader() override;
  AsyncSceneLoader(const AsyncSceneLoader&) = delete;
  AsyncSceneLoader& operator=(const AsyncSceneLoader&) = delete;

  // Waits until the scene has loaded, reporting the progress on each update.
  // Fails when the scene could not be started.
  engine::Task<> Load(std::string name, engine::LoadSceneMode mode, IProgress<float>* progress);
  // Lets the running load activate its scene; single loads activate on their own.
  void Activate();
  bool IsLoading() const { return _load != nullptr; }
  // Stops listening to the scene manager.
  void Dispose();

  std::string AsyncOwnerName() const override { return "AsyncSceneLoader"; }

private:
  std::shared_ptr<engine::LoadOperation> _load;
  engine::EventToken _unloadedToken;
  bool _disposed = false;
};

}  // namespace game
