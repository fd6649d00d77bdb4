#pragma once
// The targets of the antagonist's patrol: a way point (the player, a hiding
// place, a patrol spot) and a point of interest, which also says what the
// antagonist does on arrival.
#include <cstdint>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/enum_names.h"
#include "game/base/utils/transforms.h"

namespace game {

enum class InterestType : std::int32_t { Shelter = 0, Patrol = 1, Player = 2, Crouch = 3, LookOutLeft = 4, LookOutRight = 5 };
ENGINE_ENUM(InterestType, Shelter, Patrol, Player, Crouch, LookOutLeft, LookOutRight)

class IWayPoint : public virtual ITransform {
public:
  virtual game::InterestType InterestType() const = 0;
  // The relative chance of being picked.
  virtual float Weight() const = 0;
  // False while the point is on its cool-down.
  virtual bool Available() const = 0;
};

class IPointOfInterest : public virtual IWayPoint {
public:
  virtual engine::Task<> Interact(engine::CancellationToken token) = 0;
};

}  // namespace game
