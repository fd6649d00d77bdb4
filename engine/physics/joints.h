#pragma once
// Joints between a body on this object and a connected body (none: the world).
// Anchors and axes are in the local space of the joint's object; the connected
// anchor is computed from the anchor when the joint starts unless auto
// configuration is switched off. The joint starts when both bodies are in the
// world and stops when either leaves it.
#include <limits>

#include "engine/core/math.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
struct JointState;
struct WorldImpl;
}

class Joint : public Component {
public:
  ~Joint() override;

  Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  Vector3 Anchor() const { return anchor_; }
  void SetAnchor(const Vector3& a);
  Vector3 ConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vector3& a);
  bool AutoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  // Newtons; the joint breaks (and is destroyed) when its impulse over a step exceeds it.
  float BreakForce() const { return breakForce_; }
  void SetBreakForce(float f);
  // Whether the two bodies still collide with each other.
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);
  bool IsActive() const { return state_ != nullptr; }

  template <class V>
  void Fields(V& v) {
    v("connectedBody", connectedBody_);
    v("anchor", anchor_);
    v("connectedAnchor", connectedAnchor_);
    v("autoConfigureConnectedAnchor", autoConfigure_);
    v("breakForce", breakForce_);
    v("enableCollision", enableCollision_);
  }

protected:
  Joint() = default;
  void OnEnable() override;
  void OnDisable() override;
  // Rebuilds the joint before the next step.
  void Changed();
  physics_detail::JointState* State() const { return state_; }

private:
  friend class PhysicsWorld;
  friend struct physics_detail::WorldImpl;
  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_{0, 0, 0};
  Vector3 connectedAnchor_{0, 0, 0};
  bool autoConfigure_ = true;
  float breakForce_ = std::numeric_limits<float>::infinity();
  bool enableCollision_ = false;
  physics_detail::JointState* state_ = nullptr;
};

struct JointLimits {
  float min = 0;  // degrees
  float max = 0;
  template <class V>
  void Fields(V& v) {
    v("min", min);
    v("max", max);
  }
};

struct JointMotor {
  float targetVelocity = 0;  // degrees per second
  float force = 0;           // newton metres
  template <class V>
  void Fields(V& v) {
    v("targetVelocity", targetVelocity);
    v("force", force);
  }
};

// Rotation about one axis, with optional limits and motor.
class HingeJoint : public Joint {
public:
  Vector3 Axis() const { return axis_; }
  void SetAxis(const Vector3& a);
  bool UseLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  JointLimits Limits() const { return limits_; }
  void SetLimits(const JointLimits& l);
  bool UseMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  JointMotor Motor() const { return motor_; }
  void SetMotor(const JointMotor& m);
  // Degrees from the pose the joint started in, and degrees per second.
  float Angle() const;
  float AngularVelocity() const;

  template <class V>
  void Fields(V& v) {
    Joint::Fields(v);
    v("axis", axis_);
    v("useLimits", useLimits_);
    v("limits", limits_);
    v("useMotor", useMotor_);
    v("motor", motor_);
  }

private:
  friend class PhysicsWorld;
  friend struct physics_detail::WorldImpl;
  Vector3 axis_{1, 0, 0};
  bool useLimits_ = false;
  JointLimits limits_;
  bool useMotor_ = false;
  JointMotor motor_;
};

// Keeps the anchors together; rotation stays free.
class BallJoint : public Joint {};

// Keeps the two bodies in their relative pose.
class FixedJoint : public Joint {};

}  // namespace engine
