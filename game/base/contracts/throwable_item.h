#pragma once
// IThrowable: an item that can be thrown. The antagonist's projectile trigger
// counts a hit only from an object that carries one; the scene's relay of
// throws listens to each spawned one.
#include "engine/core/event.h"

namespace game {

class IThrowable {
public:
  virtual ~IThrowable() = default;
  virtual engine::Event<>& OnThrow() = 0;
};

}  // namespace game
