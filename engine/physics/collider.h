#pragma once
// Collider: the base of every collider. A collider joins the physics world when
// it is enabled on an active object and leaves it when disabled, deactivated or
// destroyed (its pairs drop without exit callbacks). It belongs to the nearest
// Rigidbody on its object or its parents; without one it is static.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/physics/physic_material.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class Mesh;
class Rigidbody;
namespace physics_detail {
struct ColliderState;
struct WorldImpl;
}

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
};

// What a collider's volume is, in the collider's own (unscaled) frame.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh, Wheel };
  Kind kind = Kind::Box;
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};   // box
  float radius = 0.5f;     // sphere, capsule, wheel
  float height = 2;        // capsule (tip to tip)
  int direction = 1;       // capsule axis: 0 = X, 1 = Y, 2 = Z
  const Mesh* mesh = nullptr;
  bool convex = false;
};

class Collider : public Component {
public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  // Switchable at run time; the collider's pairs drop without exit.
  void SetIsTrigger(bool trigger);
  PhysicMaterial* SharedMaterial() const { return material_.Get(); }
  void SetSharedMaterial(PhysicMaterial* material);
  // The body this collider moves with, or null when it is static (or not in the world).
  Rigidbody* AttachedRigidbody() const;
  // The world-space bounds of the collider's volume (zero extents at its position when not in the world).
  Bounds GetBounds() const;
  // Whether the collider is in the physics world now.
  bool IsInWorld() const { return state_ != nullptr; }

  virtual ColliderShape Shape() const = 0;

  template <class V>
  void Fields(V& v) {
    v("isTrigger", isTrigger_);
    v("material", material_);
  }

protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;
  // Subclasses call this when their size changes; the shape is rebuilt before
  // the next step or query.
  void ShapeChanged();

private:
  friend class PhysicsWorld;
  friend struct physics_detail::ColliderState;
  friend struct physics_detail::WorldImpl;
  bool isTrigger_ = false;
  Ref<PhysicMaterial> material_;
  physics_detail::ColliderState* state_ = nullptr;
};

}  // namespace engine
