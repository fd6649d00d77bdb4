#pragma once
// The physics world's inner state over Bullet. Only the physics module's own
// sources include this header.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/physics_listeners.h"

namespace engine {
class Rigidbody;
class Joint;
class WheelCollider;
class PhysicsWorld;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { kStaticObject = 1, kBodyObject = 2, kTriggerObject = 3 };

struct BodyState;

// Bullet's view of one Mesh, shared by every collider of that mesh.
struct MeshData {
  const Mesh* mesh = nullptr;
  std::uint32_t version = 0;
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> bvh;  // null for an empty mesh
};

struct ColliderState {
  Collider* collider = nullptr;
  PhysicsWorld* world = nullptr;
  std::uint32_t serial = 0;       // stable identity for pair keys
  BodyState* body = nullptr;      // the owner body, null when static
  bool solid = false;             // a part of the body's shape (else it has its own object)
  bool wheel = false;
  bool dead = false;              // removed; freed after the step that may still name it
  bool built = false;             // shape and object made and in Bullet
  bool shapeDirty = true;         // the size changed: rebuild the shape in place
  bool warnedConcave = false;
  bool listens = true;            // a component of its object or its body's object may take callbacks
  ColliderShape desc;
  std::unique_ptr<btCollisionShape> shape;  // scaled, centred on the collider's centre
  std::shared_ptr<MeshData> mesh;
  std::unique_ptr<btCollisionObject> object;  // static or attached trigger
  // Pose as last synced.
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
  int layer = 0;
  // Solids: the pose of the collider's centre in the body's frame (centre of mass excluded).
  Vector3 localPosition{0, 0, 0};
  Quaternion localRotation{1, 0, 0, 0};
  float volume = 0;

  // The world pose of the collider's centre.
  btTransform CenterTransform() const;
  // Whether a world point lies strictly inside the collider's volume.
  bool Contains(const Vector3& p) const;
};

struct BodyState {
  Rigidbody* body = nullptr;
  PhysicsWorld* world = nullptr;
  bool dead = false;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  bool direct = false;  // the single solid's shape is the body's shape
  std::vector<ColliderState*> solids;    // in compound child order
  std::vector<ColliderState*> triggers;  // attached triggers (own objects)
  std::vector<WheelCollider*> wheels;
  bool shapeDirty = true;
  bool massDirty = true;
  bool inBullet = false;
  Vector3 position{0, 0, 0};   // the object's pose as last written or read
  Quaternion rotation{1, 0, 0, 0};
  Vector3 com{0, 0, 0};        // centre of mass in the body frame (rotated, unscaled)
  Vector3 inertia{1, 1, 1};
  Vector3 velocityBefore{0, 0, 0};
  std::optional<Vector3> movePosition;
  std::optional<Quaternion> moveRotation;
  int layer = 0;

  // The body's world transform as Bullet holds it (origin at the centre of mass).
  btTransform RigidTransform() const { return ToBt(position + rotation * com, rotation); }
};

struct JointState {
  Joint* joint = nullptr;
  PhysicsWorld* world = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyState* a = nullptr;
  BodyState* b = nullptr;
  bool dirty = true;
};

// One tracked pair of colliders and its contacts in the step.
struct ContactRecord {
  btVector3 pointOnA, pointOnB, normalOnB;
  float distance;
  float impulse;
};
struct Pair {
  std::uint64_t key = 0;
  ColliderState* a = nullptr;
  ColliderState* b = nullptr;
  bool trigger = false;
  std::vector<ContactRecord> contacts;
};

// Pair key to pair index, open addressing: the step rebuilds it every time, so it
// must not allocate per entry. Key 0 marks a free slot (collider serials start at 1).
class PairIndex {
public:
  static constexpr std::size_t kNone = ~std::size_t{0};
  void Clear() {
    if (count_ == 0) return;
    std::fill(keys_.begin(), keys_.end(), 0);
    count_ = 0;
  }
  std::size_t Find(std::uint64_t key) const {
    if (keys_.empty()) return kNone;
    for (std::size_t i = Slot(key);; i = (i + 1) & (keys_.size() - 1)) {
      if (keys_[i] == key) return values_[i];
      if (keys_[i] == 0) return kNone;
    }
  }
  // The index stored for key, inserting `value` when the key is new; `added` tells which.
  std::size_t Insert(std::uint64_t key, std::size_t value, bool& added) {
    if ((count_ + 1) * 2 > keys_.size()) Grow();
    for (std::size_t i = Slot(key);; i = (i + 1) & (keys_.size() - 1)) {
      if (keys_[i] == key) {
        added = false;
        return values_[i];
      }
      if (keys_[i] == 0) {
        keys_[i] = key;
        values_[i] = value;
        ++count_;
        added = true;
        return value;
      }
    }
  }

private:
  std::size_t Slot(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (keys_.size() - 1);
  }
  void Grow() {
    std::vector<std::uint64_t> keys = std::move(keys_);
    std::vector<std::size_t> values = std::move(values_);
    keys_.assign(std::max<std::size_t>(64, keys.size() * 2), 0);
    values_.assign(keys_.size(), 0);
    count_ = 0;
    bool added;
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i]) Insert(keys[i], values[i], added);
  }
  std::vector<std::uint64_t> keys_;
  std::vector<std::size_t> values_;
  std::size_t count_ = 0;
};

