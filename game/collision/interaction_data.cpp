/*
 * Converts 3D and 2D engine contacts into one contact record, and does the arithmetic that judges
 * an interaction: its intensity, its tangential velocity and the key of a continuous one. A
 * collision wrapper keeps only a pointer to the engine's collision and builds each contact on
 * request, so the collision must outlive the wrapper. Before a continuous interaction goes on, its
 * key is checked against the manager's active ones and their limit. Missing colliders, materials
 * and objects become null or id 0 instead of errors.
 */
#include "game/collision/interaction_data.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics2d/collider_2d.h"
#include "engine/physics2d/physics2d_types.h"
#include "game/collision/thudra_manager.h"
#include "game/collision/thudra_material.h"

namespace game {

using engine::Vector3;

namespace {
std::int32_t MaterialId(const engine::Collider* collider) {
  engine::PhysicMaterial* material = collider ? collider->SharedMaterial() : nullptr;
  return material ? material->GetInstanceID() : 0;
}
std::int32_t MaterialId(const engine::Collider2D* collider) {
  engine::PhysicsMaterial2D* material = collider ? collider->SharedMaterial() : nullptr;
  return material ? material->GetInstanceID() : 0;
}
// A reference that resolves to nothing counts as id 0, so a key can still be formed without one of
// the objects.
std::int32_t ObjectId(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* go = object.Get();
  return go ? go->GetInstanceID() : 0;
}
}  // namespace

std::string InteractionData::ToString() const {
  // An unset tag mask or priority prints as empty text, which keeps it distinct from a real value
  // of 0.
  return engine::Format(
      "{0} >> {1} : {2} : Point - {3} : Velocity - {4} : Normal - {5} : Tag Mask - {6} : Composition Value - {7} : "
      "Priority - {8}",
      ThisObject.Get(), OtherObject.Get(), ThudraDebugger::InteractionTypeToString(InteractionType), Point, Velocity,
      Normal, TagMask ? std::to_string(TagMask->Value()) : std::string(), CompositionValue,
      PriorityOverride ? std::to_string(*PriorityOverride) : std::string());
}

ThudraContactPoint::ThudraContactPoint(const engine::ContactPoint& contact)
    : Point(contact.point),
      Normal(contact.normal),
      ThisObject(contact.thisCollider ? &contact.thisCollider->gameObject() : nullptr),
      OtherObject(contact.otherCollider ? &contact.otherCollider->gameObject() : nullptr),
      PhysicsType(game::PhysicsType::Physics3D),
      ThisPhysicsMaterialID(MaterialId(contact.thisCollider)),
      OtherPhysicsMaterialID(MaterialId(contact.otherCollider)) {}

// The 2D point and normal are placed on the plane z = 0, so code that reads the record can treat
// both kinds of physics alike.
ThudraContactPoint::ThudraContactPoint(const engine::ContactPoint2D& contact)
    : Point(contact.point.x, contact.point.y, 0),
      Normal(contact.normal.x, contact.normal.y, 0),
      ThisObject(contact.thisCollider ? &contact.thisCollider->gameObject() : nullptr),
      OtherObject(contact.otherCollider ? &contact.otherCollider->gameObject() : nullptr),
      PhysicsType(game::PhysicsType::Physics2D),
      ThisPhysicsMaterialID(MaterialId(contact.thisCollider)),
      OtherPhysicsMaterialID(MaterialId(contact.otherCollider)) {}

ThudraCollisionWrapper::ThudraCollisionWrapper(const engine::Collision& collision)
    : contactCount(collision.ContactCount()), physicsType(game::PhysicsType::Physics3D), source3D(&collision) {}

ThudraCollisionWrapper::ThudraCollisionWrapper(const engine::Collision2D& collision)
    : contactCount(collision.ContactCount()), physicsType(game::PhysicsType::Physics2D), source2D(&collision) {}

// The physics type set by the constructor tells which source pointer is valid. The index is passed
// on unchecked, so callers keep it below contactCount.
ThudraContactPoint ThudraCollisionWrapper::GetContact(int index) const {
  if (physicsType == game::PhysicsType::Physics2D) return ThudraContactPoint(source2D->GetContact(index));
  return ThudraContactPoint(source3D->GetContact(index));
}

std::string VelocityData::ToString() const {
  return engine::Format("[Linear Velocity={0}] [TangentialVelocity={1}] [Total={2}]", LinearVelocity,
                        TangentialVelocity, TotalPointVelocity());
}

float Range::RandomInRange() const { return engine::Random::Range(Min, Max); }

int Range::RandomInRangeInteger() const {
  // Adding 1 makes Max itself reachable: for 1 to 3 the draw runs from 1 to just under 4, and
  // truncation gives 1, 2 or 3.
  double end = static_cast<double>(Max) + 1.0;
  double drawn = static_cast<double>(Min) + engine::Random::NextDouble() * (end - static_cast<double>(Min));
  // A draw just below the end may round up to it; the end itself is never drawn.
  if (drawn >= end) drawn = std::nextafter(end, static_cast<double>(Min));
  return static_cast<int>(std::trunc(drawn));
}

// std::clamp needs ordered bounds, so an upper bound below Min is raised to Min; a reversed range
// then gives Min.
float Range::Clamp(float f) const { return std::clamp(f, Min, std::max(Min, Max)); }

float Range::Normalize(float v) const {
  // Tested first because a zero-width range met exactly counts as full, where the next check would
  // give 0. The three checks together also keep a zero width out of the division. In a range of 2
  // to 6, the value 3 gives 0.25.
  if (Min == v && v == Max) return 1;
  if (v <= Min) return 0;
  if (v >= Max) return 1;
  return (v - Min) / (Max - Min);
}

const char* ThudraDebugger::InteractionTypeToString(std::int32_t type) {
  switch (type) {
    case InteractionData::InteractionTypeCollision: return "Collision";
    case InteractionData::InteractionTypeSlide: return "Slide";
    case InteractionData::InteractionTypeRoll: return "Roll";
    case InteractionData::InteractionTypeSimple: return "Simple";
    default: return "Other";
  }
}

void ThudraDebugger::LogInteraction(const InteractionData& record) { engine::Log::Info("[THUDRA] {0}", record.ToString()); }

Vector3 PhysicsUtilities::CalculateTangentialVelocity(const Vector3& point, const Vector3& angularVelocity,
                                                      const Vector3& centerOfRotation) {
  // The arm runs from the centre to the point: a spin of 2 about z with the point 3 along x gives
  // 6 along y.
  return engine::math::Cross(angularVelocity, point - centerOfRotation);
}

float ThudraInteractionUtilities::GetCollisionIntensity(const InteractionData& record, float collisionNormalInfluence) {
  float m = engine::math::Magnitude(record.Velocity);
  float f = 1;
  // Without a normal there is no angle to judge, so f stays 1 and the full speed counts.
  if (engine::math::SqrMagnitude(record.Normal) != 0) {
    // A zero speed gets a zero direction to avoid dividing by it; the result is 0 anyway, being
    // scaled by m.
    Vector3 d = m == 0 ? Vector3(0) : record.Velocity / m;
    float c = std::abs(engine::math::Dot(d, record.Normal));
    // A collision counts motion along the normal and the other types count the rest, so a head-on
    // hit and a pure slide both reach 1.
    f = record.InteractionType == InteractionData::InteractionTypeCollision ? c : 1 - c;
  }
  // Blends f toward 1 as the influence falls: 0 returns the plain speed and 1 applies f in full.
  // Speed 10, f 0.6 and influence 0.5 give 10 * (0.6 + 0.5 * 0.4) = 8.
  return m * (f + (1 - collisionNormalInfluence) * (1 - f));
}

bool ThudraInteractionUtilities::GetKeyAndValidate(const InteractionData& record, const ThudraInteractionBase& interaction,
                                                   std::int64_t& key) {
  key = 0;
  // Collisions are not tracked as continuous, so they pass with key 0 and skip the limit.
  if (record.InteractionType == InteractionData::InteractionTypeCollision) return true;
  std::int64_t tags = record.TagMask ? record.TagMask->Value() : 0;
  // Pairing depends on the order of its arguments, so this nesting must stay the same for a
  // running interaction to be found again.
  key = cantorPairing(interaction.GetInstanceID(),
                      cantorPairing(tags, cantorPairing(record.InteractionType,
                                                        cantorPairing(ObjectId(record.ThisObject),
                                                                      ObjectId(record.OtherObject)))));
  // An interaction already active may continue at the limit; only new keys are turned away.
  return ThudraManagerInstance::HasActiveContinuousInteractionWithKey(key) ||
         !ThudraManagerInstance::HasReachedContinuousInteractionLimit();
}

std::int64_t ThudraInteractionUtilities::cantorPairing(std::int64_t k1, std::int64_t k2) {
  // Nested pairings grow quickly, so sums and products are unsigned, where overflow wraps instead
  // of being undefined. For 1 and 2 the result is 3 * 4 / 2 + 2 = 8, and for 2 and 1 it is 7.
  std::uint64_t sum = static_cast<std::uint64_t>(k1) + static_cast<std::uint64_t>(k2);
  std::uint64_t product = sum * (sum + 1);
  std::int64_t half = static_cast<std::int64_t>(product) / 2;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(half) + static_cast<std::uint64_t>(k2));
}

}  // namespace game
