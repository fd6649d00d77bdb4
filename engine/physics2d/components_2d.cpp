// The 2D physics components' own members: registration with the 2D world on
// enable and disable, and the setters that reach into Box2D.
#include "engine/physics2d/detail/world2d_impl.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/physics2d_world.h"
#include "engine/physics2d/rigidbody_2d.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace engine {

using namespace physics2d_detail;

namespace {
// Null when no engine is current; components then stay out of any world and keep their values in
// their own fields.
Physics2DWorld* WorldForComponents() { return Engine::Current() ? &Physics2DWorld::Get() : nullptr; }
}  // namespace

// ---------------------------------------------------------------- values

GameObject* Collision2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

// The body's transform wins over the collider's, which may sit on a child object.
Transform* Collision2D::transform() const {
  if (rigidbody) return &rigidbody->transform();
  return collider ? &collider->transform() : nullptr;
}

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }

// ---------------------------------------------------------------- colliders

Collider2D::~Collider2D() {
  // Removal goes through the world stored in the state, so it does not depend on an engine still
  // being current.
  if (state_) state_->world->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
  if (Physics2DWorld* w = WorldForComponents()) w->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (state_) state_->world->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
  // Outside the world there is nothing to rebuild; the new value simply waits in the field.
  if (state_) state_->world->ColliderChanged(*this);
}

void Collider2D::SetOffset(const Vector2& offset) {
  offset_ = offset;
  ShapeChanged();
}

// A new trigger flag or material joins the world afresh: the pairs drop.
void Collider2D::Rejoin() {
  if (!state_) return;
  // The world pointer is copied first, because state_ must not be relied on once the collider has
  // been removed.
  Physics2DWorld* w = state_->world;
  w->RemoveCollider(*this);
  w->AddCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  // Setting the same value returns early, since rejoining would drop the collider's pairs for
  // nothing.
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  Rejoin();
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2D* material) {
  if (material_.Get() == material) return;
  material_ = material;
  Rejoin();
}

// Null both for a static collider and for one outside the world.
Rigidbody2D* Collider2D::AttachedRigidbody() const { return state_ && state_->body ? state_->body->body : nullptr; }

void BoxCollider2D::SetSize(const Vector2& size) {
  size_ = size;
  ShapeChanged();
}

Collider2DShape BoxCollider2D::Shape() const {
  // Only the member that matches kind is filled in; radius keeps its default and means nothing for
  // a box.
  Collider2DShape s;
  s.kind = Collider2DShape::Kind::Box;
  s.offset = Offset();
  s.size = size_;
  return s;
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

Collider2DShape CircleCollider2D::Shape() const {
  Collider2DShape s;
  s.kind = Collider2DShape::Kind::Circle;
  s.offset = Offset();
  s.radius = radius_;
  return s;
}

// ---------------------------------------------------------------- body

namespace {
// Null when the component has no state, and also when its state has no Box2D body, so callers need
// a single check.
b2Body* Live(const Body2DState* s) { return s ? s->b2 : nullptr; }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (state_) state_->world->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
  if (Physics2DWorld* w = WorldForComponents()) w->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (state_) state_->world->RemoveBody(*this);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
  // The field is set in either case, so the choice is kept when there is no live body to change.
  isKinematic_ = kinematic;
  if (b2Body* b = Live(state_)) b->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (b2Body* b = Live(state_)) {
    b->SetGravityScale(scale);
    // Box2D does not apply gravity to a sleeping body, so without this a resting one would ignore
    // the new scale.
    b->SetAwake(true);
  }
}

Vector2 Rigidbody2D::Velocity() const {
  b2Body* b = Live(state_);
  // The simulated value wins while a body is live; velocity_ holds what was last set and serves
  // only without one.
  return b ? FromB2(b->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(const Vector2& v) {
  velocity_ = v;
  if (b2Body* b = Live(state_)) b->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::AngularVelocity() const {
  b2Body* b = Live(state_);
  return b ? b->GetAngularVelocity() : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float radiansPerSecond) {
  angularVelocity_ = radiansPerSecond;
  if (b2Body* b = Live(state_)) b->SetAngularVelocity(radiansPerSecond);
}

Vector2 Rigidbody2D::Position() const {
  // Taken from the object's transform, not from Box2D, so it works outside the world too.
  Vector3 p = transform().Position();
  return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
  // The heading of the turned right axis in the XY plane, in degrees from -180 to 180: a quarter
  // turn about Z gives (0, 1) and so 90.
  Vector3 r = transform().Rotation() * math::kRight;
  return std::atan2(r.y, r.x) * math::kRad2Deg;
}

Vector2 Rigidbody2D::WorldCenterOfMass() const {
  // Sync comes before the body is looked up, so that the centre reflects pending changes. Without
  // a live body the object's position stands in.
  if (state_ && state_->world) state_->world->Sync();
  b2Body* b = Live(state_);
  return b ? FromB2(b->GetWorldCenter()) : Position();
}

// ---------------------------------------------------------------- queries

std::uint32_t Physics2D::DefaultRaycastLayers() {
  Physics2DWorld* w = WorldForComponents();
  // The fallback has every bit set except bit 2, matching the world's initial ignoreRaycastLayer
  // of 2.
  return w ? w->DefaultRaycastLayers() : 0xFFFFFFFBu;
}

bool Physics2D::Raycast(const Vector2& origin, const Vector2& direction, RaycastHit2D& hit, float distance,
                        std::uint32_t layerMask) {
  Physics2DWorld* w = WorldForComponents();
  if (!w) {
    // Clears the caller's hit, so a result from an earlier ray cannot be mistaken for this one.
    hit = {};
    return false;
  }
  return w->Raycast(origin, direction, hit, distance, layerMask);
}

Vector2 Physics2D::Gravity() { return Physics2DWorld::Get().Gravity(); }
void Physics2D::SetGravity(const Vector2& gravity) { Physics2DWorld::Get().SetGravity(gravity); }

}  // namespace engine