class FilterCallback : public btOverlapFilterCallback {
public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct WorldImpl {
  WorldImpl();
  ~WorldImpl();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  FilterCallback filter;

  std::uint32_t collideMask[32] = {};
  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  std::uint32_t ignoreRaycastLayer = 2;

  std::uint32_t nextSerial = 1;
  std::vector<ColliderState*> colliders;  // live states
  std::vector<BodyState*> bodies;
  std::vector<JointState*> joints;
  std::vector<std::unique_ptr<ColliderState>> ownedColliders;
  std::vector<std::unique_ptr<BodyState>> ownedBodies;
  std::vector<std::unique_ptr<JointState>> ownedJoints;
  std::unordered_map<const Mesh*, std::weak_ptr<MeshData>> meshes;

  bool structureDirty = true;
  std::uint64_t seenStamp = ~0ull;
  bool inStep = false;
  bool callbacksDue = false;  // a step ran whose callbacks are not delivered yet
  bool delivering = false;  // callbacks hold state pointers: nothing is freed meanwhile
  double stepDt = 0.02;

  // Pair tracking: the pairs of the previous step and of this one.
  std::vector<Pair> previous, current;
  std::size_t previousCount = 0, currentCount = 0;
  PairIndex previousIndex, currentIndex;
  // The collision handed to collision callbacks, refilled for each report so that
  // its contact list keeps its storage from step to step.
  Collision report;
  PhysicsListeners listeners{false};

  // --- helpers
  std::uint32_t FilterGroup(int layer) const { return 1u << layer; }
  std::uint32_t FilterMask(int layer) const { return collideMask[layer]; }
  // The collider a Bullet object and a child (or triangle) index stand for.
  ColliderState* ColliderOf(const btCollisionObject* object, int index) const;
  ColliderState* ColliderOfQuery(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) const;
  void WakeTouching(btCollisionObject* object);
  std::shared_ptr<MeshData> MeshFor(const Mesh& mesh);
  bool BuildShape(ColliderState& s);
  void ReadPose(ColliderState& s);
  void AddOwnObject(ColliderState& s);
  void RemoveFromBullet(ColliderState& s);
  // Rebuilds an own object's shape in place (its pairs are kept); false when no shape can be made.
  bool ReplaceShape(ColliderState& s);
  // Moves an own object to its collider's current pose.
  void MoveOwnObject(ColliderState& s);
  static void ApplyConstraints(btRigidBody& rb, RigidbodyConstraints c);
  void RebuildBody(BodyState& b);
  void ComputeMass(BodyState& b);
  void RemoveBodyFromBullet(BodyState& b);
  void ReaddBody(BodyState& b);
  void ApplyMaterial(btCollisionObject& object, const PhysicMaterial* material);
  void BuildJoint(JointState& j);
  void DestroyJoint(JointState& j);
  void JointsOfBodyDirty(BodyState& b);
  void DropPairsOf(std::uint32_t serial);
  void PurgeDead();
};

}  // namespace engine::physics_detail
