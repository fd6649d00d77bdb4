/*
 * Keeps a Box2D world in step with the scene and turns its contacts into enter, stay and exit
 * callbacks. Colliders and bodies register as state records; Sync builds fixtures and copies moved
 * transforms in, FixedStep simulates and copies poses back out, and FixedStepCallbacks gathers
 * touching pairs and compares them with the previous step's. FixedStepCallbacks does nothing
 * unless a FixedStep came before it. A removed record is first marked dead and freed later,
 * because pairs and running callbacks may still point at it.
 */
#include "engine/physics2d/physics2d_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics2d/detail/world2d_impl.h"
#include "engine/physics2d/rigidbody_2d.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

using namespace physics2d_detail;

namespace {

// Box2D's defaults for a game step.
constexpr int kVelocityIterations = 8, kPositionIterations = 3;
// A ray of infinite length is cut here: Box2D needs an end point.
constexpr float kLongestRay = 1e6f;

template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

// The angle about Z, in radians, of a rotation in the XY plane.
float AngleZ(const Quaternion& q) {
  // Measures where the X axis lands: a quarter turn about Z sends (1, 0) to (0, 1), and atan2(1,
  // 0) gives π/2. The result stays within -π to π, however many turns the body has made.
  Vector3 r = q * math::kRight;
  return std::atan2(r.y, r.x);
}

Quaternion RotationZ(float radians) { return math::AngleAxis(radians * math::kRad2Deg, math::kForward); }

Vector2 Rotate(float radians, const Vector2& v) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Starts at the collider's own object and climbs the parents, passing over bodies that are not
// registered. Null means the collider gets a static body of its own.
Rigidbody2D* NearestBody(Collider2D& c) {
  for (Transform* t = &c.transform(); t; t = t->Parent())
    if (auto* b = t->gameObject().GetComponent<Rigidbody2D>(); b && b->IsInWorld()) return b;
  return nullptr;
}

bool WantsWorld(const Component& c) {
  return c.Enabled() && c.gameObject().ActiveInHierarchy() && !c.IsDestroying();
}

// The smaller serial goes in the high half, so (7, 3) and (3, 7) give the same key. Both pair
// lists are sorted by this value.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

// Calls `call(component)` on every component of the collider's object and of
// its body's object, enabled or not, that wants the callback, while neither
// side is removed. `prepare` runs once before the first call.
template <class P, class F>
void ForTargets(Collider2DState& self, Collider2DState& other, ComponentCallbacks::Physics which, P&& prepare,
                F&& call) {
  GameObject* bodyObject = self.body ? &self.body->body->gameObject() : nullptr;
  ForEachCallbackTaker(self.collider->gameObject(), bodyObject, which, [&] { return !self.dead && !other.dead; },
                       prepare, call);
}

bool ByKey(const Pair2D& a, const Pair2D& b) { return a.key < b.key; }

// Finds pairs in a list sorted by key, for keys asked in ascending order: one
// walk over the list serves a whole step.
class PairCursor {
public:
  explicit PairCursor(const std::vector<Pair2D>& pairs) : pairs_(pairs) {}
  // The pair of `key`, or null.
  const Pair2D* Find(std::uint64_t key) {
    while (at_ < pairs_.size() && pairs_[at_].key < key) ++at_;
    // The position stays on a match and never moves back, so asking for a smaller key after a
    // larger one can miss a pair that is in the list.
    return at_ < pairs_.size() && pairs_[at_].key == key ? &pairs_[at_] : nullptr;
  }

private:
  const std::vector<Pair2D>& pairs_;
  std::size_t at_ = 0;
};

}  // namespace

// ---------------------------------------------------------------- filter

bool ContactFilter2D::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider2DState* sa = World2DImpl::StateOf(a);
  Collider2DState* sb = World2DImpl::StateOf(b);
  // A fixture without a record is not filtered by layer.
  if (!sa || !sb) return true;
  int la = sa->layer, lb = sb->layer;
  // The range tests come before the shift and the array access, which are undefined for a layer
  // outside 0 to 31. Such a layer collides with nothing.
  return la >= 0 && la < 32 && lb >= 0 && lb < 32 && ((collideMask_[la] >> lb) & 1u);
}

// ---------------------------------------------------------------- world impl

