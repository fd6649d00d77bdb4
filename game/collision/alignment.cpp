/*
 * Turns a surface normal, optionally with a velocity, into the rotation of a placed object, and
 * decides when a continuous contact is due for another placement. PlacementInterval::Start comes
 * before Due, since it draws the first target and records the point that distances are measured
 * from.
 */
#include "game/collision/alignment.h"

#include "engine/runtime/engine.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {
Quaternion QuarterTurn() { return engine::math::AngleAxis(90, engine::math::kRight); }
}  // namespace

Quaternion AlignmentAxisUtilities::GetRotationForAlignment(AlignmentAxis alignment, const Vector3& n) {
  switch (alignment) {
    case AlignmentAxis::ZDown: return engine::math::LookRotation(-n);
    // Multiplying on the right applies the quarter turn in the object's own axes, after the look
    // rotation.
    case AlignmentAxis::YDown: return engine::math::LookRotation(-n) * QuarterTurn();
    case AlignmentAxis::YUp: return engine::math::LookRotation(n) * QuarterTurn();
    case AlignmentAxis::ZUp:
    default: return engine::math::LookRotation(n);
  }
}

Quaternion AlignmentAxisUtilities::GetVelocityRotation(AlignmentAxis alignment, const Vector3& n, const Vector3& v) {
  switch (alignment) {
    case AlignmentAxis::ZDown: return engine::math::LookRotation(-n, v);
    case AlignmentAxis::YDown: return engine::math::LookRotation(-n, v) * QuarterTurn();
    // The quarter turn points local Z opposite to where local Y was, so the hint -v leaves Z on
    // the side of v.
    case AlignmentAxis::YUp: return engine::math::LookRotation(n, -v) * QuarterTurn();
    case AlignmentAxis::ZUp:
    default: return engine::math::LookRotation(n, v);
  }
}

void PlacementInterval::Start(const Range& interval, const Vector3& at) {
  intervalCounter = 0;
  currentTarget = interval.RandomInRange();
  previousPosition = at;
}

bool PlacementInterval::Due(InteractionIntervalType type, const Range& interval, const Vector3& point) {
  // Distance is measured afresh in a straight line, so moving away and back does not add up. Time
  // adds one fixed step per call, so it expects one call per physics step; a target of 0.5 with
  // steps of 0.02 takes about 25 calls.
  intervalCounter = type == InteractionIntervalType::Distance ? engine::math::Distance(point, previousPosition)
                                                              : intervalCounter + engine::Time::FixedDeltaTime();
  if (intervalCounter < currentTarget) return false;
  currentTarget = interval.RandomInRange();
  // Any excess over the old target is dropped, not carried into the next interval.
  intervalCounter = 0;
  previousPosition = point;
  return true;
}

}  // namespace game
