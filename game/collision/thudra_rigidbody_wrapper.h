#pragma once
// ThudraRigidbodyWrapper: a body's velocities as the collision package reads
// them, cached once per physics step (before the step runs) so that the many
// contacts of a step read the values the bodies had when the step began.
// Angular velocities are the engine's radians per second, cached as such. A 2D
// body reads as (x, y, 0), its angular velocity as (0, 0, ω).
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics2d/rigidbody_2d.h"
#include "engine/scene/ref.h"
#include "game/collision/interaction_data.h"

namespace engine {
class GameObject;
}

namespace game {

class ThudraRigidbodyWrapper {
public:
  // The first 3D rigid body on the object or its parents, else the first 2D one;
  // without either, an error naming the object, and the wrapper reads as Unknown.
  explicit ThudraRigidbodyWrapper(engine::GameObject& owner);
  explicit ThudraRigidbodyWrapper(engine::Rigidbody& body);
  explicit ThudraRigidbodyWrapper(engine::Rigidbody2D& body);

  game::PhysicsType PhysicsType = game::PhysicsType::Unknown;
  engine::Ref<engine::Rigidbody> Rigidbody3D;
  engine::Ref<engine::Rigidbody2D> Rigidbody2D;
  // The values of the last StepUpdate (zero until the first).
  engine::Vector3 Velocity{0, 0, 0};
  engine::Vector3 AngularVelocity{0, 0, 0};  // radians per second
  engine::Vector3 WorldCenterOfMass{0, 0, 0};

  // Live readings; without a body each logs an error and gives zero.
  engine::Vector3 CurrentVelocity() const;
  engine::Vector3 CurrentAngularVelocity() const;
  engine::Vector3 CurrentWorldCenterOfMass() const;

  // Copies the live values into the cache; nothing without a body.
  void StepUpdate();
  VelocityData GetVelocityData(const engine::Vector3& point) const;
  VelocityData GetCurrentVelocityData(const engine::Vector3& point) const;

private:
  struct Reading {
    engine::Vector3 velocity, angularVelocity, centerOfMass;
  };
  // The live values; false (and an error naming `reading`) without a body.
  bool Live(const char* reading, Reading& out) const;
  std::string _name;
};

}  // namespace game