World2DImpl::World2DImpl() {
  // Every layer meets every other until the Physics2DWorld constructor copies the project's masks
  // in.
  for (auto& m : collideMask) m = 0xFFFFFFFFu;
  world.SetContactFilter(&filter);
}

// Colliders can outlive the world, so their back pointers are cleared before the records are
// freed; otherwise a later call would follow a dangling state_.
World2DImpl::~World2DImpl() {
  for (auto& c : ownedColliders)
    if (!c->dead && c->collider) c->collider->state_ = nullptr;
}

// Stores the pose the fixture is built from. Sync compares transforms against these values to find
// what moved.
void World2DImpl::ReadPose(Collider2DState& s) {
  Transform& t = s.collider->transform();
  s.position = t.Position();
  s.rotation = t.Rotation();
  s.scale = t.LossyScale();
  s.layer = s.collider->gameObject().Layer();
}

void World2DImpl::DestroyFixture(Collider2DState& s) {
  if (s.fixture) {
    // What touched it falls or moves on: Box2D leaves sleeping bodies asleep.
    b2Body* owner = s.fixture->GetBody();
    // The contact edges must be walked before the fixture goes, since Box2D destroys its contacts
    // along with it.
    for (b2ContactEdge* e = owner->GetContactList(); e; e = e->next)
      if (e->contact->GetFixtureA() == s.fixture || e->contact->GetFixtureB() == s.fixture) e->other->SetAwake(true);
    if (owner->GetType() != b2_staticBody) owner->SetAwake(true);
    owner->DestroyFixture(s.fixture);
  }
  s.fixture = nullptr;
  // Only a collider without a rigidbody owns a static body; a rigidbody's b2Body is shared by its
  // colliders and stays.
  if (s.staticBody) world.DestroyBody(s.staticBody);
  s.staticBody = nullptr;
}

// Rebuilds from scratch, so it serves the first build as well as any change of shape, scale or
// place on the body. The pose is read first because everything below derives from it.
void World2DImpl::BuildFixture(Collider2DState& s) {
  DestroyFixture(s);
  ReadPose(s);
  s.dirty = false;
  b2Body* owner = nullptr;
  s.localPosition = {0, 0};
  s.localAngle = 0;
  if (s.body && s.body->b2) {
    owner = s.body->b2;
    Transform& bt = s.body->body->transform();
    if (&bt != &s.collider->transform()) {
      // Turns the world offset into the body's frame. With the body at (2, 0) turned by 90 degrees
      // and the collider at (2, 3), the offset (0, 3) becomes (3, 0).
      Vector3 local = math::Inverse(bt.Rotation()) * (s.position - bt.Position());
      s.localPosition = {local.x, local.y};
      s.localAngle = AngleZ(s.rotation) - AngleZ(bt.Rotation());
    }
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = b2Vec2(s.position.x, s.position.y);
    def.angle = AngleZ(s.rotation);
    s.staticBody = owner = world.CreateBody(&def);
  }
  Collider2DShape shape = s.collider->Shape();
  Vector2 scale{std::abs(s.scale.x), std::abs(s.scale.y)};
  Vector2 center = s.localPosition + Rotate(s.localAngle, shape.offset * scale);
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  if (shape.kind == Collider2DShape::Kind::Box) {
    // Box2D takes half extents: size (2, 1) at scale (3, 1) gives (3, 0.5). The lower bound keeps
    // a zero size from making a degenerate polygon.
    Vector2 half = glm::max(glm::abs(shape.size * scale) * 0.5f, Vector2(1e-3f));
    box.SetAsBox(half.x, half.y, ToB2(center), s.localAngle);
    def.shape = &box;
  } else {
    circle.m_p = ToB2(center);
    // A circle stays round under uneven scale by taking the larger axis: radius 0.5 at scale (2,
    // 3) becomes 1.5.
    circle.m_radius = std::max(1e-3f, shape.radius * std::max(scale.x, scale.y));
    def.shape = &circle;
  }
  PhysicsMaterial2D defaults;
  const PhysicsMaterial2D* material = s.collider->SharedMaterial();
  if (!material) material = &defaults;
  def.friction = material->friction;
  def.restitution = material->bounciness;
  // With equal density everywhere, a dynamic body's mass follows the area of its shapes.
  def.density = 1;
  def.isSensor = s.collider->IsTrigger();
  // Leads from a fixture back to its record. The record is held by a unique_ptr, so its address
  // stays valid when ownedColliders grows.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&s);
  s.fixture = owner->CreateFixture(&def);
}

