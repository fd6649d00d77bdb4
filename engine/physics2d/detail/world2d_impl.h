#pragma once
// The 2D world's inner state over Box2D. Only the 2D physics module's own
// sources include this header.
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/physics2d/collider_2d.h"
#include "engine/physics2d/physics2d_types.h"
#include "engine/scene/physics_listeners.h"

namespace engine {
class Rigidbody2D;
class Physics2DWorld;
}  // namespace engine

namespace engine::physics2d_detail {

inline b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

struct Body2DState;

struct Collider2DState {
  Collider2D* collider = nullptr;
  Physics2DWorld* world = nullptr;
  std::uint32_t serial = 0;    // stable identity for pair keys
  Body2DState* body = nullptr; // the owner body, null when static
  b2Body* staticBody = nullptr;  // a static collider's own body
  b2Fixture* fixture = nullptr;
  bool dead = false;   // removed; freed after the step's callbacks that may still name it
  bool dirty = true;   // the fixture must be (re)made
  bool listens = true; // a component of its object or its body's object may take 2D callbacks
  int layer = 0;
  // The transform as last synced.
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
  // A body's collider on another object: its pose in the body's frame when built.
  Vector2 localPosition{0, 0};
  float localAngle = 0;  // radians
};

struct Body2DState {
  Rigidbody2D* body = nullptr;
  Physics2DWorld* world = nullptr;
  b2Body* b2 = nullptr;
  bool dead = false;
  std::vector<Collider2DState*> colliders;
  // The object's pose as last written or read, and Box2D's angle for it.
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  float angle = 0;  // radians
};

// One tracked pair of colliders and where its contacts are in the step's list.
struct Pair2D {
  std::uint64_t key = 0;
  Collider2DState* a = nullptr;
  Collider2DState* b = nullptr;
  bool trigger = false;
  std::uint32_t firstContact = 0, contactCount = 0;
  b2Vec2 normal{0, 0};  // from a toward b
};
struct Contact2DRecord {
  b2Vec2 point;
  float separation;
};

class ContactFilter2D : public b2ContactFilter {
public:
  explicit ContactFilter2D(const std::uint32_t* collideMask) : collideMask_(collideMask) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
  const std::uint32_t* collideMask_;
};

struct World2DImpl {
  World2DImpl();
  ~World2DImpl();

  std::uint32_t collideMask[32] = {};
  ContactFilter2D filter{collideMask};
  b2World world{b2Vec2(0, -9.81f)};
  std::uint32_t ignoreRaycastLayer = 2;

  std::uint32_t nextSerial = 1;
  std::vector<Collider2DState*> colliders;  // live states
  std::vector<Body2DState*> bodies;
  std::vector<std::unique_ptr<Collider2DState>> ownedColliders;
  std::vector<std::unique_ptr<Body2DState>> ownedBodies;

  bool structureDirty = true;
  std::uint64_t seenStamp = ~0ull;
  bool callbacksDue = false;
  bool delivering = false;  // callbacks hold state pointers: nothing is freed meanwhile

  PhysicsListeners listeners{true};

  // Pair tracking: this step's pairs (sorted by key once gathered) and the previous step's.
  std::vector<Pair2D> previous, current;
  std::vector<Contact2DRecord> contacts;
  // The collision handed to collision callbacks, refilled for each report.
  Collision2D report;

  bool LayersCollide(int a, int b) const {
    return a >= 0 && a < 32 && b >= 0 && b < 32 && ((collideMask[a] >> b) & 1u);
  }
  static Collider2DState* StateOf(b2Fixture* f) {
    return reinterpret_cast<Collider2DState*>(f->GetUserData().pointer);
  }
  // (Re)makes a collider's fixture on its owner body (or its own static body).
  void BuildFixture(Collider2DState& s);
  void DestroyFixture(Collider2DState& s);
  void BuildBody(Body2DState& b);
  void ReadPose(Collider2DState& s);
  void DropPairsOf(std::uint32_t serial);
  void GatherPairs();
  void Deliver();
  void PurgeDead();
};

}  // namespace engine::physics2d_detail
