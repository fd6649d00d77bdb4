#pragma once
// Rigidbody2D: a dynamic or kinematic body in the XY plane of its transform,
// over the 2D colliders of its object and of its children (those without a body
// of their own). It turns about Z. Velocities are in metres per second; the
// angular velocity is a scalar in radians per second about Z (as the 3D body's,
// so that a point's velocity is ω × r). Values set while the body is not in the
// world are kept and applied when it joins.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

namespace physics2d_detail {
struct Body2DState;
struct World2DImpl;
}  // namespace physics2d_detail

class Rigidbody2D : public Component {
public:
  ~Rigidbody2D() override;

  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);

  Vector2 Velocity() const;
  void SetVelocity(const Vector2& v);
  // Radians per second about Z.
  float AngularVelocity() const;
  void SetAngularVelocity(float radiansPerSecond);
  // The body's origin (its object's position in the plane) and angle about Z in degrees.
  Vector2 Position() const;
  float Rotation() const;
  Vector2 WorldCenterOfMass() const;

  bool IsInWorld() const { return state_ != nullptr; }

  template <class V>
  void Fields(V& v) {
    v("isKinematic", isKinematic_);
    v("gravityScale", gravityScale_);
    v("velocity", velocity_);
    v("angularVelocity", angularVelocity_);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend struct physics2d_detail::Body2DState;
  friend struct physics2d_detail::World2DImpl;
  friend class Physics2DWorld;

  bool isKinematic_ = false;
  float gravityScale_ = 1;
  // Kept while the body is not in the world.
  Vector2 velocity_{0, 0};
  float angularVelocity_ = 0;
  physics2d_detail::Body2DState* state_ = nullptr;
};

}  // namespace engine
