#pragma once
// Collider2D: the base of the 2D colliders. A collider joins the 2D world when it
// is enabled on an active object and leaves it when disabled, deactivated or
// destroyed (its pairs drop without exit callbacks). It belongs to the nearest
// Rigidbody2D on its object or its parents; without one it is static. Its shape
// lies in the XY plane of its transform, moved by `offset` and scaled by the
// object's X and Y scale.
#include "engine/core/math.h"
#include "engine/physics2d/physics_material_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class Rigidbody2D;
namespace physics2d_detail {
struct Collider2DState;
struct World2DImpl;
}  // namespace physics2d_detail

// A 2D collider's shape in its own frame, before the object's scale.
struct Collider2DShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vector2 offset{0, 0};
  Vector2 size{1, 1};  // box
  float radius = 0.5f; // circle
};

class Collider2D : public Component {
public:
  ~Collider2D() override;

  Vector2 Offset() const { return offset_; }
  void SetOffset(const Vector2& offset);
  bool IsTrigger() const { return isTrigger_; }
  // Switchable at run time; the collider's pairs drop without exit.
  void SetIsTrigger(bool trigger);
  PhysicsMaterial2D* SharedMaterial() const { return material_.Get(); }
  void SetSharedMaterial(PhysicsMaterial2D* material);
  // The body this collider moves with, or null when it is static (or not in the world).
  Rigidbody2D* AttachedRigidbody() const;
  bool IsInWorld() const { return state_ != nullptr; }

  virtual Collider2DShape Shape() const = 0;

  template <class V>
  void Fields(V& v) {
    v("offset", offset_);
    v("isTrigger", isTrigger_);
    v("material", material_);
  }

protected:
  Collider2D() = default;
  void OnEnable() override;
  void OnDisable() override;
  // Subclasses call this when their size changes; the shape is rebuilt before
  // the next step or query.
  void ShapeChanged();

private:
  void Rejoin();
  friend struct physics2d_detail::Collider2DState;
  friend struct physics2d_detail::World2DImpl;
  friend class Physics2DWorld;
  Vector2 offset_{0, 0};
  bool isTrigger_ = false;
  Ref<PhysicsMaterial2D> material_;
  physics2d_detail::Collider2DState* state_ = nullptr;
};

class BoxCollider2D : public Collider2D {
public:
  Vector2 Size() const { return size_; }
  void SetSize(const Vector2& size);
  Collider2DShape Shape() const override;

  template <class V>
  void Fields(V& v) {
    Collider2D::Fields(v);
    v("size", size_);
  }

private:
  Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  Collider2DShape Shape() const override;

  template <class V>
  void Fields(V& v) {
    Collider2D::Fields(v);
    v("radius", radius_);
  }

private:
  float radius_ = 0.5f;
};

}  // namespace engine
