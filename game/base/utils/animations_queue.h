#pragma once
// AnimationsQueue: the end-of-scene steps of one owner, played one after the
// other, higher priorities first and steps of one priority in the order they
// were added. Playing keeps the steps, so every play plays all of them; a step
// added twice plays twice. Steps added while a play runs wait for the next one.
// An exception from a step ends the play with it; the steps after it do not run.
#include <string>
#include <vector>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "game/base/contracts/end_game_animation.h"

namespace game {

class AnimationsQueue : public engine::AsyncOwner {
public:
  struct ExitAnimation {
    IEndGameAnimation* Animation = nullptr;
    int Priority = 0;
  };

  AnimationsQueue() = default;
  AnimationsQueue(const AnimationsQueue&) = delete;
  AnimationsQueue& operator=(const AnimationsQueue&) = delete;
  ~AnimationsQueue() override { KillTasks(); }

  // A missing step is ignored.
  void Add(IEndGameAnimation* animation, int priority) {
    if (animation) _animations.push_back({animation, priority});
  }
  engine::Task<> Play(EndGameType type);

  std::string AsyncOwnerName() const override { return "AnimationsQueue"; }

private:
  std::vector<ExitAnimation> _animations;
};

}  // namespace game
