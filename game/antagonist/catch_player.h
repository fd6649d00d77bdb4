#pragma once
// The catch of the player as the rest of the game listens to it: OnCatch when the
// antagonist grabs the player, OnCatchAnimationEnd when the catch cut-scene ends.
// Stand-in until the catch sequence is built: nothing raises them but callers of
// the two Raise methods.
#include "engine/core/event.h"

namespace game {

class CatchPlayer {
public:
  void RaiseCatch() { OnCatch.Raise(); }
  void RaiseCatchAnimationEnd() { OnCatchAnimationEnd.Raise(); }

  engine::Event<> OnCatch;
  engine::Event<> OnCatchAnimationEnd;
};

}  // namespace game
