// The physics components' own members: registration with the world on enable
// and disable, and the setters that reach into Bullet.
#include <algorithm>
#include <cmath>

#include "engine/physics/detail/world_impl.h"
#include "engine/physics/joints.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace engine {

using namespace physics_detail;

namespace {
// Null when no engine is current. The OnEnable methods then skip registration, state_ stays null,
// and the setters only store their fields.
PhysicsWorld* WorldForComponents() { return Engine::Current() ? &PhysicsWorld::Get() : nullptr; }
}  // namespace

// ---------------------------------------------------------------- Collider

Collider::~Collider() {
  if (state_) state_->world->RemoveCollider(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = WorldForComponents()) w->AddCollider(*this);
}

// Goes through the world held in state_ rather than the current engine, so it works without one. A
// null state_ means the collider never joined or has already left.
void Collider::OnDisable() {
  if (state_) state_->world->RemoveCollider(*this);
}

// The setters store the new value first and then call this. Outside the world there is nothing to
// mark, and the stored field is enough.
void Collider::ShapeChanged() {
  if (state_) state_->world->ColliderChanged(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  // An equal value returns early, because joining again would drop the collider's pairs for
  // nothing.
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (state_) {
    // The world pointer is copied out first, since state_ belongs to the registration that
    // RemoveCollider ends.
    PhysicsWorld* w = state_->world;
    w->RemoveCollider(*this);
    w->AddCollider(*this);
  }
}

void Collider::SetSharedMaterial(PhysicMaterial* material) {
  if (material_.Get() == material) return;
  material_ = material;
  // A new material takes effect by leaving and rejoining the world, as in SetIsTrigger.
  if (state_) {
    PhysicsWorld* w = state_->world;
    w->RemoveCollider(*this);
    w->AddCollider(*this);
  }
}

Rigidbody* Collider::AttachedRigidbody() const { return state_ && state_->body ? state_->body->body : nullptr; }

Bounds Collider::GetBounds() const {
  Bounds b;
  b.center = transform().Position();
  if (!state_) return b;
  // Sync applies pending changes so that the box fits the current shape. It can change the
  // registration, so state_ and the shape are tested again afterwards; on failure the result is a
  // zero-size box at the object's position.
  if (state_->world) state_->world->Sync();
  if (!state_ || !state_->shape) return b;
  btVector3 lo, hi;
  ColliderState& s = *state_;
  btTransform pose = s.object ? s.object->getWorldTransform() : s.CenterTransform();
  // A solid's pose is worked out from the Transform, with the centre scaled and then rotated. At
  // position (10,0,0), unrotated, with scale 2 and centre (1,0,0), the shape sits at (12,0,0).
  if (s.solid) {
    Transform& t = transform();
    pose = ToBt(t.Position() + t.Rotation() * (s.desc.center * t.LossyScale()), t.Rotation());
  }
  s.shape->getAabb(pose, lo, hi);
  // Turns corners into centre and half size: lo (1,0,0) and hi (3,2,2) give centre (2,1,1) and
  // extents (1,1,1).
  b.center = FromBt((lo + hi) * 0.5f);
  b.extents = FromBt((hi - lo) * 0.5f);
  return b;
}

// ---------------------------------------------------------------- primitives

void CenteredCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
  size_ = s;
  ShapeChanged();
}
ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center_;
  s.size = size_;
  return s;
}

void SphereCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}
ColliderShape SphereCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}

void CapsuleCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
  height_ = h;
  ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
  // Out-of-range axes go to the nearest valid one: -1 becomes 0 (X) and 5 becomes 2 (Z).
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}
ColliderShape CapsuleCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center_;
  // The limits apply to the description only; the stored fields keep what was set. A negative
  // radius counts as 0, and the height is at least the two caps: radius 2 with height 1 gives
  // height 4, which is a sphere.
  s.radius = std::max(0.0f, radius_);
  s.height = std::max(height_, 2 * s.radius);
  s.direction = std::clamp(direction_, 0, 2);
  return s;
}

void MeshCollider::SetSharedMesh(Mesh* mesh) {
  mesh_ = mesh;
  ShapeChanged();
}
void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  ShapeChanged();
}
ColliderShape MeshCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.mesh = mesh_.Get();
  s.convex = convex_;
  return s;
}