void World2DImpl::BuildBody(Body2DState& b) {
  Rigidbody2D& body = *b.body;
  Transform& t = body.transform();
  // The pose is remembered as already applied, so the next Sync does not take the new body for a
  // moved one.
  b.position = t.Position();
  b.rotation = t.Rotation();
  b2BodyDef def;
  def.type = body.isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
  def.position = b2Vec2(b.position.x, b.position.y);
  b.angle = def.angle = AngleZ(b.rotation);
  def.linearVelocity = ToB2(body.velocity_);
  def.angularVelocity = body.angularVelocity_;
  def.gravityScale = body.gravityScale_;
  b.b2 = world.CreateBody(&def);
}

// Clears the pair's pointers but leaves the entry in place, because Deliver may be walking this
// list when a callback removes a collider.
void World2DImpl::DropPairsOf(std::uint32_t serial) {
  for (Pair2D& p : previous)
    if (p.a && (p.a->serial == serial || p.b->serial == serial)) p.a = p.b = nullptr;
}

// Frees the dead records. It must not run during delivery, when callbacks may still have
// references to them on the stack.
void World2DImpl::PurgeDead() {
  std::erase_if(ownedColliders, [](const std::unique_ptr<Collider2DState>& s) { return s->dead; });
  std::erase_if(ownedBodies, [](const std::unique_ptr<Body2DState>& s) { return s->dead; });
}

void World2DImpl::GatherPairs() {
  current.clear();
  contacts.clear();
  // Without a component that can take a 2D callback there is nothing to track:
  // the pairs of the previous step could only give exits nobody receives.
  if (!listeners.Refresh(colliders)) {
    previous.clear();
    return;
  }
  auto add = [&](Collider2DState* a, Collider2DState* b, bool trigger) -> Pair2D& {
    // The lower serial is always a, whichever fixture Box2D lists first, so a pair keeps its sides
    // from step to step.
    if (a->serial > b->serial) std::swap(a, b);
    Pair2D& p = current.emplace_back();
    p.key = PairKey(a->serial, b->serial);
    p.a = a;
    p.b = b;
    p.trigger = trigger;
    return p;
  };
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    Collider2DState* a = StateOf(c->GetFixtureA());
    Collider2DState* b = StateOf(c->GetFixtureB());
    // A pair is kept when at least one side listens; the other side may have no callback of its
    // own.
    if (!a || !b || a == b || a->dead || b->dead || (!a->listens && !b->listens)) continue;
    if (!LayersCollide(a->layer, b->layer)) continue;
    bool trigger = a->collider->IsTrigger() || b->collider->IsTrigger();
    Pair2D& p = add(a, b, trigger);
    if (trigger) continue;
    b2WorldManifold manifold;
    c->GetWorldManifold(&manifold);
    // Box2D's normal points from fixture A to fixture B; the pair's from its a to its b.
    p.normal = p.a == a ? manifold.normal : -manifold.normal;
    // Points of all pairs share one array and each pair stores a range. Indices stay valid when
    // the array grows and when the pairs are sorted, where pointers would not survive growth.
    p.firstContact = static_cast<std::uint32_t>(contacts.size());
    p.contactCount = static_cast<std::uint32_t>(c->GetManifold()->pointCount);
    for (std::uint32_t i = 0; i < p.contactCount; ++i) contacts.push_back({manifold.points[i], manifold.separations[i]});
  }
  // Box2D makes no contact unless a body is dynamic: kinematic bodies meet
  // static and kinematic triggers through an overlap pass of their own.
  struct Query final : b2QueryCallback {
    World2DImpl* w = nullptr;
    Collider2DState* self = nullptr;
    decltype(add)* addPair = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      Collider2DState* o = StateOf(f);
      // Returning true tells Box2D to go on with the query. Colliders of the same body never form
      // a pair.
      if (!o || o == self || o->dead || !o->fixture || (o->body && o->body == self->body)) return true;
      if (!self->listens && !o->listens) return true;
      if (o->body && !o->body->body->IsKinematic()) return true;  // a dynamic body's contacts are Box2D's
      if (!self->collider->IsTrigger() && !o->collider->IsTrigger()) return true;
      if (!w->LayersCollide(self->layer, o->layer)) return true;
      // The box query only yields candidates; this tests the exact shapes, so a near miss between
      // bounding boxes gives no trigger.
      if (b2TestOverlap(self->fixture->GetShape(), 0, f->GetShape(), 0, self->fixture->GetBody()->GetTransform(),
                        f->GetBody()->GetTransform()))
        (*addPair)(self, o, true);
      return true;
    }
  } query;
  query.w = this;
  query.addPair = &add;
  for (Body2DState* body : bodies) {
    if (!body->b2 || !body->body->IsKinematic()) continue;
    for (Collider2DState* s : body->colliders) {
      if (!s->fixture || s->dead) continue;
      query.self = s;
      world.QueryAABB(&query, s->fixture->GetAABB(0));
    }
  }
  // The sort brings duplicates together for unique and gives PairCursor the ascending order it
  // relies on.
  std::sort(current.begin(), current.end(), ByKey);
  // Two kinematic bodies find each other twice.
  current.erase(std::unique(current.begin(), current.end(),
                            [](const Pair2D& x, const Pair2D& y) { return x.key == y.key; }),
                current.end());
}

