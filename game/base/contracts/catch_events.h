#pragma once
// What the player's services hear of the antagonist's catch and abduction,
// which sit above them: the catch's grab and the end of its cut-scene, and the
// end of the abduction's animation.
#include "engine/core/event.h"

namespace game {

class ICatchPlayer {
public:
  virtual ~ICatchPlayer() = default;
  virtual engine::Event<>& OnCatch() = 0;
  virtual engine::Event<>& OnCatchAnimationEnd() = 0;
};

class IPlayerAbduction {
public:
  virtual ~IPlayerAbduction() = default;
  virtual engine::Event<>& OnAbductAnimationEnd() = 0;
};

}  // namespace game
