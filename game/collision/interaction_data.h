#pragma once
// The values the collision package passes from hand to hand: the record of one
// interaction, engine-independent contact points and the collision wrappers that
// yield them, velocity pairs, float ranges, and the pure functions over them.
// All are small values copied on the stack; none allocates.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/collision/thudra_tags.h"

namespace engine {
struct Collision;
struct ContactPoint;
struct Collision2D;
struct ContactPoint2D;
}  // namespace engine

namespace game {

enum class PhysicsType { Physics3D = 0, Physics2D = 1, Unknown = 2 };
ENGINE_ENUM(PhysicsType, Physics3D, Physics2D, Unknown)

// One collision interaction: what touched what, where, how fast, and the tags of
// the other side (absent: the material's fallback mask applies).
struct InteractionData {
  static constexpr int InteractionTypeCollision = 0;
  static constexpr int InteractionTypeSlide = 1;
  static constexpr int InteractionTypeRoll = 2;
  static constexpr int InteractionTypeSimple = 3;

  std::int32_t InteractionType = InteractionTypeCollision;
  // For a collision: own point velocity minus the other side's.
  engine::Vector3 Velocity{0, 0, 0};
  engine::Vector3 Point{0, 0, 0};
  engine::Vector3 Normal{0, 0, 0};  // may be zero
  std::optional<ThudraTagMask> TagMask;
  float CompositionValue = 1;  // share of the other side's material at the point
  std::optional<std::int32_t> PriorityOverride;
  engine::Ref<engine::GameObject> ThisObject;
  engine::Ref<engine::GameObject> OtherObject;

  InteractionData Clone() const { return *this; }
  // "This >> Other : Collision : Point - (x, y, z) : Velocity - ... : Normal - ... : Tag Mask - 5 :
  // Composition Value - 1 : Priority - " (absent values print as empty text).
  std::string ToString() const;
};

// A contact point of either physics, seen from the side that got the callback.
struct ThudraContactPoint {
  engine::Vector3 Point{0, 0, 0};
  engine::Vector3 Normal{0, 0, 0};
  engine::GameObject* ThisObject = nullptr;   // object of this side's collider
  engine::GameObject* OtherObject = nullptr;  // object of the other side's collider
  game::PhysicsType PhysicsType = game::PhysicsType::Physics3D;
  std::int32_t ThisPhysicsMaterialID = 0;   // instance id of the collider's shared physic material; 0: none
  std::int32_t OtherPhysicsMaterialID = 0;

  ThudraContactPoint() = default;
  explicit ThudraContactPoint(const engine::ContactPoint& contact);
  // A 2D contact: z = 0; this side is the collider that got the callback.
  explicit ThudraContactPoint(const engine::ContactPoint2D& contact);
};

// A collision that yields contact points by index.
class IThudraCollisionWrapper {
public:
  virtual int ContactCount() const = 0;
  virtual game::PhysicsType GetPhysicsType() const = 0;
  virtual ThudraContactPoint GetContact(int index) const = 0;

protected:
  ~IThudraCollisionWrapper() = default;
};

// An engine collision, 3D or 2D; its contact count is taken when the wrapper is made.
class ThudraCollisionWrapper final : public IThudraCollisionWrapper {
public:
  explicit ThudraCollisionWrapper(const engine::Collision& collision);
  explicit ThudraCollisionWrapper(const engine::Collision2D& collision);
  int ContactCount() const override { return contactCount; }
  game::PhysicsType GetPhysicsType() const override { return physicsType; }
  // Throws std::out_of_range for an index the collision does not have.
  ThudraContactPoint GetContact(int index) const override;

private:
  int contactCount;
  game::PhysicsType physicsType;
  const engine::Collision* source3D = nullptr;
  const engine::Collision2D* source2D = nullptr;
};

// One contact point, answered for every index.
class ThudraCollisionSingleContactWrapper final : public IThudraCollisionWrapper {
public:
  ThudraCollisionSingleContactWrapper(const ThudraContactPoint& contact, game::PhysicsType type)
      : physicsType(type), contactPoint(contact) {}
  int ContactCount() const override { return 1; }
  game::PhysicsType GetPhysicsType() const override { return physicsType; }
  ThudraContactPoint GetContact(int) const override { return contactPoint; }

private:
  game::PhysicsType physicsType;
  ThudraContactPoint contactPoint;
};

struct VelocityData {
  engine::Vector3 LinearVelocity{0, 0, 0};
  engine::Vector3 TangentialVelocity{0, 0, 0};

  engine::Vector3 TotalPointVelocity() const { return LinearVelocity + TangentialVelocity; }
  std::string ToString() const;
};

// A float range for tuning values.
struct Range {
  float Min = 0;
  float Max = 0;

  Range() = default;
  Range(float min, float max) : Min(min), Max(max) {}
  // Uniform in [Min, Max], both ends included (the shared random source).
  float RandomInRange() const;
  // Uniform in [Min, Max + 1), truncated toward zero.
  int RandomInRangeInteger() const;
  bool IsInRange(float f) const { return Min <= f && f <= Max; }
  float Clamp(float f) const;
  float Lerp(float t) const { return Min + (Max - Min) * t; }
  // 1 when Min = v = Max; else 0 at or below Min, 1 at or above Max, linear between.
  float Normalize(float v) const;
  float NormalizeUnclamped(float v) const { return (v - Min) / (Max - Min); }
  float Distance() const { return Max - Min; }

  template <class V>
  void Fields(V& v) {
    v("Min", Min);
    v("Max", Max);
  }
};

struct ThudraDebugger {
  // "Collision", "Slide", "Roll", "Simple", or "Other".
  static const char* InteractionTypeToString(std::int32_t type);
  // Logs "[THUDRA] " and the record's text.
  static void LogInteraction(const InteractionData& record);
};

struct PhysicsUtilities {
  // angularVelocity × (point − centerOfRotation). The angular velocity is the
  // engine's, in radians per second, so the result is a point velocity in m/s,
  // comparable with the speed ranges of the interaction assets.
  static engine::Vector3 CalculateTangentialVelocity(const engine::Vector3& point, const engine::Vector3& angularVelocity,
                                                     const engine::Vector3& centerOfRotation);
};

class ThudraInteractionBase;

struct ThudraInteractionUtilities {
  // The record's speed, weighted by how much of it runs along the normal (a
  // collision) or across it (a slide or a roll); `collisionNormalInfluence` 0
  // gives the plain speed, as does a zero normal.
  static float GetCollisionIntensity(const InteractionData& record, float collisionNormalInfluence);
  // The continuous key of a record for the asking interaction asset (0 for a
  // collision, which is always allowed), and whether the manager can hold a
  // result for it: the key is live already or a slot is free.
  static bool GetKeyAndValidate(const InteractionData& record, const ThudraInteractionBase& interaction,
                                std::int64_t& key);
  // (k1 + k2)(k1 + k2 + 1) / 2 + k2. The sum, the product and the final addition
  // wrap in 64 bits; the halving truncates toward zero.
  static std::int64_t cantorPairing(std::int64_t k1, std::int64_t k2);
};

}  // namespace game
