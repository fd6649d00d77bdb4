// Ray casts, sphere casts and overlaps of the Physics facade, over Bullet's own
// tests with our layer, trigger and origin filters.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/collider.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace engine {

using namespace physics_detail;

// Each world query calls Ready() for a synced world, then hands Bullet a callback object. In it,
// needsCollision drops whole objects by kind and layer group, and addSingleResult resolves the
// ColliderState that was hit and drops it by its own layer, trigger flag or death. Callbacks keep
// ColliderState pointers, and these become RaycastHit or Collider results only after Bullet's test
// returns. A callback lives for one query, so what queries share is the WorldImpl. The layer,
// gravity and trigger settings at the end talk to PhysicsWorld directly.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
  if (Rigidbody* b = rigidbody()) return &b->transform();
  return collider ? &collider->transform() : nullptr;
}

GameObject* Collision::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

Transform* Collision::transform() const {
  if (rigidbody) return &rigidbody->transform();
  return collider ? &collider->transform() : nullptr;
}

namespace {

// Null means there is no world to query, and callers answer with no hit. Sync comes before the
// Impl is handed out, as it does at the start of FixedStep, so tests run on the synced state.
WorldImpl* Ready() {
  PhysicsWorld* w = PhysicsWorld::ForQueries();
  if (!w) return nullptr;
  w->Sync();
  return &w->Impl();
}

// The exact entry of a ray into a box collider (Bullet's convex cast is within
// a fraction of a percent of the box size); false when the ray misses it.
bool ExactBoxHit(const ColliderState& s, const btVector3& from, const btVector3& to, btScalar& fraction,
                 btVector3& normal) {
  // A slab test in the box's own frame, where the box is axis aligned around zero. The direction
  // is not normalized, so the results are fractions of from-to, the same unit as Bullet's hit
  // fraction.
  btTransform t = s.CenterTransform();
  btVector3 o = t.invXform(from);
  btVector3 d = t.getBasis().transpose() * (to - from);
  // A mirrored (negative) scale would give negative half extents and turn the slab bounds around,
  // hence the abs.
  btVector3 half = ToBt(glm::abs(s.desc.size * s.scale) * 0.5f);
  // The range starts as the whole segment, and each axis narrows it. With half 1, o.x = -5 and d.x
  // = 10, the x slab gives 0.4 to 0.6, so enter becomes 0.4 and the normal -x.
  btScalar enter = 0, exit = 1;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this slab cannot be divided by d[i]: it either misses outright or the axis
    // sets no limit.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    btScalar t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  // No slab was entered after the start, as when the ray begins inside the box. The outputs are
  // written only on success, so the caller keeps the values it passed in.
  if (axis < 0) return false;
  btVector3 n(0, 0, 0);
  n[axis] = d[axis] > 0 ? -1 : 1;
  fraction = enter;
  normal = t.getBasis() * n;
  return true;
}

bool HitsTriggers(const WorldImpl& w, QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::UseGlobal ? w.queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

// Whether a query may consider an object of ours: its layers against the mask.
// Triggers are left out per collider, by ColliderPasses.
bool Accepts(const btCollisionObject* o, std::uint32_t mask) {
  int kind = o->getUserIndex();
  if (kind != kStaticObject && kind != kBodyObject && kind != kTriggerObject) return false;
  const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  // An object without a broadphase proxy is refused. The group bits speak for the whole object, so
  // this is a coarse test, and ColliderPasses still checks the layer of the collider that was hit.
  return proxy && (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
}

bool ColliderPasses(const ColliderState* s, std::uint32_t mask, bool triggers) {
  if (!s || s->dead) return false;
  // The layer must be 0 to 31 for the shift to be defined. Mask 5 (bits 0 and 2) lets layer 2
  // through and stops layer 1.
  if (!((mask >> s->layer) & 1u)) return false;
  return triggers || !s->collider->IsTrigger();
}

// Fills triangle index and texture coordinate of a mesh hit.
void FillMeshHit(const ColliderState& s, int triangle, RaycastHit& hit) {
  const Mesh* mesh = s.desc.mesh;
  if (!mesh || triangle < 0) return;
  const auto& tris = mesh->Triangles();
  // All three indices must exist: triangle 3 reads entries 9 to 11, so the list needs at least 12.
  if (static_cast<std::size_t>(triangle) * 3 + 2 >= tris.size()) return;
  hit.triangleIndex = triangle;
  const auto& uv = mesh->UV();
  // Without one coordinate per vertex, the hit keeps its triangle index and a zero textureCoord.
  if (uv.size() != mesh->Vertices().size()) return;
  int i0 = tris[3 * triangle], i1 = tris[3 * triangle + 1], i2 = tris[3 * triangle + 2];
  Vector3 sc = s.scale;
  // An axis scaled to zero has no inverse, so its local coordinate becomes 0 instead of infinity
  // or NaN.
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  // Undoes position, rotation and then scale, which brings the hit point into the space of the
  // mesh's vertices.
  Vector3 l = math::Inverse(s.rotation) * (hit.point - s.position);
  Vector3 p{safeDiv(l.x, sc.x), safeDiv(l.y, sc.y), safeDiv(l.z, sc.z)};
  const Vector3& a = mesh->Vertices()[i0];
  const Vector3& b = mesh->Vertices()[i1];
  const Vector3& c = mesh->Vertices()[i2];
  // Barycentric weights from dot products. For a = (0,0,0), b = (1,0,0), c = (0,1,0) and p =
  // (0.25,0.5,0), v is 0.25, w is 0.5 and u is 0.25.
  Vector3 v0 = b - a, v1 = c - a, v2 = p - a;
  float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
  float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1);
  float denom = d00 * d11 - d01 * d01;
  // A triangle with no area has no weights to solve for.
  if (denom == 0) return;
  float v = (d11 * d20 - d01 * d21) / denom;
  float w = (d00 * d21 - d01 * d20) / denom;
  float u = 1 - v - w;
  hit.textureCoord = uv[i0] * u + uv[i1] * v + uv[i2] * w;
}

// One accepted ray hit. The fraction runs along from-to, the normal is in world space, and
// triangle is -1 unless a mesh triangle was hit.
struct RayHitRecord {
  ColliderState* collider;
  float fraction;
  btVector3 normal;
  int triangle;
};

// Works in two modes. For the nearest hit it shrinks m_closestHitFraction as hits arrive; for all
// hits it leaves that value alone, so Bullet keeps reporting colliders farther along the ray.
class RayCallback : public btCollisionWorld::RayResultCallback {
public:
  RayCallback(const WorldImpl& w, const Vector3& origin, const btVector3& from, const btVector3& to,
              std::uint32_t mask, bool triggers, bool all)
      : w_(w), origin_(origin), from_(from), to_(to), mask_(mask), triggers_(triggers), all_(all) {
    // Mesh triangles that face away from the ray are not hit.
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderState* s = w_.ColliderOfQuery(r.m_collisionObject, r.m_localShapeInfo);
    // Returning the unchanged closest fraction ignores this hit and lets the ray go on. A collider
    // that contains the ray's origin is passed through this way.
    if (!ColliderPasses(s, mask_, triggers_) || s->Contains(origin_)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    int triangle = -1;
    // For the child of a compound shape, Bullet sets the part to -1 and puts the child index in
    // m_triangleIndex, so without the part check that index would pass for a triangle.
    if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart >= 0) triangle = r.m_localShapeInfo->m_triangleIndex;
    btScalar fraction = r.m_hitFraction;
    // Replaces fraction and normal on success; otherwise Bullet's own values stand.
    if (s->desc.kind == ColliderShape::Kind::Box) ExactBoxHit(*s, from_, to_, fraction, n);
    RayHitRecord rec{s, fraction, n, triangle};
    if (all_) {
      hits.push_back(rec);
      return m_closestHitFraction;
    }
    // The exact box fraction can differ from the one Bullet compared, so nearness is checked again
    // here. On a tie the first hit stays.
    if (best.collider && best.fraction <= fraction) return m_closestHitFraction;
    best = rec;
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = fraction;
    return fraction;
  }
  RayHitRecord best{nullptr, 1, btVector3(0, 0, 0), -1};
  std::vector<RayHitRecord> hits;

private:
  const WorldImpl& w_;
  Vector3 origin_;
  btVector3 from_, to_;
  std::uint32_t mask_;
  bool triggers_;
  bool all_;
};

RaycastHit MakeHit(const RayHitRecord& r, const Vector3& origin, const Vector3& dir, float length) {
  RaycastHit hit;
  hit.collider = r.collider->collider;
  hit.distance = r.fraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = math::Normalize(FromBt(r.normal));
  // FillMeshHit reads hit.point, so the point must be set before this call.
  if (r.collider->desc.kind == ColliderShape::Kind::Mesh) FillMeshHit(*r.collider, r.triangle, hit);
  return hit;
}

// Bullet's ray needs a finite end.
float RayLength(float maxDistance) { return std::isfinite(maxDistance) ? maxDistance : 1e6f; }

// The nearest hit into `hit`, or every hit (nearest first) into `all` when it is given.
bool CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t mask,
             QueryTriggerInteraction q, RaycastHit* hit, std::vector<RaycastHit>* all) {
  WorldImpl* w = Ready();
  Vector3 dir = math::Normalize(direction);
  // Written as a negated comparison so that a NaN distance is refused too.
  if (!w || math::SqrMagnitude(dir) == 0 || !(maxDistance > 0)) return false;
  // An infinite distance becomes 1e6. Hit distances stay right because MakeHit scales the fraction
  // by this same length.
  float length = RayLength(maxDistance);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  RayCallback cb(*w, origin, from, to, mask, HitsTriggers(*w, q), all != nullptr);
  w->world.rayTest(from, to, cb);
  if (!all) {
    // On a miss the caller's hit is left untouched.
    if (!cb.best.collider) return false;
    *hit = MakeHit(cb.best, origin, dir, length);
    return true;
  }
  // Bullet reports hits in no distance order. Hits with equal fractions may come out either way
  // round, as std::sort is not stable.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RayHitRecord& a, const RayHitRecord& b) { return a.fraction < b.fraction; });
  for (const RayHitRecord& r : cb.hits) all->push_back(MakeHit(r, origin, dir, length));
  return !cb.hits.empty();
}

// Keeps only the latest accepted hit. That is the nearest one, because each acceptance lowers the
// closest fraction that later hits must meet. A null collider afterwards means nothing was hit.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
  SweepCallback(const WorldImpl& w, std::uint32_t mask, bool triggers) : w_(w), mask_(mask), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Colliders the sphere overlaps where it starts are not reported.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    ColliderState* s = w_.ColliderOfQuery(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!ColliderPasses(s, mask_, triggers_)) return m_closestHitFraction;
    collider = s;
    fraction = r.m_hitFraction;
    // Despite its name this point is already in world space, while the normal may be local and is
    // then rotated below.
    point = r.m_hitPointLocal;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    triangle = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart >= 0 ? r.m_localShapeInfo->m_triangleIndex : -1;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  ColliderState* collider = nullptr;
  float fraction = 1;
  btVector3 point, normal;
  int triangle = -1;

private:
  const WorldImpl& w_;
  std::uint32_t mask_;
  bool triggers_;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
  OverlapCallback(const WorldImpl& w, const btCollisionObject* probe, std::uint32_t mask, bool triggers)
      : w_(w), probe_(probe), mask_(mask), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // A positive distance is a gap between the shapes; exact touching at 0 counts as overlap.
    if (cp.getDistance() > 0) return 0;
    // The probe may arrive on either side, and the child index must come from the same side as the
    // other object.
    bool probeIsA = a->getCollisionObject() == probe_;
    const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
    ColliderState* s = w_.ColliderOf(other, probeIsA ? indexB : indexA);
    if (!ColliderPasses(s, mask_, triggers_)) return 0;
    // One collider can yield several contact points but is listed once.
    if (std::find(found.begin(), found.end(), s) == found.end()) found.push_back(s);
    return 0;
  }
  std::vector<ColliderState*> found;