// ---------------------------------------------------------------- wheel

WheelCollider::WheelCollider() = default;

// Copies the last stored contact and casts nothing itself. Without ground the output is reset, so
// a caller reusing one WheelHit does not keep old contact data.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) {
    hit = WheelHit{};
    return false;
  }
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  // Without a world or a body no simulated pose applies, so the wheel is placed at its centre on
  // the object, with the object's rotation. Otherwise the stored pose is returned.
  if (!IsInWorld() || !AttachedRigidbody()) {
    position = transform().TransformPoint(center_);
    rotation = transform().Rotation();
    return;
  }
  position = pose_;
  rotation = poseRotation_;
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold) {
  substepThreshold_ = speedThreshold;
  stepsBelow_ = stepsBelowThreshold;
  stepsAbove_ = stepsAboveThreshold;
}

ColliderShape WheelCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Wheel;
  s.center = center_;
  s.radius = radius_;
  return s;
}

// ---------------------------------------------------------------- Rigidbody

namespace {
// The Bullet body, made now when the world has not built it yet.
btRigidBody* BulletBody(BodyState* s) {
  if (!s) return nullptr;
  // Sync also runs when a body exists but its shape is dirty, so that forces act on the rebuilt
  // mass and inertia. The result can be null, and callers must handle that.
  if (!s->rb || s->shapeDirty) s->world->Sync();
  return s->rb.get();
}

// Only marks the body and the world as out of date; the work waits for a later Sync, so several
// setters in a row can share one rebuild. A null state is allowed.
void Rebuild(BodyState* s) {
  if (!s) return;
  s->shapeDirty = true;
  s->world->Impl().structureDirty = true;
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (state_) state_->world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = WorldForComponents()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (state_) state_->world->RemoveBody(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (state_) {
    // Mesh parts change between a triangle mesh and a hull.
    for (ColliderState* c : state_->solids)
      if (c->desc.kind == ColliderShape::Kind::Mesh) c->shapeDirty = true;
    // Velocities are cleared only on the way to kinematic; turning dynamic again leaves them
    // alone.
    if (kinematic && state_->rb) {
      state_->rb->setLinearVelocity(btVector3(0, 0, 0));
      state_->rb->setAngularVelocity(btVector3(0, 0, 0));
    }
  }
  Rebuild(state_);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (state_ && state_->rb) {
    // Bullet keeps gravity per body, so switching it off means setting zero. The body is then
    // woken, as a sleeping one would not react to the change.
    state_->rb->setGravity(use ? ToBt(state_->world->Gravity()) : btVector3(0, 0, 0));
    state_->rb->activate(true);
  }
}

void Rigidbody::SetMass(float mass) {
  // Bullet treats zero mass as static, so zero and negative values become 1e-7 to keep the body
  // dynamic.
  mass_ = std::max(mass, 1e-7f);
  Rebuild(state_);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  Rebuild(state_);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  Rebuild(state_);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(0.0f, radiansPerSecond); }

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (state_ && state_->rb) {
    btRigidBody& rb = *state_->rb;
    WorldImpl::ApplyConstraints(rb, constraints);
    // Comes after ApplyConstraints because setMassProps combines the mass with the body's linear
    // factor. A kinematic body gets no mass here.
    if (!isKinematic_) rb.setMassProps(std::max(mass_, 1e-7f), ToBt(state_->inertia));
    rb.updateInertiaTensor();
    // Removes motion along axes that are now locked: velocity (2,3,4) with factor (1,0,1) becomes
    // (2,0,4).
    rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
    rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
  }
}

void Rigidbody::SetDetectCollisions(bool detect) {
  if (detectCollisions_ == detect) return;
  detectCollisions_ = detect;
  if (!state_) return;
  // Every pair of the body's colliders drops without exit.
  WorldImpl& w = state_->world->Impl();
  // Solids and triggers are gathered in one copy, as pairs are dropped for both kinds, while below
  // only triggers are re-added one by one.
  std::vector<ColliderState*> parts = state_->solids;
  parts.insert(parts.end(), state_->triggers.begin(), state_->triggers.end());
  for (ColliderState* c : parts) w.DropPairsOf(c->serial);
  for (ColliderState* c : state_->triggers)
    if (c->built) {
      // Bullet takes an object's collision filter when it is added, so a change needs removal and
      // re-adding. Triggers have objects of their own; the solids go with the body below.
      w.RemoveFromBullet(*c);
      w.AddOwnObject(*c);
    }
  if (state_->inBullet) {
    w.RemoveBodyFromBullet(*state_);
    w.ReaddBody(*state_);
    state_->rb->activate(true);
  }
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  detectionMode_ = mode;
  Rebuild(state_);
}

Vector3 Rigidbody::Velocity() const {
  // Bullet holds the true velocity once the body is built; until then velocity_ does. SetVelocity
  // writes to the same place that this reads.
  return state_ && state_->rb ? FromBt(state_->rb->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  if (state_ && state_->rb) {
    btRigidBody& rb = *state_->rb;
    rb.setLinearVelocity(ToBt(v) * rb.getLinearFactor());
    // A zero velocity does not wake the body, so stopping a sleeping body leaves it asleep.
    if (v != Vector3(0)) rb.activate(true);
  } else {
    velocity_ = v;
  }
}

Vector3 Rigidbody::AngularVelocity() const {
  return state_ && state_->rb ? FromBt(state_->rb->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (state_ && state_->rb) {
    btRigidBody& rb = *state_->rb;
    rb.setAngularVelocity(ToBt(w) * rb.getAngularFactor());
    if (w != Vector3(0)) rb.activate(true);
  } else {
    angularVelocity_ = w;
  }
}

// Adds the spin's share, the angular velocity crossed with the arm from the centre of mass.
// Velocity (2,0,0), spin (0,1,0) and arm (1,0,0) give (2,0,-1).
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  return Velocity() + math::Cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

Vector3 Rigidbody::Position() const { return transform().Position(); }
Quaternion Rigidbody::Rotation() const { return transform().Rotation(); }

void Rigidbody::MovePosition(const Vector3& position) {
  // In the world this only records a target for the world to pick up, and a later call replaces
  // it. Outside the world the object moves at once.
  if (state_) state_->movePosition = position;
  else transform().SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (state_) state_->moveRotation = rotation;
  else transform().SetRotation(rotation);
}

Vector3 Rigidbody::CenterOfMass() const {
  if (state_) {
    // Sync first, so that a pending rebuild is included in the answer. state_ is tested again
    // after it, with the set value or zero as fallback.
    state_->world->Sync();
    if (state_) return state_->com;
  }
  return centerOfMass_.value_or(Vector3(0));
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  centerOfMass_ = local;
  Rebuild(state_);
}

void Rigidbody::ResetCenterOfMass() {
  centerOfMass_.reset();
  Rebuild(state_);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
  // The local centre is rotated but not scaled, so it is in world units along the object's axes.
  return transform().Position() + transform().Rotation() * CenterOfMass();
}

Vector3 Rigidbody::InertiaTensor() const {
  if (state_) {
    state_->world->Sync();
    if (state_) return state_->inertia;
  }
  return inertiaTensor_.value_or(Vector3(1));
}

void Rigidbody::SetInertiaTensor(const Vector3& inertia) {
  inertiaTensor_ = inertia;
  Rebuild(state_);
}

void Rigidbody::ResetInertiaTensor() {
  inertiaTensor_.reset();
  Rebuild(state_);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_) return;
  // Without a Bullet body only the instant modes count, added to the stored velocity: impulse 10
  // on mass 2 adds 5. Force and Acceleration need a time step and are dropped.
  if (!BulletBody(state_)) {
    if (mode == ForceMode::Impulse) velocity_ += force / std::max(mass_, 1e-7f);
    if (mode == ForceMode::VelocityChange) velocity_ += force;
    return;
  }
  btRigidBody& rb = *state_->rb;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(f); break;
    // Bullet divides by the mass, so multiplying by it first cancels out: acceleration 3 on mass 4
    // is applied as force 12 and yields 3 again.
    case ForceMode::Acceleration: rb.applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rb.applyCentralImpulse(f * mass_); break;
  }
  rb.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
  AddForce(transform().Rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
  if (isKinematic_) return;
  if (!BulletBody(state_)) {
    // The fallback ignores the point, so it changes linear velocity only and adds no spin.
    AddForce(force, mode);
    return;
  }
  btRigidBody& rb = *state_->rb;
  btVector3 f = ToBt(force);
  // Bullet expects the point as an offset from the centre of mass, in world axes.
  btVector3 rel = ToBt(worldPoint) - rb.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: rb.applyForce(f, rel); break;
    case ForceMode::Acceleration: rb.applyForce(f * mass_, rel); break;
    case ForceMode::Impulse: rb.applyImpulse(f, rel); break;
    // The mass factor cancels the mass for the linear part only; the resulting spin still depends
    // on the inertia.
    case ForceMode::VelocityChange: rb.applyImpulse(f * mass_, rel); break;
  }
  rb.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  // Unlike AddForce there is no fallback: without a Bullet body the torque is dropped in every
  // mode.
  if (isKinematic_ || !BulletBody(state_)) return;
  btRigidBody& rb = *state_->rb;
  btVector3 t = ToBt(torque);
  // Acceleration and VelocityChange ignore the inertia: multiply it back in.
  btMatrix3x3 inertia = rb.getInvInertiaTensorWorld();
  // The matrix read here is the inverse inertia, so inverting it gives the inertia: 0.5 on each
  // axis doubles the torque. With a determinant near zero, as when an axis cannot turn, it has no
  // usable inverse and the torque is used as it is.
  bool invertible = std::abs(inertia.determinant()) > 1e-12f;
  btVector3 scaled = invertible ? inertia.inverse() * t : t;
  switch (mode) {
    case ForceMode::Force: rb.applyTorque(t); break;
    case ForceMode::Acceleration: rb.applyTorque(scaled); break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
    // Adds to the angular velocity directly, so no inertia is involved; the angular factor keeps
    // locked axes still.
    case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor()); break;
  }
  rb.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
  AddTorque(transform().Rotation() * localTorque, mode);
}

