#pragma once
// SceneTransfer: the one way the game's own scenes change. A change tells the
// leaving scene (OnSceneLoading, and OnGameSceneLoading unless the target is the
// menu), plays an optional animation, runs an optional callback, records the
// target as CurrentScene, loads it in single mode reporting to the load screen,
// and raises OnSceneLoaded. One change at a time: a request while one is
// running is refused before it raises anything, plays anything or changes
// CurrentScene.
#include <functional>
#include <string>
#include <string_view>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/content_refs.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/base/settings/scenes_data.h"
#include "game/core/scenes/async_scene_loader.h"
#include "game/core/scenes/load_screen.h"

namespace game {

class SceneTransfer : public engine::AsyncOwner, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<ScenesData&, LoadScreen*>;
  // CurrentScene starts as the scene active now.
  SceneTransfer(ScenesData& scenesData, LoadScreen* loadScreen);

  // Starts the change and returns at once; the change runs on the main loop.
  void Load(const engine::SceneReference& scene, IAnimatable* animatable = nullptr, std::function<void()> loadCallback = {});
  void Load(std::string_view scenePath, IAnimatable* animatable = nullptr, std::function<void()> loadCallback = {});

  // True from an accepted Load until the loader has replaced the old scene.
  bool IsLoading() const { return _changing || _loader.IsLoading(); }

  const std::string& CurrentScene() const { return _currentScene; }
  void SetCurrentScene(std::string scene) { _currentScene = std::move(scene); }

  void Dispose() override;
  std::string AsyncOwnerName() const override { return "SceneTransfer"; }

  engine::Event<> OnSceneLoading;
  engine::Event<> OnGameSceneLoading;
  engine::Event<> OnSceneLoaded;

private:
  engine::Task<> Change(std::string scenePath, IAnimatable* animatable, std::function<void()> loadCallback);

  AsyncSceneLoader _loader;
  ScenesData& _scenesData;
  LoadScreen* _loadScreen;
  std::string _currentScene;
  bool _changing = false;
};

}  // namespace game