void World2DImpl::Deliver() {
  enum class Phase { Enter, Stay, Exit };
  using Which = ComponentCallbacks::Physics;
  Collision2D& collision = report;
  auto deliver = [&](const Pair2D& p, Phase phase) {
    // A callback may drop the pair (its states stay readable, marked dead, until the step ends).
    Collider2DState& a = *p.a;
    // States and pair fields are taken before the first callback, since a removal made by one
    // clears the pointers in the pair itself.
    Collider2DState& b = *p.b;
    const std::uint32_t firstContact = p.firstContact, contactCount = p.contactCount;
    const b2Vec2 pairNormal = p.normal;
    const bool trigger = p.trigger;
    for (int side = 0; side < 2; ++side) {
      Collider2DState& self = side == 0 ? a : b;
      Collider2DState& other = side == 0 ? b : a;
      // Tested again for the second side, because the first side's callbacks may have removed
      // either collider.
      if (self.dead || other.dead) return;
      if (trigger) {
        Collider2D& o = *other.collider;
        Which which = phase == Phase::Enter ? Which::TriggerEnter2D
                      : phase == Phase::Stay ? Which::TriggerStay2D
                                             : Which::TriggerExit2D;
        ForTargets(self, other, which, [] {}, [&](Component& c) {
          if (phase == Phase::Enter) ComponentCallbacks::TriggerEnter2D(c, o);
          else if (phase == Phase::Stay) ComponentCallbacks::TriggerStay2D(c, o);
          else ComponentCallbacks::TriggerExit2D(c, o);
        });
        continue;
      }
      // Refills the one shared report for this side, so its contents hold only until the next side
      // or pair is delivered.
      auto fill = [&] {
        collision.collider = other.collider;
        collision.rigidbody = other.body ? other.body->body : nullptr;
        collision.otherCollider = self.collider;
        collision.contacts.clear();
        // The range of an exiting pair belongs to the previous step, while contacts already holds
        // this step's points.
        if (phase == Phase::Exit) return;
        // The normal points from the other collider toward this one.
        Vector2 normal = FromB2(side == 0 ? -pairNormal : pairNormal);
        for (std::uint32_t i = 0; i < contactCount; ++i) {
          const Contact2DRecord& r = contacts[firstContact + i];
          collision.contacts.push_back({FromB2(r.point), normal, self.collider, other.collider, r.separation});
        }
      };
      Which which = phase == Phase::Enter ? Which::CollisionEnter2D
                    : phase == Phase::Stay ? Which::CollisionStay2D
                                           : Which::CollisionExit2D;
      ForTargets(self, other, which, fill, [&](Component& c) {
        if (phase == Phase::Enter) ComponentCallbacks::CollisionEnter2D(c, collision);
        else if (phase == Phase::Stay) ComponentCallbacks::CollisionStay2D(c, collision);
        else ComponentCallbacks::CollisionExit2D(c, collision);
      });
    }
  };
  // While this is set, a Sync started from a callback, for instance by a raycast, frees no
  // records.
  delivering = true;
  // Both lists are sorted by key and keep their sizes while callbacks run.
  PairCursor inPrevious(previous);
  for (const Pair2D& p : current) {
    const Pair2D* before = inPrevious.Find(p.key);
    // A dropped pair keeps its key but has null pointers, so if it touches again it gets Enter and
    // not Stay.
    deliver(p, before && before->a ? Phase::Stay : Phase::Enter);
  }
  PairCursor inCurrent(current);
  for (const Pair2D& p : previous) {
    // An exit needs both colliders alive; removing or disabling one ends its pairs without an
    // exit.
    if (inCurrent.Find(p.key) || !p.a || p.a->dead || p.b->dead) continue;
    deliver(p, Phase::Exit);
  }
  delivering = false;
  // This step's pairs become the previous ones; pairs of removed colliders drop.
  std::swap(previous, current);
  for (Pair2D& p : previous)
    if (p.a && (p.a->dead || p.b->dead)) p.a = p.b = nullptr;
  current.clear();
  // Runs only after the pairs above let go of dead records; the other order would read freed
  // memory.
  PurgeDead();
}

