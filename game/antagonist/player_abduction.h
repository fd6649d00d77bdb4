#pragma once
// The abduction of the player after a catch: OnAbductAnimationEnd when the
// abduction's cut-scene has ended.
// Stand-in until the abduction is built: only RaiseAbductAnimationEnd raises it.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "game/base/contracts/catch_events.h"

namespace game {

class PlayerAbduction : public IPlayerAbduction {
public:
  using Interfaces = engine::di::Interfaces<IPlayerAbduction>;

  engine::Event<>& OnAbductAnimationEnd() override { return _onAbductAnimationEnd; }
  void RaiseAbductAnimationEnd() { _onAbductAnimationEnd.Raise(); }

private:
  engine::Event<> _onAbductAnimationEnd;
};

}  // namespace game
