#pragma once
// ExitScene: how a game scene is left. The run's endings (to the menu, a
// restart, a completed run) mark the scene as ending, play the scene's
// end-of-scene steps and then change the scene; travelling to another location
// moves on at once, without the steps, and does not mark the scene as ending.
#include <string>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/scene/content_refs.h"
#include "game/base/utils/animations_queue.h"
#include "game/core/end/game_ender.h"

namespace game {

class ExitScene : public IExitScene, public engine::AsyncOwner {
public:
  using Interfaces = engine::di::Interfaces<IExitScene>;
  using Inject = engine::di::Ctor<GameEnder&>;
  explicit ExitScene(GameEnder& gameEnder) : _gameEnder(gameEnder) {}

  // Registers an end-of-scene step; higher priorities play first.
  void Add(IEndGameAnimation* animation, int priority) override { _animations.Add(animation, priority); }

  engine::Task<> EndGame() override;
  engine::Task<> RestartGame();
  engine::Task<> CompleteGame();
  engine::Task<> MoveToScene(const engine::SceneReference& scene) {
    _gameEnder.MoveToScene(scene);
    return engine::Task<>::CompletedTask();
  }
  // True once an ending with the end-of-scene steps has started; the scene is
  // left afterwards, so it never turns false again.
  bool IsEnding() const override { return _isEnding; }

  std::string AsyncOwnerName() const override { return "ExitScene"; }

private:
  GameEnder& _gameEnder;
  AnimationsQueue _animations;
  bool _isEnding = false;
};

}  // namespace game
