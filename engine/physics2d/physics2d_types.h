#pragma once
// Value types of the 2D physics module: contact points, collisions and ray hits.
// Everything lives in the XY plane; points and normals are 2D vectors.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

// One point of a 2D contact, seen from the side that gets the callback: the
// normal points from the other collider toward this one.
struct ContactPoint2D {
  Vector2 point{0, 0};
  Vector2 normal{0, 0};
  Collider2D* thisCollider = nullptr;   // the collider of the side that gets the callback
  Collider2D* otherCollider = nullptr;
  float separation = 0;
};

// A 2D collision as one side sees it.
struct Collision2D {
  Collider2D* collider = nullptr;     // the other collider
  Rigidbody2D* rigidbody = nullptr;   // the other collider's body, or null
  Collider2D* otherCollider = nullptr;  // this side's collider
  std::vector<ContactPoint2D> contacts;  // empty on exit

  int ContactCount() const { return static_cast<int>(contacts.size()); }
  // Throws std::out_of_range for a bad index.
  const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
  // The other collider's object.
  GameObject* gameObject() const;
  // The other body's transform when it has one, else the other collider's: the hit object.
  Transform* transform() const;
};

// The closest hit of a 2D ray.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point{0, 0};
  Vector2 normal{0, 0};
  float distance = 0;
  float fraction = 0;  // of the ray's length

  // The body the collider belongs to, or null.
  Rigidbody2D* rigidbody() const;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
