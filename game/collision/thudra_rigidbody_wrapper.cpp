#include "game/collision/thudra_rigidbody_wrapper.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace game {

using engine::Vector3;

ThudraRigidbodyWrapper::ThudraRigidbodyWrapper(engine::GameObject& owner) : _name(owner.Name()) {
  if (engine::Rigidbody* body = owner.GetComponentInParent<engine::Rigidbody>(true)) {
    Rigidbody3D = body;
    PhysicsType = game::PhysicsType::Physics3D;
    return;
  }
  engine::Log::Error(
      "ThudraRigidbodyWrapper {0}: no rigid body on the object or its parents; the collision package's physics "
      "objects need a 3D or a 2D rigid body",
      _name);
}

ThudraRigidbodyWrapper::ThudraRigidbodyWrapper(engine::Rigidbody& body)
    : PhysicsType(game::PhysicsType::Physics3D), Rigidbody3D(&body), _name(body.gameObject().Name()) {}

engine::Rigidbody* ThudraRigidbodyWrapper::Live(const char* reading) const {
  engine::Rigidbody* body = PhysicsType == game::PhysicsType::Physics3D ? Rigidbody3D.Get() : nullptr;
  if (!body)
    engine::Log::Error("ThudraRigidbodyWrapper {0}: {1} needs a 3D or a 2D rigid body", _name, reading);
  return body;
}

Vector3 ThudraRigidbodyWrapper::CurrentVelocity() const {
  engine::Rigidbody* body = Live("CurrentVelocity");
  return body ? body->Velocity() : Vector3(0);
}

Vector3 ThudraRigidbodyWrapper::CurrentAngularVelocity() const {
  engine::Rigidbody* body = Live("CurrentAngularVelocity");
  return body ? body->AngularVelocity() : Vector3(0);
}

Vector3 ThudraRigidbodyWrapper::CurrentWorldCenterOfMass() const {
  engine::Rigidbody* body = Live("CurrentWorldCenterOfMass");
  return body ? body->WorldCenterOfMass() : Vector3(0);
}

void ThudraRigidbodyWrapper::StepUpdate() {
  if (PhysicsType == game::PhysicsType::Unknown) return;
  engine::Rigidbody* body = Rigidbody3D.Get();
  if (!body) return;
  WorldCenterOfMass = body->WorldCenterOfMass();
  Velocity = body->Velocity();
  AngularVelocity = body->AngularVelocity();
}

VelocityData ThudraRigidbodyWrapper::GetVelocityData(const Vector3& point) const {
  return {Velocity, PhysicsUtilities::CalculateTangentialVelocity(point, AngularVelocity, WorldCenterOfMass)};
}

VelocityData ThudraRigidbodyWrapper::GetCurrentVelocityData(const Vector3& point) const {
  return {CurrentVelocity(),
          PhysicsUtilities::CalculateTangentialVelocity(point, CurrentAngularVelocity(), CurrentWorldCenterOfMass())};
}

}  // namespace game
