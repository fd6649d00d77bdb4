/*
 * Turns engine collision and trigger-volume callbacks into InteractionData records and passes them
 * to ThudraManagerInstance. A callback is admitted first, then wraps its contacts for
 * processCollision, which picks them by mode; processCollisionContact finds both sides, their
 * velocities and tags, and the virtual buildInteractionData makes the record. The simple triggers
 * and the custom-surface path leave that chain and build one record directly. The call counter and
 * the composition buffer belong to the manager and are shared between triggers, so admission comes
 * before any record work and buffer entries must not be held across a build.
 */
#include "game/collision/thudra_triggers.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics2d/collider_2d.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "game/collision/thudra_manager.h"

namespace game {

using engine::Vector3;

namespace {
// An unset sound makes this a no-op, so callers pass their field without testing it.
void ReportNoise(const engine::Ref<IHearableSound>& sound) {
  if (IHearableSound* s = sound.Get()) s->TryInvoke();
}
}  // namespace

// ---------------------------------------------------------------- admission and lookups

bool ThudraTriggerBase::PassesLimit() const {
  // The trigger's own switch beats priority: a disabled high-priority trigger is still refused. A
  // high-priority trigger skips the limit test, but its admitted calls are counted like the
  // others.
  if (!_enabled) return false;
  return _highPriority || !ThudraManagerInstance::HasReachedPhysicsInteractionsLimit();
}

// Separate from PassesLimit so that a trigger can run tests of its own in between and refuse a
// call without counting it, as the 3D OnTriggerEnter does.
void ThudraTriggerBase::CountCall() { ThudraManagerInstance::IncrementPhysicsInteractionsLimit(); }

bool ThudraTriggerBase::Admit() {
  if (!PassesLimit()) return false;
  CountCall();
  return true;
}

// hasMainTarget is kept by Awake and SetMainTarget, but the reference is read again here: if the
// flag is set and the reference yields null, the parent search still runs. The result is null when
// that finds nothing or the object is null.
IThudraObject* ThudraTriggerBase::getThudraObject(engine::GameObject* object) const {
  if (hasMainTarget)
    if (ThudraObjectBase* target = _target.Get()) return target;
  return object ? object->GetComponentInParent<IThudraObject>() : nullptr;
}

// ---------------------------------------------------------------- contacts

void ThudraTriggerBase::processCollision(const IThudraCollisionWrapper& collision) {
  // Also protects GetContact(0) and the division by count below.
  int count = collision.ContactCount();
  if (count <= 0) return;
  switch (_contactMode) {
    case ThudraTriggerContactMode::Single: processCollisionContact(collision.GetContact(0)); break;
    // Only point and normal are averaged; objects and physics material id stay those of contact 0.
    // Contacts at x = 1 and x = 3 with normals (0,1,0) and (1,0,0) give one contact at x = 2 with
    // a normal of about (0.71, 0.71, 0).
    case ThudraTriggerContactMode::SingleAverage: {
      ThudraContactPoint average = collision.GetContact(0);
      Vector3 points(0), normals(0);
      for (int i = 0; i < count; ++i) {
        ThudraContactPoint c = i == 0 ? average : collision.GetContact(i);
        points += c.Point;
        normals += c.Normal;
      }
      average.Point = points / static_cast<float>(count);
      // The sum is not divided by count, because normalizing discards its length anyway.
      average.Normal = engine::math::Normalize(normals);
      processCollisionContact(average);
      break;
    }
    // Each contact is processed separately, so one admitted and counted call can produce several
    // records.
    case ThudraTriggerContactMode::Multiple:
      for (int i = 0; i < count; ++i) processCollisionContact(collision.GetContact(i));
      break;
  }
}

void ThudraTriggerBase::processCollisionContact(const ThudraContactPoint& contact) {
  IThudraObject* target = getThudraObject(contact.ThisObject);
  // A record needs a target on the trigger's own side, so the contact is dropped with an error. A
  // missing object on the other side is accepted below.
  if (!target) {
    engine::Log::Error("Thudra trigger {0}: no physics object (IThudraObject) was found on it", gameObject().Name());
    return;
  }
  IThudraObject* other = contact.OtherObject ? contact.OtherObject->GetComponentInParent<IThudraObject>() : nullptr;
  // Splitting needs a physics object on the other side; without one the contact takes the
  // single-record path below even when composition is switched on.
  if (other && _useMaterialComposition) {
    std::span<ThudraMaterialComposition> buffer = ThudraManagerInstance::MaterialCompositionBuffer();
    int n = other->GetMaterialCompositionNonAlloc(contact.Point, buffer);
    // Both velocities hold for the whole contact, so they are read once and reused for each entry.
    VelocityData own = target->GetVelocityDataAtPoint(contact.Point);
    VelocityData theirs = other->GetVelocityDataAtPoint(contact.Point);
    for (int i = 0; i < n; ++i) {
      // The entry is copied: building a record may reuse the shared buffer.
      ThudraMaterialComposition entry = buffer[static_cast<std::size_t>(i)];
      // Entries without a positive share make no record: shares of 0.75, 0.25 and 0 give two
      // records, valued 0.75 and 0.25.
      if (entry.CompositionValue <= 0) continue;
      std::optional<ThudraTagMask> tags;
      // An entry without a material still makes a record, with no tags; the physics material
      // mapping is not consulted on this path.
      if (entry.Material) tags = entry.Material->MaterialTagsMask();
      buildInteractionData(*target, contact, own, theirs, tags, entry.CompositionValue);
    }
    return;
  }
  // Without a physics object on the other side, a default VelocityData stands in for its motion.
  VelocityData theirs = other ? other->GetVelocityDataAtPoint(contact.Point) : VelocityData{};
  VelocityData own = target->GetVelocityDataAtPoint(contact.Point);
  // The last argument is the pointer converted to bool, so otherExists is true exactly when other
  // is set.
  std::optional<ThudraTagMask> tags = getOtherObjectTagMask(other, contact.Point, contact.OtherPhysicsMaterialID, other);
  buildInteractionData(*target, contact, own, theirs, tags, 1);
}

std::optional<ThudraTagMask> ThudraTriggerBase::getOtherObjectTagMask(IThudraObject* other, const Vector3& point,
                                                                      std::int32_t otherPhysicsMaterialId,
                                                                      bool otherExists) const {
  // An object that has no material at this point falls through to the mapping, just like a missing
  // object.
  if (otherExists && other)
    if (IThudraMaterial* material = other->GetPrimaryMaterial(point)) return material->MaterialTagsMask();
  ThudraMaterialBase* mapped = nullptr;
  if (ThudraManagerInstance::UseMaterialMapping() &&
      ThudraManagerInstance::TryGetThudraMaterialFromMapping(otherPhysicsMaterialId, mapped) && mapped)
    return mapped->MaterialTagsMask();
  // No tags is a different result from a mask of value 0, so callers can tell an unknown surface
  // from an untagged one.
  return std::nullopt;
}

// Does nothing by default: a trigger that uses processCollision needs an override, or its contacts
// end here without a record.
void ThudraTriggerBase::buildInteractionData(IThudraObject&, const ThudraContactPoint&, const VelocityData&,
                                             const VelocityData&, const std::optional<ThudraTagMask>&, float) {}

void ThudraTriggerBase::invokeTriggeredEvent(const InteractionData& record, IThudraObject& target) {
  // The copy is made only when someone listens, and it keeps listeners from changing the record
  // that goes on to the manager.
  if (!OnTriggered.Empty()) OnTriggered.Raise(record.Clone(), &target);
}

InteractionData ThudraTriggerBase::Record(std::int32_t type, const Vector3& velocity, const ThudraContactPoint& contact,
                                          const std::optional<ThudraTagMask>& tagMask, float compositionValue) {
  InteractionData record;
  record.InteractionType = type;
  record.Velocity = velocity;
  record.Point = contact.Point;
  record.Normal = contact.Normal;
  record.TagMask = tagMask;
  record.CompositionValue = compositionValue;
  record.ThisObject = contact.ThisObject;
  record.OtherObject = contact.OtherObject;
  return record;
}

bool ThudraTriggerBase::HitsCustomSurface(const engine::Collision& collision) {
  engine::Transform* hit = collision.transform();
  // A collision without a transform counts as an ordinary one.
  return hit && hit->gameObject().CompareTag("CustomSurface");
}

bool ThudraTriggerBase::BelowLowSpeedGate(const ThudraContactPoint& contact, const VelocityData& own) {
  // Both conditions must hold: 0.05 m/s against id 0 is dropped, while 0.05 m/s against a real
  // material or 0.2 m/s against id 0 passes. Only linear velocity is measured, so a body spinning
  // in place counts as slow.
  return contact.OtherPhysicsMaterialID == 0 && engine::math::Magnitude(own.LinearVelocity) <= 0.1f;
}

// A null collider fails both casts and gives 0, the same value that BelowLowSpeedGate reads as no
// material.
std::int32_t ThudraTriggerBase::getPhysicsMaterialID(const engine::Component* collider) {
  if (auto* c3 = dynamic_cast<const engine::Collider*>(collider))
    return c3->SharedMaterial() ? c3->SharedMaterial()->GetInstanceID() : 0;
  if (auto* c2 = dynamic_cast<const engine::Collider2D*>(collider))
    return c2->SharedMaterial() ? c2->SharedMaterial()->GetInstanceID() : 0;
  return 0;
}

void ThudraTriggerBase::processSimpleCollision() {
  // Reads MainTarget directly, without the parent search of getThudraObject, so the target must be
  // assigned.
  ThudraObjectBase* target = MainTarget();
  if (!target) return;
  ThudraContactPoint at;
  at.Point = transform().Position();
  // The velocity is the target's own, not relative to the other side, and no low-speed gate
  // applies.
  InteractionData record =
      Record(InteractionData::InteractionTypeCollision, target->GetVelocityDataAtPoint(at.Point).TotalPointVelocity(),
             at, std::nullopt, 1);
  ThudraManagerInstance::ProcessInteraction(record, target);
}

bool ThudraCollisionTriggerWithCooldownBase::AdmitAfterCooldown() {
  float now = static_cast<float>(engine::Time::TimeSinceStart());
  if (!TriggerEnabled()) return false;
  // With a cooldown of 2 and a last admission at 10 s, a call at 11.5 s is refused and one at 12 s
  // may pass. Refused calls do not extend the wait.
  if (now - lastCollisionTime < cooldown) return false;
  if (!PassesLimit()) return false;
  // Written only after the limit test, so a call turned away by the limit leaves the cooldown as
  // it was.
  lastCollisionTime = now;
  CountCall();
  return true;
}

void ThudraTriggerBase::processCollisionOrCustomSurface(const engine::Collision& collision,
                                                        ICustomSurfaceTags* surfaceManager) {
  if (!HitsCustomSurface(collision)) {
    processCollision(ThudraCollisionWrapper(collision));
    return;
  }
  if (collision.ContactCount() == 0) return;
  ThudraContactPoint contact0(collision.GetContact(0));
  IThudraObject* target = getThudraObject(contact0.ThisObject);
  // There is no fallback to the ordinary path: a custom surface without its table or target
  // produces no record.
  if (!surfaceManager || !target) {
    engine::Log::Error("Thudra trigger {0}: a contact with a \"CustomSurface\" object needs {1}; the contact is skipped",
                       gameObject().Name(), surfaceManager ? "a physics object for its own collider" : "a _surfaceManager");
    return;
  }
  GetCustomSurface(*target, contact0, surfaceManager->GetThudraTagMask(collision));
}

void ThudraTriggerBase::GetCustomSurface(IThudraObject&, const ThudraContactPoint&, const ThudraTagMask&) {}

// ---------------------------------------------------------------- collision records

void ThudraCollisionTriggerBase::buildInteractionData(IThudraObject& target, const ThudraContactPoint& contact,
                                                      const VelocityData& own, const VelocityData& other,
                                                      const std::optional<ThudraTagMask>& tagMask,
                                                      float compositionValue) {
  // Tested before anything else, so a gated contact reaches neither the listeners nor the manager.
  if (BelowLowSpeedGate(contact, own)) return;
  // The velocity is relative: own (3,0,0) against other (-1,0,0) gives (4,0,0), and two bodies
  // moving alike give zero.
  InteractionData record = Record(InteractionData::InteractionTypeCollision,
                                  own.TotalPointVelocity() - other.TotalPointVelocity(), contact, tagMask,
                                  compositionValue);
  invokeTriggeredEvent(record, target);
  ThudraManagerInstance::ProcessInteraction(record, &target);
}

void ThudraCollisionTrigger3D::SetSurfaceManager(ICustomSurfaceTags* table) { _surfaceManager = table; }
void ThudraCollisionTrigger3D::SetHearableSound(IHearableSound* sound) { _hearableSound = sound; }

void ThudraCollisionTrigger3D::OnCollisionEnter(const engine::Collision& collision) {
  if (!Admit()) return;
  // Every admitted collision is heard, whether or not it makes an effect.
  ReportNoise(_hearableSound);
  processCollisionOrCustomSurface(collision, _surfaceManager.Get());
}

// Bypasses buildInteractionData, so the low-speed gate, the contact mode and the composition split
// play no part here.
void ThudraCollisionTrigger3D::GetCustomSurface(IThudraObject& target, const ThudraContactPoint& c0,
                                                const ThudraTagMask& tags) {
  InteractionData record = Record(InteractionData::InteractionTypeCollision,
                                  target.GetVelocityDataAtPoint(c0.Point).LinearVelocity, c0, tags, 1);
  ThudraManagerInstance::ProcessInteraction(record, &target);
}

// Objects tagged "CustomSurface" get no special handling here; their contacts go through the
// contact mode like the rest.
void ThudraCollisionTriggerWithCooldown3D::OnCollisionEnter(const engine::Collision& collision) {
  if (AdmitAfterCooldown()) processCollision(ThudraCollisionWrapper(collision));
}

void ThudraCollisionTrigger2D::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (Admit()) processCollision(ThudraCollisionWrapper(collision));
}

