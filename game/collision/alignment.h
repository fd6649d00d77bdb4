#pragma once
// How the pooled marks and bursts of the collision package are turned and
// spaced: which local axis of a placed object points into a surface or out of
// it, and the interval a continuous result waits between placements.
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "game/collision/interaction_data.h"

namespace game {

// Which local axis of the placed object points into the surface (down) or out of it (up).
enum class AlignmentAxis { ZDown = 0, ZUp = 1, YDown = 2, YUp = 3 };
ENGINE_ENUM(AlignmentAxis, ZDown, ZUp, YDown, YUp)

// An interval counts physics time in seconds, or travelled distance in world units.
enum class InteractionIntervalType { Time = 0, Distance = 1 };
ENGINE_ENUM(InteractionIntervalType, Time, Distance)

// "Looking along d with up hint u" is the engine's LookRotation: local Z along
// d, local Y in the plane of d and u (the world's up by default; world forward
// when d is parallel to the hint). A quarter turn adds 90 degrees about the
// object's own X axis, which brings its local Y to where its Z pointed.
struct AlignmentAxisUtilities {
  // ZDown: along −n; ZUp: along n; YDown and YUp the same with a quarter turn.
  static engine::Quaternion GetRotationForAlignment(AlignmentAxis alignment, const engine::Vector3& normal);
  // As above with the velocity as the up hint (YUp takes −v), so that the
  // object also faces the way the contact moved.
  static engine::Quaternion GetVelocityRotation(AlignmentAxis alignment, const engine::Vector3& normal,
                                                const engine::Vector3& velocity);
};

// A continuous result's progress toward its next placement.
struct PlacementInterval {
  float intervalCounter = 0;
  float currentTarget = 0;  // the drawn interval to reach
  engine::Vector3 previousPosition{0, 0, 0};

  // A first placement at `at`: the count starts at 0 and a target is drawn.
  void Start(const Range& interval, const engine::Vector3& at);
  // A refresh at `point`: the count grows by the distance from the last
  // placement or by one fixed step; when it reaches the target a new target
  // is drawn, the count starts again from `point`, and the answer is true.
  bool Due(InteractionIntervalType type, const Range& interval, const engine::Vector3& point);
};

}  // namespace game