// ---------------------------------------------------------------- Physics2DWorld

Physics2DWorld::Physics2DWorld(Engine& engine) : impl_(std::make_unique<World2DImpl>()) {
  const ProjectSettings& p = engine.Project();
  for (int i = 0; i < ProjectSettings::kLayerCount; ++i) impl_->collideMask[i] = p.CollisionMask(i);
  int ignore = p.LayerIndex("Ignore Raycast");
  // 32 stands for a project without that layer, as valid indices end at 31.
  impl_->ignoreRaycastLayer = ignore < 0 ? 32 : static_cast<std::uint32_t>(ignore);
}

Physics2DWorld::~Physics2DWorld() = default;

Physics2DWorld& Physics2DWorld::Get() { return Engine::Get().System<Physics2DWorld>(); }

Physics2DWorld* Physics2DWorld::Current() {
  Engine* e = Engine::Current();
  return e ? e->FindSystem<Physics2DWorld>() : nullptr;
}

Vector2 Physics2DWorld::Gravity() const { return FromB2(impl_->world.GetGravity()); }
void Physics2DWorld::SetGravity(const Vector2& g) {
  impl_->world.SetGravity(ToB2(g));
  // Box2D does not simulate sleeping bodies, so they would hang in place under the new gravity.
  for (Body2DState* b : impl_->bodies)
    if (b->b2) b->b2->SetAwake(true);
}

bool Physics2DWorld::LayersCollide(int a, int b) const { return impl_->LayersCollide(a, b); }

std::uint32_t Physics2DWorld::DefaultRaycastLayers() const {
  std::uint32_t ignore = impl_->ignoreRaycastLayer;
  // If the ignored layer has index 2, the mask is 0xFFFFFFFB.
  return ignore < 32 ? ~(1u << ignore) : 0xFFFFFFFFu;
}

void Physics2DWorld::AddCollider(Collider2D& c) {
  if (c.state_) return;
  World2DImpl& w = *impl_;
  auto owned = std::make_unique<Collider2DState>();
  Collider2DState& s = *owned;
  s.collider = &c;
  s.world = this;
  // A collider that is removed and added again gets a new serial, so it cannot match a pair from
  // its earlier registration.
  s.serial = w.nextSerial++;
  s.layer = c.gameObject().Layer();
  if (Rigidbody2D* body = NearestBody(c)) {
    s.body = body->state_;
    s.body->colliders.push_back(&s);
  }
  c.state_ = &s;
  w.colliders.push_back(&s);
  w.ownedColliders.push_back(std::move(owned));
  // No fixture is made here; the next Sync does the building, which lets several changes share one
  // pass.
  w.structureDirty = true;
  w.listeners.Invalidate();
}

void Physics2DWorld::RemoveCollider(Collider2D& c) {
  Collider2DState* s = c.state_;
  if (!s) return;
  World2DImpl& w = *impl_;
  // The fixture is destroyed while the record is still linked. The record itself stays in
  // ownedColliders, marked dead, until a purge.
  w.DestroyFixture(*s);
  if (s->body) EraseValue(s->body->colliders, s);
  EraseValue(w.colliders, s);
  w.DropPairsOf(s->serial);
  s->dead = true;
  c.state_ = nullptr;
  w.structureDirty = true;
  w.listeners.Invalidate();
}

