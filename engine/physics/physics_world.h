#pragma once
// PhysicsWorld: the engine system that owns the Bullet world. Colliders, bodies
// and joints register while enabled on active objects, so the world outlives
// scene loads. Each fixed step (after FixedUpdate) it syncs moved transforms,
// runs wheels, steps Bullet and writes bodies back to their transforms; once
// every engine system has stepped, it derives and delivers trigger and
// collision callbacks from pair tracking.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/runtime/engine_system.h"

namespace engine {

class Engine;
class Collider;
class Rigidbody;
class Joint;

namespace physics_detail {
struct WorldImpl;
}

class PhysicsWorld : public EngineSystem {
public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The running engine's world, made on first use.
  static PhysicsWorld& Get();
  // The running engine's world, or null (no engine, or no world made yet).
  static PhysicsWorld* Current();
  // The running engine's world, made on first use; null without an engine. Cached
  // for queries, which game code runs many times a frame.
  static PhysicsWorld* ForQueries();

  void FixedStep(double dt) override;
  // The trigger and collision callbacks of the step, once every world has stepped.
  void FixedStepCallbacks() override;

  // Brings Bullet up to date with registrations, shapes and moved transforms.
  void Sync();

  Vector3 Gravity() const;
  void SetGravity(const Vector3& g);
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);

  physics_detail::WorldImpl& Impl() { return *impl_; }

  // Registration (called by the components).
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ColliderChanged(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);
  void JointChanged(Joint& j);

private:
  void DeliverCallbacks();
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace engine
