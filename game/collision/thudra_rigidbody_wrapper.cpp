/*
 * Gives one 3D view of a 3D or 2D body's motion. The constructors settle which kind of body is
 * read, and Live turns either kind into the same Reading. StepUpdate stores a reading in the
 * public fields, from which GetVelocityData works, so it gives zeros until StepUpdate has run;
 * GetCurrentVelocityData asks the body afresh instead.
 */
#include "game/collision/thudra_rigidbody_wrapper.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace game {

using engine::Vector3;

ThudraRigidbodyWrapper::ThudraRigidbodyWrapper(engine::GameObject& owner) : _name(owner.Name()) {
  // The 3D search covers the object and its parents before any 2D one starts, so a 3D body on a
  // distant parent wins over a 2D body on the object itself.
  if (engine::Rigidbody* body = owner.GetComponentInParent<engine::Rigidbody>(true)) {
    Rigidbody3D = body;
    PhysicsType = game::PhysicsType::Physics3D;
    return;
  }
  if (engine::Rigidbody2D* body = owner.GetComponentInParent<engine::Rigidbody2D>(true)) {
    Rigidbody2D = body;
    PhysicsType = game::PhysicsType::Physics2D;
    return;
  }
  engine::Log::Error(
      "ThudraRigidbodyWrapper {0}: no rigid body on the object or its parents; the collision package's physics "
      "objects need a 3D or a 2D rigid body",
      _name);
}

ThudraRigidbodyWrapper::ThudraRigidbodyWrapper(engine::Rigidbody& body)
    : PhysicsType(game::PhysicsType::Physics3D), Rigidbody3D(&body), _name(body.gameObject().Name()) {}

ThudraRigidbodyWrapper::ThudraRigidbodyWrapper(engine::Rigidbody2D& body)
    : PhysicsType(game::PhysicsType::Physics2D), Rigidbody2D(&body), _name(body.gameObject().Name()) {}

// The reference is checked on each call, since a body can be gone after construction. On false,
// `out` is left untouched.
bool ThudraRigidbodyWrapper::Live(const char* reading, Reading& out) const {
  if (PhysicsType == game::PhysicsType::Physics3D)
    if (engine::Rigidbody* body = Rigidbody3D.Get()) {
      out = {body->Velocity(), body->AngularVelocity(), body->WorldCenterOfMass()};
      return true;
    }
  if (PhysicsType == game::PhysicsType::Physics2D)
    if (engine::Rigidbody2D* body = Rigidbody2D.Get()) {
      engine::Vector2 v = body->Velocity(), c = body->WorldCenterOfMass();
      // A 2D velocity (3, 4) with angular velocity 2 reads as (3, 4, 0) and (0, 0, 2), a spin
      // about the z axis.
      out = {{v.x, v.y, 0}, {0, 0, body->AngularVelocity()}, {c.x, c.y, 0}};
      return true;
    }
  if (reading) engine::Log::Error("ThudraRigidbodyWrapper {0}: {1} needs a 3D or a 2D rigid body", _name, reading);
  return false;
}

Vector3 ThudraRigidbodyWrapper::CurrentVelocity() const {
  Reading r;
  return Live("CurrentVelocity", r) ? r.velocity : Vector3(0);
}

Vector3 ThudraRigidbodyWrapper::CurrentAngularVelocity() const {
  Reading r;
  return Live("CurrentAngularVelocity", r) ? r.angularVelocity : Vector3(0);
}

Vector3 ThudraRigidbodyWrapper::CurrentWorldCenterOfMass() const {
  Reading r;
  return Live("CurrentWorldCenterOfMass", r) ? r.centerOfMass : Vector3(0);
}

// Passes a null name to Live so that a missing body does not log an error each step. The cache
// then keeps its last values instead of dropping to zero.
void ThudraRigidbodyWrapper::StepUpdate() {
  Reading r;
  if (PhysicsType == game::PhysicsType::Unknown || !Live(nullptr, r)) return;
  WorldCenterOfMass = r.centerOfMass;
  Velocity = r.velocity;
  AngularVelocity = r.angularVelocity;
}

VelocityData ThudraRigidbodyWrapper::GetVelocityData(const Vector3& point) const {
  return {Velocity, PhysicsUtilities::CalculateTangentialVelocity(point, AngularVelocity, WorldCenterOfMass)};
}

// Takes three separate live readings, so a missing body logs three errors, one for each name.
VelocityData ThudraRigidbodyWrapper::GetCurrentVelocityData(const Vector3& point) const {
  return {CurrentVelocity(),
          PhysicsUtilities::CalculateTangentialVelocity(point, CurrentAngularVelocity(), CurrentWorldCenterOfMass())};
}

}  // namespace game