bool Rigidbody::IsSleeping() const {
  return state_ && state_->rb && state_->rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (!state_ || !state_->rb || isKinematic_) return;
  btRigidBody& rb = *state_->rb;
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  // The forced call sets the state even where Bullet's plain setter would refuse, as on a body
  // with deactivation disabled. Velocities are zeroed first, so the body does not resume its old
  // motion on waking.
  rb.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (state_ && state_->rb && !isKinematic_) state_->rb->activate(true);
}

// ---------------------------------------------------------------- joints

Joint::~Joint() {
  if (state_) state_->world->RemoveJoint(*this);
}

void Joint::OnEnable() {
  if (PhysicsWorld* w = WorldForComponents()) w->AddJoint(*this);
}

void Joint::OnDisable() {
  if (state_) state_->world->RemoveJoint(*this);
}

// Each joint setter stores its value and then calls this, even when the value is unchanged.
// Outside the world only the field changes.
void Joint::Changed() {
  if (state_) state_->world->JointChanged(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  Changed();
}
void Joint::SetAnchor(const Vector3& a) {
  anchor_ = a;
  Changed();
}
// Leaves the auto-configure flag as it is; that has its own setter.
void Joint::SetConnectedAnchor(const Vector3& a) {
  connectedAnchor_ = a;
  Changed();
}
void Joint::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigure_ = on;
  Changed();
}
void Joint::SetBreakForce(float f) {
  breakForce_ = f;
  Changed();
}
void Joint::SetEnableCollision(bool on) {
  enableCollision_ = on;
  Changed();
}

void HingeJoint::SetAxis(const Vector3& a) {
  axis_ = a;
  Changed();
}
void HingeJoint::SetUseLimits(bool on) {
  useLimits_ = on;
  Changed();
}
// Stores the range without switching limits on; SetUseLimits does that. SetMotor and SetUseMotor
// are split the same way.
void HingeJoint::SetLimits(const JointLimits& l) {
  limits_ = l;
  Changed();
}
void HingeJoint::SetUseMotor(bool on) {
  useMotor_ = on;
  Changed();
}
void HingeJoint::SetMotor(const JointMotor& m) {
  motor_ = m;
  Changed();
}

}  // namespace engine