private:
  const WorldImpl& w_;
  const btCollisionObject* probe_;
  std::uint32_t mask_;
  bool triggers_;
};

std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, std::uint32_t mask,
                               QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  WorldImpl* w = Ready();
  if (!w) return out;
  // The probe is never added to the world. It only borrows the shape, which must outlive the
  // contact test, and its address is how the callback tells it apart.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCallback cb(*w, &probe, mask, HitsTriggers(*w, q));
  w->world.contactTest(&probe, cb);
  for (ColliderState* s : cb.found) out.push_back(s->collider);
  return out;
}

}  // namespace

std::uint32_t Physics::DefaultRaycastLayers() {
  std::uint32_t layer = 2;
  if (PhysicsWorld* w = PhysicsWorld::Current()) layer = w->Impl().ignoreRaycastLayer;
  else if (Engine::Current()) {
    int i = Engine::Current()->Project().LayerIndex("Ignore Raycast");
    layer = i < 0 ? 32 : static_cast<std::uint32_t>(i);
  }
  // Shifting by 32 or more is undefined, so such a layer, also used when the project has no layer
  // of that name, excludes nothing. Layer 2 gives 0xFFFFFFFB.
  return layer >= 32 ? kAllLayers : ~(1u << layer);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  return CastRay(origin, direction, maxDistance, layerMask, triggers, &hit, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  // Passing a list instead of a hit selects the collecting mode.
  CastRay(origin, direction, maxDistance, layerMask, triggers, nullptr, &out);
  return out;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  WorldImpl* w = Ready();
  Vector3 dir = math::Normalize(direction);
  if (!w || math::SqrMagnitude(dir) == 0 || !(maxDistance > 0) || !(radius > 0)) return false;
  float length = RayLength(maxDistance);
  btSphereShape sphere(radius);
  SweepCallback cb(*w, layerMask, HitsTriggers(*w, triggers));
  btTransform from = ToBt(origin, math::Identity());
  btTransform to = ToBt(origin + dir * length, math::Identity());
  w->world.convexSweepTest(&sphere, from, to, cb);
  if (!cb.collider) return false;
  // Reset only once a hit is certain: a miss leaves the caller's value alone, and a hit carries no
  // stale triangle or texture data.
  hit = RaycastHit{};
  hit.collider = cb.collider->collider;
  // This is how far the sphere's center travels, not the distance from the origin to the contact
  // point.
  hit.distance = cb.fraction * length;
  hit.point = FromBt(cb.point);
  hit.normal = math::Normalize(FromBt(cb.normal));
  if (cb.collider->desc.kind == ColliderShape::Kind::Mesh) FillMeshHit(*cb.collider, cb.triangle, hit);
  return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  // A zero or negative radius is tested as a tiny sphere, whereas SphereCast returns false for it.
  btSphereShape sphere(std::max(radius, 1e-4f));
  return Overlap(sphere, ToBt(position, math::Identity()), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
  // Negative extents are mirrored and flat ones get a minimal thickness.
  Vector3 half = glm::max(glm::abs(halfExtents), Vector3(1e-4f));
  btBoxShape box(ToBt(half));
  // Keeps the collision margin below the thinnest half extent: 0.02 gives a margin of 0.01, while
  // 1 gives the cap of 0.04.
  box.setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
  return Overlap(box, ToBt(center, orientation), layerMask, triggers);
}

bool Physics::CheckSphere(const Vector3& position, float radius, std::uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
  // Gathers every overlap before answering, so it costs as much as OverlapSphere.
  return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) return !w->LayersCollide(layer1, layer2);
  // Without a world the project settings answer, and layers outside 0 to 31 count as ignoring each
  // other.
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return true;
  return !ProjectSettings::Current().LayersCollide(layer1, layer2);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::Get().SetLayersCollide(layer1, layer2, !ignore);
}

Vector3 Physics::Gravity() { return PhysicsWorld::Get().Gravity(); }
void Physics::SetGravity(const Vector3& gravity) { PhysicsWorld::Get().SetGravity(gravity); }
bool Physics::QueriesHitTriggers() { return PhysicsWorld::Get().Impl().queriesHitTriggers; }
// HitsTriggers reads this flag for queries that pass UseGlobal; Ignore and Collide override it.
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().Impl().queriesHitTriggers = hit; }

}  // namespace engine
