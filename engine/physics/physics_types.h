#pragma once
// Value types of the physics module: force modes, body constraints, query
// options, ray hits, contact points and collisions.
#include <cstdint>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// How AddForce and friends change a body: Force and Acceleration act over the
// next fixed step (Force divides by the mass); Impulse and VelocityChange change
// the velocity at once (Impulse divides by the mass).
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };
ENGINE_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };
ENGINE_ENUM(CollisionDetectionMode, Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative)

// Freezes on world axes. They hold against forces, contacts and velocities
// written directly.
enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
ENGINE_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
            FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll)
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flags)) != 0;
}

// Whether a query reports trigger colliders. UseGlobal follows Physics::QueriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };
ENGINE_ENUM(QueryTriggerInteraction, UseGlobal, Ignore, Collide)

// A query's hit. On mesh colliders triangleIndex names the triangle in the
// mesh's joined triangle list and textureCoord is interpolated at the point;
// elsewhere triangleIndex is -1.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  int triangleIndex = -1;
  Vector2 textureCoord{0, 0};

  // The body the collider belongs to, or null.
  Rigidbody* rigidbody() const;
  // The body's transform when there is a body, else the collider's.
  Transform* transform() const;
};

// One point of a contact, seen from one side: the point lies on the other
// collider's surface and the normal points out of it toward this side.
struct ContactPoint {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  float separation = 0;
};

// A collision as one side sees it. relativeVelocity is the other side's
// velocity minus this side's, taken before the step's solve; impulse is the
// total impulse the solver applied to this side in the step.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, or null
  Vector3 relativeVelocity{0, 0, 0};
  Vector3 impulse{0, 0, 0};
  std::vector<ContactPoint> contacts;  // empty on exit

  int ContactCount() const { return static_cast<int>(contacts.size()); }
  // Throws std::out_of_range for a bad index.
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
  // The other collider's object.
  GameObject* gameObject() const;
  // The other body's transform when it has one, else the other collider's.
  Transform* transform() const;
};

}  // namespace engine
