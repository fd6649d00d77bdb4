#pragma once
// Physics2DWorld: the engine system that owns the Box2D world. 2D colliders and
// bodies register while enabled on active objects, so the world outlives scene
// loads. Each fixed step (after FixedUpdate) it syncs moved transforms into the
// bodies, steps Box2D and writes the bodies back to their transforms; once
// every engine system has stepped, it derives trigger and collision callbacks
// from pair tracking and delivers them.
#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/physics2d/physics2d_types.h"
#include "engine/runtime/engine_system.h"

namespace engine {

class Engine;
class Collider2D;
class Rigidbody2D;

namespace physics2d_detail {
struct World2DImpl;
}

class Physics2DWorld : public EngineSystem {
public:
  explicit Physics2DWorld(Engine& engine);
  ~Physics2DWorld() override;
  Physics2DWorld(const Physics2DWorld&) = delete;
  Physics2DWorld& operator=(const Physics2DWorld&) = delete;

  // The running engine's 2D world, made on first use.
  static Physics2DWorld& Get();
  // The running engine's 2D world, or null (no engine, or none made yet).
  static Physics2DWorld* Current();

  void FixedStep(double dt) override;
  void FixedStepCallbacks() override;

  // Brings Box2D up to date with registrations, shapes and moved transforms.
  void Sync();

  Vector2 Gravity() const;
  void SetGravity(const Vector2& g);
  // The project's layer matrix.
  bool LayersCollide(int a, int b) const;
  std::uint32_t DefaultRaycastLayers() const;
  bool Raycast(const Vector2& origin, const Vector2& direction, RaycastHit2D& hit, float distance,
               std::uint32_t layerMask);

  physics2d_detail::World2DImpl& Impl() { return *impl_; }

  // Registration (called by the components).
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void ColliderChanged(Collider2D& c);
  void AddBody(Rigidbody2D& b);
  void RemoveBody(Rigidbody2D& b);

private:
  std::unique_ptr<physics2d_detail::World2DImpl> impl_;
};

}  // namespace engine
