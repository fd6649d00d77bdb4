#pragma once
// The abduction of the player after a catch, as the player's services listen to
// it: OnAbductAnimationEnd when the abduction's cut-scene has ended.
// Stand-in until the abduction is built: only RaiseAbductAnimationEnd raises it.
#include "engine/core/event.h"

namespace game {

class PlayerAbduction {
public:
  void RaiseAbductAnimationEnd() { OnAbductAnimationEnd.Raise(); }

  engine::Event<> OnAbductAnimationEnd;
};

}  // namespace game
