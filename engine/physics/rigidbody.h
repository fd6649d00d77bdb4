#pragma once
// Rigidbody: a dynamic or kinematic body over the colliders of its object and
// of its children (those without a body of their own). Velocities are in metres
// per second; angular velocity is in radians per second about world axes (so that
// point velocities are angularVelocity x r), torques in newton metres.
// Values set while the body is not in the world are kept and applied when it joins.
#include <limits>
#include <optional>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

namespace physics_detail {
struct BodyState;
struct WorldImpl;
}

class Rigidbody : public Component {
public:
  ~Rigidbody() override;

  // --- kind
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  float Mass() const { return mass_; }
  void SetMass(float mass);
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // Radians per second; infinity lifts the cap.
  float MaxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  bool DetectCollisions() const { return detectCollisions_; }
  // Off: no contacts and no callbacks; the body's pairs drop without exit. Queries still see it.
  void SetDetectCollisions(bool detect);
  CollisionDetectionMode GetCollisionDetectionMode() const { return detectionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  // --- state
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  // The velocity of the body's material at a world point.
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;
  // The body's pose (its object's pose).
  Vector3 Position() const;
  Quaternion Rotation() const;
  // Kinematic bodies reach the target during the next step (with the matching
  // velocity); dynamic ones are placed there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // --- mass distribution
  // Local to the body's object; automatic (the volume-weighted centre of the
  // colliders) until set.
  Vector3 CenterOfMass() const;
  void SetCenterOfMass(const Vector3& local);
  void ResetCenterOfMass();
  Vector3 WorldCenterOfMass() const;
  // Diagonal inertia about the centre of mass (kg m^2); automatic until set.
  Vector3 InertiaTensor() const;
  void SetInertiaTensor(const Vector3& inertia);
  void ResetInertiaTensor();

  // --- forces
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);

  // --- sleeping
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  bool IsInWorld() const { return state_ != nullptr; }

  template <class V>
  void Fields(V& v) {
    v("mass", mass_);
    v("drag", drag_);
    v("angularDrag", angularDrag_);
    v("useGravity", useGravity_);
    v("isKinematic", isKinematic_);
    v("constraints", constraints_);
    v("collisionDetectionMode", detectionMode_);
    v("detectCollisions", detectCollisions_);
    v("maxAngularVelocity", maxAngularVelocity_);
    v("centerOfMass", centerOfMass_);
    v("inertiaTensor", inertiaTensor_);
    v("velocity", velocity_);
    v("angularVelocity", angularVelocity_);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsWorld;
  friend struct physics_detail::BodyState;
  friend struct physics_detail::WorldImpl;
  friend class WheelSolver;

  bool isKinematic_ = false;
  bool useGravity_ = true;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  bool detectCollisions_ = true;
  CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
  std::optional<Vector3> centerOfMass_;
  std::optional<Vector3> inertiaTensor_;
  // Kept while the body is not in the world.
  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  physics_detail::BodyState* state_ = nullptr;
};

}  // namespace engine
