#pragma once
// What the world needs of the antagonist's side: a detector of thrown items
// (the antagonist's ProjectileTrigger) and whether a chase is on (its Chase).
#include "engine/core/event.h"
#include "game/base/contracts/throwable_item.h"

namespace game {

class IProjectileTrigger {
public:
  virtual ~IProjectileTrigger() = default;
  // Raised with the thrown item that hit.
  virtual engine::Event<IThrowable&>& ProjectileEntered() = 0;
};

class IChaseStatus {
public:
  virtual ~IChaseStatus() = default;
  virtual bool IsChase() const = 0;
};

}  // namespace game
