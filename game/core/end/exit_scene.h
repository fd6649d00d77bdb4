#pragma once
// ExitScene: how a game scene is left. Travelling to another location moves on
// at once, without the end-of-scene steps, and does not mark the scene as ending.
#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/scene/content_refs.h"
#include "game/core/end/game_ender.h"

namespace game {

class ExitScene {
public:
  using Inject = engine::di::Ctor<GameEnder&>;
  explicit ExitScene(GameEnder& gameEnder) : _gameEnder(gameEnder) {}

  engine::Task<> MoveToScene(const engine::SceneReference& scene) {
    _gameEnder.MoveToScene(scene);
    return engine::Task<>::CompletedTask();
  }
  // True once an ending with the end-of-scene steps has started.
  bool IsEnding() const { return _isEnding; }

private:
  GameEnder& _gameEnder;
  bool _isEnding = false;
};

}  // namespace game
