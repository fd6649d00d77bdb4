#pragma once
// WheelCollider: a ray-cast wheel with a spring and damper suspension and tyre
// friction, for vehicles. It needs a Rigidbody on its object or a parent; the
// wheel hangs from its position (plus center) along the body's down axis and is
// steered about the body's up axis. Torques in newton metres, angles in degrees.
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

namespace engine {

struct JointSpring {
  float spring = 0;
  float damper = 0;
  float targetPosition = 0;  // suspension: 0 fully extended .. 1 fully compressed
  template <class V>
  void Fields(V& v) {
    v("spring", spring);
    v("damper", damper);
    v("targetPosition", targetPosition);
  }
};

// Tyre grip: the friction coefficient is extremumValue x stiffness; the other
// members shape how fast grip falls off once the tyre slides.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1;
  template <class V>
  void Fields(V& v) {
    v("extremumSlip", extremumSlip);
    v("extremumValue", extremumValue);
    v("asymptoteSlip", asymptoteSlip);
    v("asymptoteValue", asymptoteValue);
    v("stiffness", stiffness);
  }
};

struct WheelHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  Vector3 forwardDir{0, 0, 0};
  Vector3 sidewaysDir{0, 0, 0};
  float force = 0;          // suspension force, newtons
  float forwardSlip = 0;    // tyre slip along the rolling direction (positive: spinning faster than the ground)
  float sidewaysSlip = 0;   // sideways sliding speed over the ground speed
};

class WheelCollider : public Collider {
public:
  WheelCollider();

  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; }
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r > 0 ? r : 0.001f; }
  float SuspensionDistance() const { return suspensionDistance_; }
  void SetSuspensionDistance(float d) { suspensionDistance_ = d > 0 ? d : 0; }
  JointSpring SuspensionSpring() const { return suspensionSpring_; }
  void SetSuspensionSpring(const JointSpring& s) { suspensionSpring_ = s; }
  float WheelMass() const { return mass_; }
  void SetWheelMass(float m) { mass_ = m > 0 ? m : 0.001f; }
  float WheelDampingRate() const { return dampingRate_; }
  void SetWheelDampingRate(float r) { dampingRate_ = r; }
  float ForceAppPointDistance() const { return forceAppPointDistance_; }
  void SetForceAppPointDistance(float d) { forceAppPointDistance_ = d; }
  WheelFrictionCurve ForwardFriction() const { return forwardFriction_; }
  void SetForwardFriction(const WheelFrictionCurve& f) { forwardFriction_ = f; }
  WheelFrictionCurve SidewaysFriction() const { return sidewaysFriction_; }
  void SetSidewaysFriction(const WheelFrictionCurve& f) { sidewaysFriction_ = f; }

  float MotorTorque() const { return motorTorque_; }
  void SetMotorTorque(float t) { motorTorque_ = t; }
  float BrakeTorque() const { return brakeTorque_; }
  void SetBrakeTorque(float t) { brakeTorque_ = t > 0 ? t : 0; }
  float SteerAngle() const { return steerAngle_; }
  void SetSteerAngle(float degrees) { steerAngle_ = degrees; }

  bool IsGrounded() const { return grounded_; }
  // False (and an empty hit) while the wheel touches nothing.
  bool GetGroundHit(WheelHit& hit) const;
  // The wheel's centre and rotation (steer and spin) in world space.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  // Revolutions per minute.
  float Rpm() const { return angularVelocity_ * 60.0f / (2.0f * math::kPi); }
  // Kept for content written for a sub-stepping vehicle model; one pass per fixed step is used.
  void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);

  ColliderShape Shape() const override;

  template <class V>
  void Fields(V& v) {
    Collider::Fields(v);
    v("center", center_);
    v("radius", radius_);
    v("suspensionDistance", suspensionDistance_);
    v("suspensionSpring", suspensionSpring_);
    v("mass", mass_);
    v("wheelDampingRate", dampingRate_);
    v("forceAppPointDistance", forceAppPointDistance_);
    v("forwardFriction", forwardFriction_);
    v("sidewaysFriction", sidewaysFriction_);
  }

private:
  friend class PhysicsWorld;
  friend class WheelSolver;

  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float suspensionDistance_ = 0.3f;
  JointSpring suspensionSpring_{35000, 4500, 0.5f};
  float mass_ = 20;
  float dampingRate_ = 0.25f;
  float forceAppPointDistance_ = 0;
  WheelFrictionCurve forwardFriction_;
  WheelFrictionCurve sidewaysFriction_;
  float motorTorque_ = 0, brakeTorque_ = 0, steerAngle_ = 0;

  // Simulation state, written by the physics step.
  bool grounded_ = false;
  WheelHit hit_;
  float compression_ = 0;    // metres from full extension
  float angularVelocity_ = 0;  // radians per second about the axle
  float spin_ = 0;           // accumulated axle angle, radians
  float lastSteer_ = 0;
  Vector3 pose_{0, 0, 0};
  Quaternion poseRotation_{1, 0, 0, 0};
  float substepThreshold_ = 5;
  int stepsBelow_ = 1, stepsAbove_ = 1;
};

}  // namespace engine