void ThudraCollisionTriggerWithCooldown2D::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (AdmitAfterCooldown()) processCollision(ThudraCollisionWrapper(collision));
}

void ThudraSimpleCollisionTrigger3D::OnCollisionEnter(const engine::Collision&) {
  if (Admit()) processSimpleCollision();
}

void ThudraSimpleCollisionTrigger2D::OnCollisionEnter2D(const engine::Collision2D&) {
  if (Admit()) processSimpleCollision();
}

namespace {
// The trigger's position stands in for a contact point, and the normal keeps its default. The
// material id is filled in because the tag mapping and the low-speed gate both read it.
ThudraContactPoint TriggerVolumeContact(engine::Component& trigger, engine::Component& other, PhysicsType type) {
  ThudraContactPoint contact;
  contact.Point = trigger.transform().Position();
  contact.ThisObject = &trigger.gameObject();
  contact.OtherObject = &other.gameObject();
  contact.PhysicsType = type;
  contact.OtherPhysicsMaterialID = ThudraTriggerBase::getPhysicsMaterialID(&other);
  return contact;
}
}  // namespace

ThudraContactPoint TriggerVolumeContact(engine::Component& trigger, engine::Collider& other) {
  return TriggerVolumeContact(trigger, other, PhysicsType::Physics3D);
}

ThudraContactPoint TriggerVolumeContact(engine::Component& trigger, engine::Collider2D& other) {
  return TriggerVolumeContact(trigger, other, PhysicsType::Physics2D);
}

void ThudraTriggerEnter3D::SetHearableSound(IHearableSound* sound) { _hearableSound = sound; }

void ThudraTriggerEnter3D::OnTriggerEnter(engine::Collider& other) {
  // A non-trigger collider is refused before counting, so it uses none of the limit. A trigger
  // volume without a material is counted, then dropped before the noise.
  if (!PassesLimit() || !other.IsTrigger()) return;
  CountCall();
  if (!other.SharedMaterial()) return;
  ThudraContactPoint contact = TriggerVolumeContact(*this, other);
  ReportNoise(_hearableSound);
  processCollision(ThudraCollisionSingleContactWrapper(contact, PhysicsType::Physics3D));
}

void ThudraTriggerEnter2D::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!Admit()) return;
  processCollision(ThudraCollisionSingleContactWrapper(TriggerVolumeContact(*this, other), PhysicsType::Physics2D));
}

}  // namespace game
