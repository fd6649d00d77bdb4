#pragma once
// GameEnder: the scene changes that end a scene: to the menu, a restart at the
// start scene (after OnRestart, on which the run is cleared), or to a given scene.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/content_refs.h"
#include "game/base/settings/scenes_data.h"
#include "game/core/scenes/scene_transfer.h"

namespace game {

class GameEnder {
public:
  using Inject = engine::di::Ctor<ScenesData&, SceneTransfer&>;
  GameEnder(ScenesData& scenesData, SceneTransfer& transfer) : _scenesData(scenesData), _transfer(transfer) {}

  void EndGame() { _transfer.Load(_scenesData.Menu()); }
  void RestartGame() {
    OnRestart.Raise();
    _transfer.Load(_scenesData.Start());
  }
  void MoveToScene(const engine::SceneReference& scene) { _transfer.Load(scene); }

  engine::Event<> OnRestart;

private:
  ScenesData& _scenesData;
  SceneTransfer& _transfer;
};

}  // namespace game