void Physics2DWorld::ColliderChanged(Collider2D& c) {
  if (!c.state_) return;
  c.state_->dirty = true;
  impl_->structureDirty = true;
}

void Physics2DWorld::AddBody(Rigidbody2D& body) {
  if (body.state_) return;
  World2DImpl& w = *impl_;
  auto owned = std::make_unique<Body2DState>();
  Body2DState& b = *owned;
  b.body = &body;
  b.world = this;
  // Must be set before the loop below, because NearestBody only accepts bodies that are in the
  // world.
  body.state_ = &b;
  w.BuildBody(b);
  w.bodies.push_back(&b);
  w.ownedBodies.push_back(std::move(owned));
  // Colliders below that now belong to this body move over (their pairs drop).
  for (Collider2D* c : body.gameObject().GetComponentsInChildren<Collider2D>())
    if (c->state_ && NearestBody(*c) == &body && c->state_->body != &b) {
      RemoveCollider(*c);
      AddCollider(*c);
    }
  w.structureDirty = true;
}

void Physics2DWorld::RemoveBody(Rigidbody2D& body) {
  Body2DState* b = body.state_;
  if (!b) return;
  World2DImpl& w = *impl_;
  if (b->b2) {
    // Saves the motion on the component, so a body that is disabled and enabled again continues at
    // the same velocity.
    body.velocity_ = FromB2(b->b2->GetLinearVelocity());
    body.angularVelocity_ = b->b2->GetAngularVelocity();
  }
  // A copy is needed, since RemoveCollider erases from the list being read.
  std::vector<Collider2D*> members;
  for (Collider2DState* s : b->colliders) members.push_back(s->collider);
  // Colliders leave before the b2Body is destroyed, because Box2D would free their fixtures with
  // it and leave stale pointers.
  for (Collider2D* c : members) RemoveCollider(*c);
  if (b->b2) w.world.DestroyBody(b->b2);
  b->b2 = nullptr;
  EraseValue(w.bodies, b);
  b->dead = true;
  body.state_ = nullptr;
  // With state_ now null, NearestBody passes over this body, so each collider joins a body further
  // up or becomes static.
  for (Collider2D* c : members)
    if (WantsWorld(*c)) AddCollider(*c);
  w.structureDirty = true;
}

void Physics2DWorld::Sync() {
  World2DImpl& w = *impl_;
  bool force = false;
  if (w.structureDirty) {
    w.structureDirty = false;
    force = true;
    for (Collider2DState* s : w.colliders)
      if (s->dirty) w.BuildFixture(*s);
    if (!w.delivering) w.PurgeDead();
  }
  // Skips the walk over bodies and colliders when nothing was registered or changed and no
  // transform moved since the last pass.
  if (!force && Transform::ChangeStamp() == w.seenStamp) return;
  bool layersChanged = false;
  for (Body2DState* b : w.bodies) {
    Transform& t = b->body->transform();
    Vector3 p = t.Position();
    Quaternion q = t.Rotation();
    // Poses written by FixedStep were stored on the record too, so they compare equal and are not
    // sent back to Box2D.
    if (p == b->position && q == b->rotation) continue;
    // A body whose transform was moved is placed there.
    b->position = p;
    b->rotation = q;
    b->angle = AngleZ(q);
    b->b2->SetTransform(b2Vec2(p.x, p.y), b->angle);
    b->b2->SetAwake(true);
  }
  for (Collider2DState* s : w.colliders) {
    Transform& t = s->collider->transform();
    int layer = s->collider->gameObject().Layer();
    if (layer != s->layer) {
      s->layer = layer;
      layersChanged = true;
      if (s->fixture) s->fixture->Refilter();
    }
    bool ownObject = s->body && &s->body->body->transform() == &t;
    // Without a parent, local scale is the world scale, so the common case avoids the lossy scale.
    // The body itself carries the position.
    if (ownObject && !t.Parent() && t.LocalScale() == s->scale) continue;
    Vector3 scale = t.LossyScale();
    if (scale != s->scale) {
      w.BuildFixture(*s);
      // BuildFixture has read the whole pose again, so nothing is left to compare.
      continue;
    }
    if (ownObject) continue;
    Vector3 p = t.Position();
    Quaternion q = t.Rotation();
    if (p == s->position && q == s->rotation) continue;
    if (s->body) {
      // A collider of a body that moved on its body is rebuilt in its new place.
      Transform& bt = s->body->body->transform();
      Vector3 local = math::Inverse(bt.Rotation()) * (p - bt.Position());
      float angle = AngleZ(q) - AngleZ(bt.Rotation());
      s->position = p;
      s->rotation = q;
      // A child carried along by its body changes world pose but not local pose. The tolerance
      // absorbs rounding, so the fixture is not rebuilt on every step.
      if (glm::length(Vector2(local.x, local.y) - s->localPosition) > 1e-5f ||
          std::abs(angle - s->localAngle) > 1e-5f)
        w.BuildFixture(*s);
      continue;
    }
    s->position = p;
    s->rotation = q;
    // A static collider only moves its own body; the fixture is kept.
    if (s->staticBody) s->staticBody->SetTransform(b2Vec2(p.x, p.y), AngleZ(q));
  }
  // Pairs that a new layer ignores drop without exit.
  if (layersChanged)
    for (Pair2D& p : w.previous)
      if (p.a && !w.LayersCollide(p.a->layer, p.b->layer)) p.a = p.b = nullptr;
  w.seenStamp = Transform::ChangeStamp();
}

