#pragma once
// The catch of the player: OnCatch when the antagonist grabs the player,
// OnCatchAnimationEnd when the catch cut-scene ends.
// Stand-in until the catch sequence is built: the grab is the antagonist's move
// to its CatchPlayer state, and the cut-scene lasts one second of game time.
// Tests may raise both events themselves.
#include <string>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/antagonist/antagonist.h"
#include "game/base/contracts/catch_events.h"

namespace game {

class CatchPlayer : public ICatchPlayer, public engine::AsyncOwner, public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<ICatchPlayer>;
  using Inject = engine::di::Ctor<Antagonist&>;
  static constexpr int kCutsceneMilliseconds = 1000;

  // Without an antagonist only the Raise methods raise the events.
  CatchPlayer() = default;
  explicit CatchPlayer(Antagonist& antagonist);
  void Dispose() override;

  engine::Event<>& OnCatch() override { return _onCatch; }
  engine::Event<>& OnCatchAnimationEnd() override { return _onCatchAnimationEnd; }
  void RaiseCatch() { _onCatch.Raise(); }
  void RaiseCatchAnimationEnd() { _onCatchAnimationEnd.Raise(); }

  std::string AsyncOwnerName() const override { return "CatchPlayer"; }

private:
  engine::Task<> Catch();

  Antagonist* _antagonist = nullptr;
  engine::EventToken _stateToken;
  engine::Event<> _onCatch, _onCatchAnimationEnd;
};

}  // namespace game
