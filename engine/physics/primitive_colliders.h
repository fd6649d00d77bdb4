#pragma once
// Box, sphere and capsule colliders; every size can change at run time.
// Sizes are in the object's local units: the object's scale applies.
#include "engine/physics/collider.h"

namespace engine {

// A primitive collider placed at an offset in its object's local space.
class CenteredCollider : public Collider {
public:
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& c);

  template <class V>
  void Fields(V& v) {
    Collider::Fields(v);
    v("center", center_);
  }

protected:
  CenteredCollider() = default;
  Vector3 center_{0, 0, 0};
};

class BoxCollider : public CenteredCollider {
public:
  Vector3 Size() const { return size_; }
  void SetSize(const Vector3& s);
  ColliderShape Shape() const override;

  template <class V>
  void Fields(V& v) {
    CenteredCollider::Fields(v);
    v("size", size_);
  }

private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public CenteredCollider {
public:
  float Radius() const { return radius_; }
  void SetRadius(float r);
  ColliderShape Shape() const override;

  template <class V>
  void Fields(V& v) {
    CenteredCollider::Fields(v);
    v("radius", radius_);
  }

private:
  float radius_ = 0.5f;
};

// A capsule along one local axis: `height` is tip to tip and never less than twice the radius.
class CapsuleCollider : public CenteredCollider {
public:
  float Radius() const { return radius_; }
  void SetRadius(float r);
  float Height() const { return height_; }
  void SetHeight(float h);
  int Direction() const { return direction_; }
  void SetDirection(int axis);
  ColliderShape Shape() const override;

  template <class V>
  void Fields(V& v) {
    CenteredCollider::Fields(v);
    v("radius", radius_);
    v("height", height_);
    v("direction", direction_);
  }

private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace engine
