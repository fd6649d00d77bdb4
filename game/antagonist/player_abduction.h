#pragma once
// The abduction of the player after a catch: OnAbductedInCurrentScene when a
// place of the scene is chosen, OnAbduct when its sequence is about to play,
// OnAbductAnimationEnd when it has ended.
// Stand-in until the abduction is built: Abduct only counts its calls, and
// only the Raise methods raise the events.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "game/base/contracts/catch_events.h"

namespace game {

class PlayerAbduction : public IPlayerAbduction {
public:
  using Interfaces = engine::di::Interfaces<IPlayerAbduction>;

  void Abduct() override { ++_abductCalls; }
  int AbductCalls() const { return _abductCalls; }

  engine::Event<AbductionType>& OnAbductedInCurrentScene() override { return _onAbductedInCurrentScene; }
  engine::Event<AbductionType>& OnAbduct() override { return _onAbduct; }
  engine::Event<>& OnAbductAnimationEnd() override { return _onAbductAnimationEnd; }
  void RaiseAbductedInCurrentScene(AbductionType type) { _onAbductedInCurrentScene.Raise(type); }
  void RaiseAbduct(AbductionType type) { _onAbduct.Raise(type); }
  void RaiseAbductAnimationEnd() { _onAbductAnimationEnd.Raise(); }

private:
  int _abductCalls = 0;
  engine::Event<AbductionType> _onAbductedInCurrentScene, _onAbduct;
  engine::Event<> _onAbductAnimationEnd;
};

}  // namespace game
