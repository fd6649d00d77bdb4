#pragma once
// The end of a game scene as the pieces below the core see it: an end-of-scene
// step, decided by how the scene ends; the scene's queue of such steps; and the
// game over of a run (no life left).
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "game/base/contracts/end_game_type.h"

namespace game {

class IEndGameAnimation {
public:
  virtual ~IEndGameAnimation() = default;
  // Completes when the step is done.
  virtual engine::Task<> EndGame(EndGameType type) = 0;
};

// The scene's exit (ExitScene).
class IExitScene {
public:
  virtual ~IExitScene() = default;
  // Registers an end-of-scene step; higher priorities play first.
  virtual void Add(IEndGameAnimation* animation, int priority) = 0;
  // True once the run's ending has started; the scene is being left.
  virtual bool IsEnding() const = 0;
  // Ends the run to the menu: the steps play, then the menu loads.
  virtual engine::Task<> EndGame() = 0;
};

// The game over after the last life (EndGameVariants).
class IGameEnd {
public:
  virtual ~IGameEnd() = default;
  // The game-over view is due.
  virtual engine::Event<>& OnGameEnd() = 0;
  // An extra life was granted: the game goes on.
  virtual engine::Event<>& OnLifeAdded() = 0;
  // Whether the difficulty still allows an extra life in this run.
  virtual bool CanAddLife() const = 0;
};

}  // namespace game