void Physics2DWorld::FixedStep(double dt) {
  World2DImpl& w = *impl_;
  Sync();
  w.world.Step(static_cast<float>(dt), kVelocityIterations, kPositionIterations);
  // The bodies that moved are written back to their transforms (in the plane, turning about Z).
  for (Body2DState* b : w.bodies) {
    if (!b->b2->IsAwake()) continue;
    const b2Transform& x = b->b2->GetTransform();
    // Z comes from the last known pose, since the simulation has no depth.
    Vector3 p{x.p.x, x.p.y, b->position.z};
    float angle = b->b2->GetAngle();
    if (p == b->position && angle == b->angle) continue;
    Transform& t = b->body->transform();
    t.SetPositionAndRotation(p, RotationZ(angle));
    // Read back instead of copied from p, because Sync compares exactly and the transform may
    // return slightly different values for a parented object.
    b->position = t.Position();
    b->rotation = t.Rotation();
    b->angle = angle;
  }
  // Marks the writes above as seen, so they alone do not trigger another full pass.
  w.seenStamp = Transform::ChangeStamp();
  w.callbacksDue = true;
}

void Physics2DWorld::FixedStepCallbacks() {
  World2DImpl& w = *impl_;
  if (!w.callbacksDue) return;
  // Cleared first, so one step delivers its callbacks once.
  w.callbacksDue = false;
  w.GatherPairs();
  w.Deliver();
}

bool Physics2DWorld::Raycast(const Vector2& origin, const Vector2& direction, RaycastHit2D& hit, float distance,
                             std::uint32_t layerMask) {
  hit = {};
  Vector2 d = math::Normalize(direction);
  // Rejects a zero direction, and the negated test also catches a NaN distance. The hit was
  // already emptied above.
  if (d == Vector2(0) || !(distance > 0)) return false;
  Sync();
  float length = std::min(distance, kLongestRay);
  struct Closest final : b2RayCastCallback {
    std::uint32_t mask = 0;
    RaycastHit2D* hit = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2DState* s = World2DImpl::StateOf(f);
      // -1 makes Box2D ignore this fixture and continue, so masked layers do not block the ray.
      if (!s || s->dead || s->layer < 0 || s->layer > 31 || !((mask >> s->layer) & 1u)) return -1;
      hit->collider = s->collider;
      hit->point = FromB2(point);
      hit->normal = FromB2(normal);
      hit->fraction = fraction;
      // Returning the fraction clips the ray to this hit. Box2D reports fixtures in no fixed
      // order, but later reports can then only be nearer, so the last one written is the closest.
      return fraction;
    }
  } closest;
  closest.mask = layerMask;
  closest.hit = &hit;
  impl_->world.RayCast(&closest, ToB2(origin), ToB2(origin + d * length));
  if (!hit.collider) return false;
  // The fraction refers to the cut length: 0.25 of a ray of length 20 is a distance of 5.
  hit.distance = hit.fraction * length;
  return true;
}

}  // namespace engine
