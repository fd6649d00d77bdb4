#pragma once
// The catch of the player: OnCatch when the antagonist grabs the player,
// OnCatchAnimationEnd when the catch cut-scene ends.
// Stand-in until the catch sequence is built: nothing raises them but callers of
// the two Raise methods.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "game/base/contracts/catch_events.h"

namespace game {

class CatchPlayer : public ICatchPlayer {
public:
  using Interfaces = engine::di::Interfaces<ICatchPlayer>;

  engine::Event<>& OnCatch() override { return _onCatch; }
  engine::Event<>& OnCatchAnimationEnd() override { return _onCatchAnimationEnd; }
  void RaiseCatch() { _onCatch.Raise(); }
  void RaiseCatchAnimationEnd() { _onCatchAnimationEnd.Raise(); }

private:
  engine::Event<> _onCatch, _onCatchAnimationEnd;
};

}  // namespace game
