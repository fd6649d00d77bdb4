/*
 * Keeps a Bullet world matched to the engine's colliders, bodies and joints. Adding or changing a
 * collider or body creates a record or sets dirty flags, and removing one takes its own Bullet
 * object out at once. Sync does the remaining work: it builds missing shapes, rebuilds dirty
 * bodies, builds joints, frees retired records, then carries over moved transforms, scales and
 * layers. Solid colliders become parts of their body's shape, while triggers and colliders without
 * a body get a collision object of their own. The owned lists hold the records and raw pointers
 * refer to them elsewhere, so a record must leave the working lists before it is freed.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/core/log.h"
#include "engine/physics/detail/wheel_solver.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/physics/joints.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

using namespace physics_detail;

namespace {

// Orders the combine modes so that the higher rank wins when two materials disagree. The numbers
// are also packed into user index 2 by ApplyMaterial and decoded by Combine, so all three must
// agree, and each has to fit in four bits.
int CombineRank(PhysicMaterialCombine c) {
  switch (c) {
    case PhysicMaterialCombine::Average: return 0;
    case PhysicMaterialCombine::Minimum: return 1;
    case PhysicMaterialCombine::Multiply: return 2;
    case PhysicMaterialCombine::Maximum: return 3;
  }
  // Reached for a value outside the enumerators, which then counts as Average.
  return 0;
}

float Combine(int rank, float a, float b) {
  switch (rank) {
    case 1: return std::min(a, b);
    case 2: return a * b;
    case 3: return std::max(a, b);
    default: return (a + b) * 0.5f;
  }
}

// Our objects carry the combine ranks in user index 2 (friction | bounce << 4), biased
// by 0x100 so that objects of other worlds keep Bullet's own rule.
constexpr int kCombineTag = 0x100;

// Replaces Bullet's friction rule while a world exists. With friction 0.4 on an Average material
// (rank 0) and 0.8 on a Multiply one (rank 2), the larger rank 2 applies and the result is 0.32.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  int ta = a->getUserIndex2(), tb = b->getUserIndex2();
  if (!(ta & kCombineTag) || !(tb & kCombineTag))
    return std::min<btScalar>(a->getFriction() * b->getFriction(), 10);
  return Combine(std::max(ta & 0xF, tb & 0xF), a->getFriction(), b->getFriction());
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  int ta = a->getUserIndex2(), tb = b->getUserIndex2();
  if (!(ta & kCombineTag) || !(tb & kCombineTag)) return a->getRestitution() * b->getRestitution();
  // The mask after the shift is needed to cut off the tag bit: 0x132 >> 4 is 0x13, and & 0xF
  // leaves rank 3.
  return Combine(std::max((ta >> 4) & 0xF, (tb >> 4) & 0xF), a->getRestitution(), b->getRestitution());
}

// Bullet's combine callbacks are globals shared by all worlds. The first WorldImpl saves and
// replaces them, the last one to go puts them back, and g_worlds counts the worlds in between.
CalculateCombinedCallback g_previousFriction = nullptr;
CalculateCombinedCallback g_previousRestitution = nullptr;
int g_worlds = 0;

template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

// Exact comparison is enough here, because Sync compares against values it stored from the same
// transform; an untouched transform gives back equal numbers.
bool SamePose(const Vector3& a, const Vector3& b) { return a == b; }
bool SameRotation(const Quaternion& a, const Quaternion& b) { return a == b; }

// Walks from the collider's own object up to the root and returns the first Rigidbody that is in
// the world. A body that is not registered is passed over, so the collider can end up on one
// further up.
Rigidbody* NearestBody(Collider& c) {
  for (Transform* t = &c.transform(); t; t = t->Parent())
    if (auto* b = t->gameObject().GetComponent<Rigidbody>(); b && b->IsInWorld()) return b;
  return nullptr;
}

bool WantsWorld(const Component& c) {
  return c.Enabled() && c.gameObject().ActiveInHierarchy() && !c.IsDestroying();
}

// During a deactivation pass an object below the deactivated one still reads
// active in the hierarchy until its own turn comes; its ancestors' own flags
// already tell.
bool StaysInWorld(const Component& c) {
  if (!WantsWorld(c)) return false;
  for (const Transform* t = &c.transform(); t; t = t->Parent())
    if (!t->gameObject().ActiveSelf()) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- states

btTransform ColliderState::CenterTransform() const {
  // Places the Bullet object at the shape's centre, not at the transform's origin. The offset is
  // scaled first and then rotated: position (1,0,0), centre (0,1,0), scale 2 and no rotation give
  // (1,2,0).
  return ToBt(position + rotation * (desc.center * scale), rotation);
}

// Tests the point in the collider's own unrotated frame around the shape centre. Comparisons are
// strict, so a point exactly on the surface is outside. Meshes and wheels have no inside and give
// false.
bool ColliderState::Contains(const Vector3& p) const {
  Vector3 c = position + rotation * (desc.center * scale);
  Vector3 local = math::Inverse(rotation) * (p - c);
  Vector3 s = glm::abs(scale);
  switch (desc.kind) {
    case ColliderShape::Kind::Box: {
      Vector3 half = glm::abs(desc.size * s) * 0.5f;
      return std::abs(local.x) < half.x && std::abs(local.y) < half.y && std::abs(local.z) < half.z;
    }
    case ColliderShape::Kind::Sphere: {
      float r = desc.radius * std::max({s.x, s.y, s.z});
      return glm::dot(local, local) < r * r;
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(desc.direction, 0, 2);
      // The radius takes the larger scale of the two axes across the capsule, the same choice
      // BuildShape makes, so that this test and the Bullet shape agree.
      float r = desc.radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      // Half the length of the inner segment, zero once the caps meet. Height 2 and radius 0.5 at
      // scale 1 give 0.5; a point 0.9 up the axis is then 0.4 from the segment end, and 0.16 <
      // 0.25 puts it inside.
      float half = std::max(0.0f, desc.height * s[axis] * 0.5f - r);
      // The nearest point of the capsule's inner segment.
      Vector3 q{0, 0, 0};
      q[axis] = std::clamp(local[axis], -half, half);
      Vector3 d = local - q;
      return glm::dot(d, d) < r * r;
    }
    default:
      return false;
  }
}

// Decides whether two proxies may pair at all. The group and mask test must pass in both
// directions, so a mask of 0 on one side is enough to keep an object out of every pair.
bool FilterCallback::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
  if (a->isStaticObject() && b->isStaticObject()) return false;
  // Maps an object to the identity of the body it belongs to, so that a body does not pair with
  // its own triggers. Static objects give null and are let through below; a foreign object stands
  // for itself.
  auto bodyOf = [](const btCollisionObject* o) -> const void* {
    switch (o->getUserIndex()) {
      case kBodyObject: return o->getUserPointer();
      case kTriggerObject: return static_cast<ColliderState*>(o->getUserPointer())->body;
      case kStaticObject: return nullptr;
      default: return o;  // not ours
    }
  };
  const void* ba = bodyOf(a);
  return !ba || ba != bodyOf(b);
}

// ---------------------------------------------------------------- world impl

WorldImpl::WorldImpl() {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(ToBt(gravity));
  if (g_worlds++ == 0) {
    g_previousFriction = gCalculateCombinedFrictionCallback;
    g_previousRestitution = gCalculateCombinedRestitutionCallback;
    gCalculateCombinedFrictionCallback = CombinedFriction;
    gCalculateCombinedRestitutionCallback = CombinedRestitution;
  }
  for (auto& m : collideMask) m = 0xFFFFFFFFu;
}

// Takes everything out of Bullet before the members are destroyed: constraints first because they
// refer to the bodies, then bodies, then the separate collision objects. Live colliders lose their
// state pointer, so a later RemoveCollider on them returns early instead of touching a freed
// record.
WorldImpl::~WorldImpl() {
  for (auto& j : ownedJoints)
    if (j->constraint) world.removeConstraint(j->constraint.get());
  for (auto& b : ownedBodies)
    if (b->inBullet) world.removeRigidBody(b->rb.get());
  for (auto& c : ownedColliders)
    if (c->object && c->built) world.removeCollisionObject(c->object.get());
  for (auto& c : ownedColliders)
    if (!c->dead && c->collider) c->collider->state_ = nullptr;
  if (--g_worlds == 0) {
    gCalculateCombinedFrictionCallback = g_previousFriction;
    gCalculateCombinedRestitutionCallback = g_previousRestitution;
  }
}

// Finds the collider behind a Bullet object. For a body, index is the child index in the compound,
// which matches the position in solids because RebuildBody adds the children in that order. A
// direct shape has no children, and an index out of range falls back to the first solid.
ColliderState* WorldImpl::ColliderOf(const btCollisionObject* object, int index) const {
  switch (object->getUserIndex()) {
    case kStaticObject:
    case kTriggerObject:
      return static_cast<ColliderState*>(object->getUserPointer());
    case kBodyObject: {
      auto* b = static_cast<BodyState*>(object->getUserPointer());
      if (b->solids.empty()) return nullptr;
      if (b->direct || index < 0 || index >= static_cast<int>(b->solids.size())) return b->solids.front();
      return b->solids[static_cast<std::size_t>(index)];
    }
    default:
      return nullptr;
  }
}

ColliderState* WorldImpl::ColliderOfQuery(const btCollisionObject* object,
                                          const btCollisionWorld::LocalShapeInfo* info) const {
  if (object->getUserIndex() != kBodyObject) return ColliderOf(object, -1);
  auto* b = static_cast<BodyState*>(object->getUserPointer());
  if (b->direct || !info) return ColliderOf(object, -1);
  // Bullet reports a compound child with shape part -1 and puts the child index into the triangle
  // field.
  if (info->m_shapePart == -1) return ColliderOf(object, info->m_triangleIndex);
  // A triangle of a mesh child: the child index was replaced by the triangle's.
  for (ColliderState* s : b->solids)
    if (s->desc.kind == ColliderShape::Kind::Mesh && !s->shape->isConvex()) return s;
  return ColliderOf(object, -1);
}

// Wakes whatever has an overlapping broadphase pair with the object, so that a body resting on it
// reacts when it changes or goes. An object without a proxy is not in the world and has no pairs.
// The scan covers the whole pair array, so its cost grows with the world's pair count.
void WorldImpl::WakeTouching(btCollisionObject* object) {
  btBroadphaseProxy* proxy = object->getBroadphaseHandle();
  if (!proxy) return;
  btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphaseProxy* other = nullptr;
    if (pairs[i].m_pProxy0 == proxy) other = pairs[i].m_pProxy1;
    else if (pairs[i].m_pProxy1 == proxy) other = pairs[i].m_pProxy0;
    if (other) static_cast<btCollisionObject*>(other->m_clientObject)->activate(true);
  }
}

// Returns the triangle data for a mesh, shared between the colliders that use it. The cache holds
// weak references, so the data goes when its last user does, and a changed version forces a new
// copy while older users keep theirs. A mesh without triangles gets data with a null bvh, which
// BuildShape turns into a failure.
std::shared_ptr<MeshData> WorldImpl::MeshFor(const Mesh& mesh) {
  auto& slot = meshes[&mesh];
  if (auto data = slot.lock(); data && data->version == mesh.Version()) return data;
  auto data = std::make_shared<MeshData>();
  data->mesh = &mesh;
  data->version = mesh.Version();
  for (const Vector3& v : mesh.Vertices()) data->vertices.insert(data->vertices.end(), {v.x, v.y, v.z});
  data->indices = mesh.Triangles();
  if (!data->indices.empty()) {
    // Bullet keeps these pointers and does not copy the arrays, so the vertices and indices in
    // data must not be resized or changed once the tree is built.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(data->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh.Vertices().size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    data->array = std::make_unique<btTriangleIndexVertexArray>();
    data->array->addIndexedMesh(part, PHY_INTEGER);
    data->bvh = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
  }
  slot = data;
  return data;
}

// Builds the shape from the collider's current description and s.scale, so ReadPose or a scale
// update has to come first. On false the shape stays null and the collider takes no part. The
// volume set here is the weight ComputeMass uses to share out mass.
bool WorldImpl::BuildShape(ColliderState& s) {
  s.desc = s.collider->Shape();
  // The shape goes before the mesh data, since a scaled triangle shape points into the tree that
  // the data owns.
  s.shape.reset();
  s.mesh.reset();
  s.shapeDirty = false;
  // Sizes use the magnitude of the scale; its sign still acts on the centre offset in
  // CenterTransform.
  Vector3 sc = glm::abs(s.scale);
  const ColliderShape& d = s.desc;
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      Vector3 half = glm::max(glm::abs(d.size * sc) * 0.5f, Vector3(1e-4f));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The collision margin lies inside the box, so it is capped at half of the thinnest half
      // extent. A plate with half thickness 0.01 gets 0.005 instead of 0.04.
      box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
      s.volume = 8 * half.x * half.y * half.z;
      s.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      float r = std::max(1e-4f, d.radius * std::max({sc.x, sc.y, sc.z}));
      s.volume = 4.0f / 3.0f * math::kPi * r * r * r;
      s.shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(d.direction, 0, 2);
      float r = std::max(1e-4f, d.radius * std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]));
      // Bullet takes the length between the cap centres, not the full height: height 2 with radius
      // 0.5 gives 1, and a height below the diameter gives 0, which is a sphere.
      float cylinder = std::max(0.0f, d.height * sc[axis] - 2 * r);
      s.volume = math::kPi * r * r * cylinder + 4.0f / 3.0f * math::kPi * r * r * r;
      if (axis == 0) s.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 2) s.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else s.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      if (!d.mesh || d.mesh->Triangles().empty()) return false;
      bool dynamicBody = s.body && !s.body->body->IsKinematic();
      if (d.convex || dynamicBody) {
        if (!d.convex && dynamicBody && !s.warnedConcave) {
          s.warnedConcave = true;
          Log::Error("Non-convex MeshCollider on {0} belongs to a non-kinematic Rigidbody: its convex hull is used",
                     s.collider->gameObject().Name());
        }
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false skips the bounds update for each point; recalcLocalAabb does it once after
        // the last point and the scaling.
        for (const Vector3& v : d.mesh->Vertices()) hull->addPoint(ToBt(v), false);
        hull->setLocalScaling(ToBt(sc));
        hull->recalcLocalAabb();
        s.shape = std::move(hull);
      } else {
        s.mesh = MeshFor(*d.mesh);
        if (!s.mesh->bvh) return false;
        // The scaled wrapper lets colliders with different scales share one tree. It holds a bare
        // pointer, so s.mesh must stay set as long as this shape lives.
        s.shape = std::make_unique<btScaledBvhTriangleMeshShape>(s.mesh->bvh.get(), ToBt(sc));
      }
      // The volume of a mesh is taken from its bounding box, with a floor so that a flat mesh
      // still has a weight above zero.
      btVector3 lo, hi;
      s.shape->getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 e = hi - lo;
      s.volume = std::max<btScalar>(e.x() * e.y() * e.z(), 1e-6f);
      break;
    }
    case ColliderShape::Kind::Wheel:
      return false;
  }
  s.shape->setUserPointer(&s);
  return true;
}

void WorldImpl::ReadPose(ColliderState& s) {
  Transform& t = s.collider->transform();
  s.position = t.Position();
  s.rotation = t.Rotation();
  s.scale = t.LossyScale();
  s.layer = s.collider->gameObject().Layer();
}

// Gives the object its surface values and packs both combine ranks with the tag. Friction Multiply
// (2) and bounce Maximum (3) become 0x100 | 0x2 | 0x30 = 0x132. A null material uses the values of
// a default constructed one.
void WorldImpl::ApplyMaterial(btCollisionObject& object, const PhysicMaterial* m) {
  PhysicMaterial defaults;
  if (!m) m = &defaults;
  object.setFriction(m->dynamicFriction);
  object.setRestitution(m->bounciness);
  object.setUserIndex2(kCombineTag | CombineRank(m->frictionCombine) | (CombineRank(m->bounceCombine) << 4));
}

// Creates the separate collision object of a static collider or of a trigger on a body. The shape
// must exist, and the transform is set before the object is added because Bullet computes the
// bounds on adding.
void WorldImpl::AddOwnObject(ColliderState& s) {
  s.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *s.object;
  o.setCollisionShape(s.shape.get());
  o.setWorldTransform(s.CenterTransform());
  o.setInterpolationWorldTransform(o.getWorldTransform());
  bool attached = s.body != nullptr;
  o.setUserIndex(attached ? kTriggerObject : kStaticObject);
  o.setUserPointer(&s);
  // A trigger on a body moves with it, so it is kinematic and kept awake; without a body the
  // object is static and asleep. The no-response flag leaves overlaps detectable while nothing is
  // pushed.
  int flags = attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (s.collider->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.forceActivationState(attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  ApplyMaterial(o, s.collider->SharedMaterial());
  std::uint32_t mask = FilterMask(s.layer);
  if (attached && !s.body->body->DetectCollisions()) mask = 0;
  world.addCollisionObject(&o, static_cast<int>(FilterGroup(s.layer)), static_cast<int>(mask));
  s.built = true;
}

// Swaps the shape while keeping the object and its broadphase pairs. If no shape can be made, the
// object leaves Bullet and false is returned.
bool WorldImpl::ReplaceShape(ColliderState& s) {
  if (!BuildShape(s)) {
    RemoveFromBullet(s);
    return false;
  }
  s.object->setCollisionShape(s.shape.get());
  s.object->setWorldTransform(s.CenterTransform());
  world.updateSingleAabb(s.object.get());
  // The pairs cache collision algorithms chosen for the old shape, so these are thrown away and
  // made anew for the new one.
  world.getPairCache()->cleanProxyFromPairs(s.object->getBroadphaseHandle(), &dispatcher);
  WakeTouching(s.object.get());
  return true;
}

void WorldImpl::MoveOwnObject(ColliderState& s) {
  if (!s.object) return;
  s.object->setWorldTransform(s.CenterTransform());
  s.object->setInterpolationWorldTransform(s.object->getWorldTransform());
  world.updateSingleAabb(s.object.get());
}

// Turns each frozen axis into a factor of 0, which cancels forces and impulses along it, and each
// free axis into 1.
void WorldImpl::ApplyConstraints(btRigidBody& rb, RigidbodyConstraints c) {
  auto factor = [&](RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return btVector3(HasAny(c, x) ? 0 : 1, HasAny(c, y) ? 0 : 1, HasAny(c, z) ? 0 : 1);
  };
  rb.setLinearFactor(factor(RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                            RigidbodyConstraints::FreezePositionZ));
  rb.setAngularFactor(factor(RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                             RigidbodyConstraints::FreezeRotationZ));
}

void WorldImpl::RemoveFromBullet(ColliderState& s) {
  if (s.object && s.built) {
    // Waking comes first: removal destroys the broadphase proxy through which WakeTouching finds
    // the neighbours.
    WakeTouching(s.object.get());
    world.removeCollisionObject(s.object.get());
  }
  s.object.reset();
  s.built = false;
}

// Sets the body's centre of mass and per-axis inertia from its solids, unless the Rigidbody
// overrides them. Mass is shared by volume at equal density. Volumes 1 and 3 at x = 0 and x = 4
// put the centre at 12 / 4 = 3. The local poses and shapes of the solids must be current.
void WorldImpl::ComputeMass(BodyState& b) {
  Rigidbody& rb = *b.body;
  float total = 0;
  Vector3 weighted{0, 0, 0};
  for (ColliderState* s : b.solids) {
    total += s->volume;
    weighted += s->localPosition * s->volume;
  }
  b.com = rb.centerOfMass_ ? *rb.centerOfMass_ : (total > 0 ? weighted / total : Vector3(0));
  if (rb.inertiaTensor_) {
    b.inertia = glm::max(*rb.inertiaTensor_, Vector3(1e-6f));
    return;
  }
  Vector3 inertia{0, 0, 0};
  for (ColliderState* s : b.solids) {
    float m = total > 0 ? rb.mass_ * s->volume / total : 0;
    btVector3 local(0, 0, 0);
    // A concave mesh is given the inertia of a solid box with its bounds. It can occur here on a
    // kinematic body, because BuildShape makes a hull for a dynamic one.
    if (s->shape->isConvex()) {
      s->shape->calculateLocalInertia(m, local);
    } else {
      btVector3 lo, hi;
      s->shape->getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 e = hi - lo;
      local = btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(), e.x() * e.x() + e.y() * e.y()) *
              (m / 12.0f);
    }
    // Turns the solid's inertia into the body's axes and keeps the diagonal, which is the form
    // Bullet takes. Column k of the matrix is the solid's axis k, so r[k][i] is its part along
    // body axis i.
    glm::mat3 r = glm::mat3_cast(s->localRotation);
    Vector3 diag = FromBt(local);
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) inertia[i] += r[k][i] * r[k][i] * diag[k];
    // Parallel axis term for the distance from the common centre. In the example above with mass
    // 8, the parts weigh 2 and 6 at distances 3 and 1, adding 2 * 9 + 6 * 1 = 24 about y and z.
    Vector3 d = s->localPosition - b.com;
    inertia += m * Vector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
  }
  if (b.solids.empty()) inertia = Vector3(rb.mass_ * 0.1f);
  // The floor matters because Bullet reads an inertia of zero as an axis that cannot be turned.
  b.inertia = glm::max(inertia, Vector3(1e-6f));
}

void WorldImpl::RemoveBodyFromBullet(BodyState& b) {
  if (!b.inBullet) return;
  world.removeRigidBody(b.rb.get());
  b.inBullet = false;
}

// Adds the body with filters built from the current layers; Bullet fixes them on adding, so a
// layer change means removing and adding again. The group joins the layers of the body and its
// solids, while the mask comes from the body's layer, or is 0 with collision detection off.
void WorldImpl::ReaddBody(BodyState& b) {
  Rigidbody& body = *b.body;
  std::uint32_t group = FilterGroup(b.layer);
  for (ColliderState* s : b.solids) group |= FilterGroup(s->layer);
  std::uint32_t mask = body.detectCollisions_ ? FilterMask(b.layer) : 0;
  world.addRigidBody(b.rb.get(), static_cast<int>(group), static_cast<int>(mask));
  b.rb->setGravity(body.useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
  b.inBullet = true;
}

// Brings a body's Bullet side fully in line with its component and solids: poses, shapes, mass,
// collision shape, flags, damping and filters. The body is out of the world meanwhile and its
// joints are taken down first. An existing btRigidBody is reused, so its velocities carry on.
void WorldImpl::RebuildBody(BodyState& b) {
  Rigidbody& body = *b.body;
  RemoveBodyFromBullet(b);
  JointsOfBodyDirty(b);
  Transform& t = body.transform();
  b.position = t.Position();
  b.rotation = t.Rotation();
  b.layer = body.gameObject().Layer();
  Quaternion inv = math::Inverse(b.rotation);
  for (ColliderState* s : b.solids) {
    // The order counts: ReadPose supplies the scale BuildShape uses, and BuildShape refreshes the
    // desc.center used just below. The local position is that of the shape's centre in the body's
    // frame, not of the collider's transform.
    ReadPose(*s);
    if (s->shapeDirty || !s->shape) BuildShape(*s);
    s->localPosition = inv * (s->position + s->rotation * (s->desc.center * s->scale) - b.position);
    s->localRotation = inv * s->rotation;
  }
  // Solids whose shape could not be made (an empty mesh) take no part.
  std::vector<ColliderState*> usable;
  for (ColliderState* s : b.solids)
    if (s->shape) usable.push_back(s);
  b.solids = usable;
  ComputeMass(b);

  // Bullet's body origin is the centre of mass, so compound children are shifted by -com. A single
  // solid with no offset, no turn and the centre of mass at the origin needs no shift and is used
  // directly. Above eight children the compound gets its own bounds tree.
  btCollisionShape* shape = nullptr;
  b.compound.reset();
  b.direct = false;
  if (b.solids.size() == 1 && glm::length(b.solids[0]->localPosition) < 1e-6f &&
      math::Angle(b.solids[0]->localRotation, math::Identity()) < 1e-4f && glm::length(b.com) < 1e-6f) {
    shape = b.solids[0]->shape.get();
    b.direct = true;
  } else if (!b.solids.empty()) {
    b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 8);
    for (ColliderState* s : b.solids)
      b.compound->addChildShape(ToBt(s->localPosition - b.com, s->localRotation), s->shape.get());
    shape = b.compound.get();
  } else {
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    shape = b.empty.get();
  }

  bool kinematic = body.isKinematic_;
  // A dynamic body keeps a tiny mass even when 0 is set, since Bullet takes zero mass to mean
  // immovable.
  float mass = kinematic ? 0.0f : std::max(body.mass_, 1e-7f);
  btVector3 inertia = kinematic ? btVector3(0, 0, 0) : ToBt(b.inertia);
  if (!b.rb) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserIndex(kBodyObject);
    b.rb->setUserPointer(&b);
    // The component's stored velocities seed a new body; RemoveBody saves them there, so they
    // survive taking a body out and adding it again.
    b.rb->setLinearVelocity(ToBt(body.velocity_));
    b.rb->setAngularVelocity(ToBt(body.angularVelocity_));
  } else {
    b.rb->setCollisionShape(shape);
    b.rb->setMassProps(mass, inertia);
  }
  btRigidBody& rb = *b.rb;
  // Gravity is set for each body in ReaddBody. Without this flag Bullet would write the world's
  // gravity over it, including on bodies that do not use gravity.
  rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  if (kinematic) {
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else if (rb.getActivationState() == DISABLE_DEACTIVATION) {
    rb.forceActivationState(ACTIVE_TAG);
  }
  rb.setWorldTransform(b.RigidTransform());
  rb.setInterpolationWorldTransform(rb.getWorldTransform());
  // Bullet scales velocity by (1 - damping)^dt, so this conversion makes it e^(-drag * dt). Drag 2
  // gives a damping of about 0.865, and a step of 0.02 keeps about 96% of the speed. Negative drag
  // counts as 0.
  rb.setDamping(1 - std::exp(-std::max(0.0f, body.drag_)), 1 - std::exp(-std::max(0.0f, body.angularDrag_)));
  ApplyConstraints(rb, body.constraints_);
  // Mass props are set after the factors: Bullet folds the linear factor into the inverse mass.
  // A zero mass makes Bullet mark the body static; a kinematic body is not.
  rb.setMassProps(mass, inertia);
  rb.setCollisionFlags(flags);
  rb.updateInertiaTensor();
  ApplyMaterial(rb, b.solids.empty() ? nullptr : b.solids[0]->collider->SharedMaterial());
  // Continuous detection starts once a step moves the body more than half its bounding radius, and
  // sweeps a sphere of 0.4 of that radius. For radius 1 that is 0.5 and 0.4. A threshold of 0
  // switches it off.
  if (body.detectionMode_ != CollisionDetectionMode::Discrete && !b.solids.empty()) {
    btVector3 center;
    btScalar radius;
    shape->getBoundingSphere(center, radius);
    rb.setCcdMotionThreshold(radius * 0.5f);
    rb.setCcdSweptSphereRadius(radius * 0.4f);
  } else {
    rb.setCcdMotionThreshold(0);
  }
  ReaddBody(b);
  rb.activate(true);
  b.shapeDirty = false;
  b.massDirty = false;
  // Joints come last because they connect bodies that must already have their final mass and
  // frame.
  for (JointState* j : joints)
    if (j->dirty) BuildJoint(*j);
}

void WorldImpl::JointsOfBodyDirty(BodyState& b) {
  for (JointState* j : joints)
    if (j->a == &b || j->b == &b) DestroyJoint(*j);
}

// Blanks the previous step's pairs that involve the collider with this serial. Slots are emptied
// in place, so previousCount still holds; both pointers are cleared together, which makes testing
// p.a enough.
void WorldImpl::DropPairsOf(std::uint32_t serial) {
  for (std::size_t i = 0; i < previousCount; ++i) {
    Pair& p = previous[i];
    if (p.a && (p.a->serial == serial || p.b->serial == serial)) p.a = p.b = nullptr;
  }
}

// Frees the records marked dead. RemoveCollider and RemoveBody have already taken them off the
// working lists; Sync holds this back during delivery.
void WorldImpl::PurgeDead() {
  std::erase_if(ownedColliders, [](const std::unique_ptr<ColliderState>& s) { return s->dead; });
  std::erase_if(ownedBodies, [](const std::unique_ptr<BodyState>& s) { return s->dead; });
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<WorldImpl>()) {
  const ProjectSettings& p = engine.Project();
  for (int i = 0; i < ProjectSettings::kLayerCount; ++i) impl_->collideMask[i] = p.CollisionMask(i);
  int ignore = p.LayerIndex("Ignore Raycast");
  // Layers run from 0 to 31, so 32 stands for a project that has no such layer and matches
  // nothing.
  impl_->ignoreRaycastLayer = ignore < 0 ? 32 : static_cast<std::uint32_t>(ignore);
  impl_->stepDt = p.FixedTimestep();
}

namespace {
PhysicsWorld* g_queryWorld = nullptr;
Engine* g_queryEngine = nullptr;
}  // namespace

PhysicsWorld::~PhysicsWorld() {
  // Clears the query cache, so that a later engine at the same address cannot be handed this
  // destroyed world.
  if (g_queryWorld == this) g_queryWorld = nullptr, g_queryEngine = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Get().System<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::ForQueries() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  // The engine pointer is the cache key: a different running engine makes the lookup run again.
  if (e != g_queryEngine || !g_queryWorld) {
    g_queryWorld = &e->System<PhysicsWorld>();
    g_queryEngine = e;
  }
  return g_queryWorld;
}

PhysicsWorld* PhysicsWorld::Current() {
  Engine* e = Engine::Current();
  return e ? e->FindSystem<PhysicsWorld>() : nullptr;
}

Vector3 PhysicsWorld::Gravity() const { return impl_->gravity; }

// Bodies using gravity get the new value directly and are woken, as a sleeping one would not start
// to fall. A body without a btRigidBody yet receives it in ReaddBody.
void PhysicsWorld::SetGravity(const Vector3& g) {
  impl_->gravity = g;
  impl_->world.setGravity(ToBt(g));
  for (BodyState* b : impl_->bodies)
    if (b->rb && b->body->useGravity_) {
      b->rb->setGravity(ToBt(g));
      b->rb->activate(true);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (impl_->collideMask[a] >> b) & 1u;
}

// Sets the bit in both rows to keep the matrix symmetric. The new filters take effect by adding
// objects again, since Bullet stores them per proxy; a layer outside 0..31 throws before anything
// changes.
void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) throw std::out_of_range("layers are 0..31");
  WorldImpl& w = *impl_;
  auto set = [&](int x, int y) {
    if (collide) w.collideMask[x] |= 1u << y;
    else w.collideMask[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Objects on either layer take the new filter; pairs that became ignored drop without exit.
  for (ColliderState* s : w.colliders)
    if (s->built && s->object && (s->layer == a || s->layer == b)) {
      w.RemoveFromBullet(*s);
      w.AddOwnObject(*s);
    }
  for (BodyState* b2 : w.bodies)
    if (b2->inBullet) {
      w.RemoveBodyFromBullet(*b2);
      w.ReaddBody(*b2);
      b2->rb->activate(true);
    }
  if (!collide)
    for (std::size_t i = 0; i < w.previousCount; ++i) {
      Pair& p = w.previous[i];
      if (p.a && ((p.a->layer == a && p.b->layer == b) || (p.a->layer == b && p.b->layer == a))) p.a = p.b = nullptr;
    }
}

// Creates the collider's record and files it under the nearest body as wheel, solid or trigger, or
// under none. No Bullet object is made yet; structureDirty leaves that to the next Sync. A second
// call on a registered collider does nothing.
void PhysicsWorld::AddCollider(Collider& c) {
  if (c.state_) return;
  WorldImpl& w = *impl_;
  auto owned = std::make_unique<ColliderState>();
  ColliderState& s = *owned;
  s.collider = &c;
  s.world = this;
  s.serial = w.nextSerial++;
  s.wheel = dynamic_cast<WheelCollider*>(&c) != nullptr;
  if (Rigidbody* body = NearestBody(c)) {
    s.body = body->state_;
    if (s.wheel) s.body->wheels.push_back(static_cast<WheelCollider*>(&c));
    else if (!c.IsTrigger()) {
      s.solid = true;
      s.body->solids.push_back(&s);
      s.body->shapeDirty = true;
    } else {
      s.body->triggers.push_back(&s);
    }
  } else if (s.wheel) {
    Log::Warning("WheelCollider on {0} has no Rigidbody on its object or a parent; it does nothing",
                 c.gameObject().Name());
  }
  c.state_ = &s;
  w.colliders.push_back(&s);
  w.ownedColliders.push_back(std::move(owned));
  w.structureDirty = true;
  w.listeners.Invalidate();
}

// Takes a separate object out of Bullet at once. The shape of a solid may still be in use by its
// body until the rebuild, so the record is marked dead and kept until PurgeDead.
void PhysicsWorld::RemoveCollider(Collider& c) {
  ColliderState* s = c.state_;
  if (!s) return;
  WorldImpl& w = *impl_;
  w.RemoveFromBullet(*s);
  if (s->body) {
    BodyState& b = *s->body;
    if (s->solid) {
      EraseValue(b.solids, s);
      b.shapeDirty = true;
      w.structureDirty = true;
      if (b.rb && b.inBullet) w.WakeTouching(b.rb.get());
    }
    EraseValue(b.triggers, s);
    if (s->wheel) EraseValue(b.wheels, static_cast<WheelCollider*>(&c));
  }
  EraseValue(w.colliders, s);
  w.DropPairsOf(s->serial);
  s->dead = true;
  c.state_ = nullptr;
  w.structureDirty = true;
  w.listeners.Invalidate();
}

// Marks the shape as outdated; several changes before the next Sync cost one rebuild. For a solid
// the body is marked as well, as its mass and compound depend on the shape.
void PhysicsWorld::ColliderChanged(Collider& c) {
  if (!c.state_) return;
  c.state_->shapeDirty = true;
  if (c.state_->solid && c.state_->body) c.state_->body->shapeDirty = true;
  impl_->structureDirty = true;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (body.state_) return;
  WorldImpl& w = *impl_;
  auto owned = std::make_unique<BodyState>();
  BodyState& b = *owned;
  b.body = &body;
  b.world = this;
  body.state_ = &b;
  w.bodies.push_back(&b);
  w.ownedBodies.push_back(std::move(owned));
  // Colliders below that now belong to this body move over (their pairs drop).
  for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>())
    if (c->state_ && NearestBody(*c) == &body && c->state_->body != &b) {
      RemoveCollider(*c);
      AddCollider(*c);
    }
  w.structureDirty = true;
}

// Takes the body out and lets its colliders find a new place: each one is removed and, if it stays
// in the world, added again under the next body up or as a static collider. The body's record is
// still allocated meanwhile, because RemoveCollider works on it.
void PhysicsWorld::RemoveBody(Rigidbody& body) {
  BodyState* b = body.state_;
  if (!b) return;
  WorldImpl& w = *impl_;
  w.JointsOfBodyDirty(*b);
  for (JointState* j : w.joints)
    if (j->a == b || j->b == b) j->a = j->b = nullptr;
  if (b->rb && b->inBullet) w.WakeTouching(b->rb.get());
  w.RemoveBodyFromBullet(*b);
  if (b->rb) {
    body.velocity_ = FromBt(b->rb->getLinearVelocity());
    body.angularVelocity_ = FromBt(b->rb->getAngularVelocity());
  }
  // Collected beforehand, because RemoveCollider erases from w.colliders during the second loop.
  std::vector<Collider*> members;
  for (ColliderState* s : w.colliders)
    if (s->body == b) members.push_back(s->collider);
  EraseValue(w.bodies, b);
  b->dead = true;
  body.state_ = nullptr;
  for (Collider* c : members) {
    RemoveCollider(*c);
    // A body going with its object takes its colliders along, not onto another.
    if (StaysInWorld(*c)) AddCollider(*c);
  }
  w.structureDirty = true;
}

// Works in two stages: first registrations and dirty shapes, then differences between transforms
// and the stored poses. If nothing is dirty and no transform has changed since the last call, it
// returns early.
void PhysicsWorld::Sync() {
  WorldImpl& w = *impl_;
  bool force = false;
  if (w.structureDirty) {
    // Cleared before the work, so a flag raised during the pass leads to another pass.
    w.structureDirty = false;
    force = true;
    for (std::size_t i = 0; i < w.colliders.size(); ++i) {
      ColliderState& s = *w.colliders[i];
      if (s.solid || s.wheel) continue;
      if (!s.built) {
        w.ReadPose(s);
        // If no shape can be made, as with an empty mesh, the collider stays unbuilt and is tried
        // again on the next structural pass.
        if (w.BuildShape(s)) w.AddOwnObject(s);
      } else if (s.shapeDirty) {
        w.ReadPose(s);
        w.ReplaceShape(s);
      }
    }
    // Bodies come before joints, which need them, and before PurgeDead: until its rebuild, a
    // body's compound may still point at the shape of a removed solid.
    for (BodyState* b : w.bodies)
      if (b->shapeDirty || !b->rb) w.RebuildBody(*b);
    for (JointState* j : w.joints)
      if (j->dirty) w.BuildJoint(*j);
    if (!w.delivering) w.PurgeDead();
  }
  if (!force && Transform::ChangeStamp() == w.seenStamp) return;
  bool layersChanged = false;

  // Bodies go before colliders because the solids below are measured against b.position and
  // b.rotation. When a body moves 5 units and its child follows, the child's local pose is
  // unchanged and nothing is rebuilt.
  for (BodyState* b : w.bodies) {
    Transform& t = b->body->transform();
    Vector3 p = t.Position();
    Quaternion q = t.Rotation();
    int layer = b->body->gameObject().Layer();
    if (layer != b->layer) {
      b->layer = layer;
      layersChanged = true;
      // Solids on the body's own object change layer with it here, so the collider loop finds no
      // difference and skips a rebuild.
      for (ColliderState* s : b->solids)
        if (&s->collider->gameObject() == &b->body->gameObject()) s->layer = layer;
      w.RemoveBodyFromBullet(*b);
      w.ReaddBody(*b);
    }
    if (!SamePose(p, b->position) || !SameRotation(q, b->rotation)) {
      b->position = p;
      b->rotation = q;
      btRigidBody& rb = *b->rb;
      rb.setWorldTransform(b->RigidTransform());
      // A kinematic body moved by its transform moves with the matching velocity
      // (Bullet derives it from the pose of the last step); a dynamic one teleports.
      if (!b->body->isKinematic_) rb.setInterpolationWorldTransform(rb.getWorldTransform());
      if (b->inBullet) w.world.updateSingleAabb(&rb);
      rb.activate(true);
    }
  }
  for (ColliderState* s : w.colliders) {
    if (s->wheel) continue;
    if (s->solid) {
      BodyState& b = *s->body;
      Transform& t = s->collider->transform();
      Vector3 scale = t.LossyScale();
      int layer = s->collider->gameObject().Layer();
      bool moved = false;
      Vector3 lp;
      Quaternion lr;
      // A solid on the body's own object shares its transform and cannot move relative to it. For
      // others the tolerances absorb rounding in the inverse, which would otherwise look like
      // movement whenever the body moves.
      if (&s->collider->gameObject() != &b.body->gameObject()) {
        Quaternion inv = math::Inverse(b.rotation);
        Quaternion rotation = t.Rotation();
        lp = inv * (t.Position() + rotation * (s->desc.center * scale) - b.position);
        lr = inv * rotation;
        moved = glm::length(lp - s->localPosition) > 1e-5f || math::Angle(lr, s->localRotation) > 1e-3f;
      }
      if (layer != s->layer) layersChanged = true;
      // This path keeps the centre of mass and inertia as they were; a change of scale or layer
      // needs the full rebuild below.
      if (moved && scale == s->scale && layer == s->layer && b.compound) {
        // A child that moved on its body: move its part of the compound in place.
        s->localPosition = lp;
        s->localRotation = lr;
        auto index = std::find(b.solids.begin(), b.solids.end(), s) - b.solids.begin();
        b.compound->updateChildTransform(static_cast<int>(index), ToBt(s->localPosition - b.com, s->localRotation), true);
        if (b.inBullet) w.world.updateSingleAabb(b.rb.get());
        b.rb->activate(true);
        continue;
      }
      if (moved || scale != s->scale || layer != s->layer) {
        // A new scale requires a new shape, which RebuildBody makes after reading the scale
        // itself. A new pose or layer alone reuses the shape.
        if (scale != s->scale) s->shapeDirty = true;
        b.shapeDirty = true;
        w.RebuildBody(b);
      }
      continue;
    }
    if (!s->built) continue;
    Transform& t = s->collider->transform();
    Vector3 p = t.Position();
    Quaternion q = t.Rotation();
    Vector3 scale = t.LossyScale();
    int layer = s->collider->gameObject().Layer();
    if (layer != s->layer) {
      s->layer = layer;
      // The object is made anew because its filter was fixed when it was added; the pose is stored
      // first since AddOwnObject places it from there.
      w.RemoveFromBullet(*s);
      s->position = p;
      s->rotation = q;
      if (scale != s->scale) {
        s->scale = scale;
        w.BuildShape(*s);
      }
      w.AddOwnObject(*s);
      layersChanged = true;
      continue;
    }
    if (scale != s->scale) {
      s->scale = scale;
      s->position = p;
      s->rotation = q;
      w.ReplaceShape(*s);
      continue;
    }
    if (!SamePose(p, s->position) || !SameRotation(q, s->rotation)) {
      s->position = p;
      s->rotation = q;
      w.MoveOwnObject(*s);
      // Moving a static collider wakes the bodies touching it, so that something resting on it can
      // fall. A trigger on a body supports nothing and wakes nobody.
      if (!s->body) w.WakeTouching(s->object.get());
    }
  }
  // Pairs that a new layer ignores drop without exit.
  if (layersChanged)
    for (std::size_t i = 0; i < w.previousCount; ++i) {
      Pair& pr = w.previous[i];
      if (pr.a && !LayersCollide(pr.a->layer, pr.b->layer)) pr.a = pr.b = nullptr;
    }
  w.seenStamp = Transform::ChangeStamp();
}

}  // namespace engine
