/*
 * Turns a ray hit, 3D or 2D, into an interaction record and hands it to the manager within the
 * same call. The public overloads reduce the hit to one common form and differ in how the record
 * starts (built from the arguments or supplied by the caller) and in whether HitReacts or
 * SourceReacts takes it on. Both of these complete the record from the hit first, because the
 * composition and material lookups need its point. Records travel by value, so the caller's own
 * record stays unchanged.
 */
#include "game/collision/thudra_raycast_trigger.h"

#include <optional>

#include "engine/physics/collider.h"
#include "engine/physics2d/collider_2d.h"
#include "engine/scene/game_object.h"
#include "game/collision/thudra_manager.h"
#include "game/collision/thudra_objects.h"
#include "game/collision/thudra_triggers.h"

namespace game {

using engine::Vector3;

namespace {

// What the forms need of a 3D or a 2D hit.
struct Hit {
  engine::Component* collider = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
};

Hit Of(const engine::RaycastHit& hit) { return {hit.collider, hit.point, hit.normal}; }
// A 2D hit gets z = 0, so a point (3, 4) becomes (3, 4, 0) and the rest of the code needs no 2D
// case.
Hit Of(const engine::RaycastHit2D& hit) {
  return {hit.collider, {hit.point.x, hit.point.y, 0}, {hit.normal.x, hit.normal.y, 0}};
}

// Completes the record with the hit; gives the hit's physics object and the
// material its physic material maps to (when the mapping is on).
struct Completed {
  IThudraObject* other = nullptr;
  ThudraMaterialBase* mapped = nullptr;
  bool hasMapping = false;
};

// Overwrites the other object, point, normal and composition value, even in a record the caller
// filled in. Type, velocity, this-object and tag mask stay as they came. A hit without a collider
// gives a null object and no physics object.
Completed Complete(InteractionData& record, const Hit& hit) {
  engine::GameObject* object = hit.collider ? &hit.collider->gameObject() : nullptr;
  record.OtherObject = object;
  record.Point = hit.point;
  record.Normal = hit.normal;
  record.CompositionValue = 1;
  Completed c;
  // The physics object may sit on a parent of the collider's object, as with a body made of
  // several child colliders, so the search goes up the hierarchy.
  c.other = object ? object->GetComponentInParent<IThudraObject>() : nullptr;
  if (ThudraManagerInstance::UseMaterialMapping()) {
    // Id 0 counts as having no physic material and skips the lookup. Read `mapped` only together
    // with `hasMapping`, and check it for null as well.
    std::int32_t id = ThudraTriggerBase::getPhysicsMaterialID(hit.collider);
    c.hasMapping = id != 0 && ThudraManagerInstance::TryGetThudraMaterialFromMapping(id, c.mapped);
  }
  return c;
}

// Calls `each(copy, material)` for every composition entry above 0 of the hit
// object at the record's point, the copy carrying the entry's value.
template <class F>
void ForComposition(const InteractionData& record, IThudraObject& other, F&& each) {
  // The span belongs to the manager, and only its first n entries are valid for this call. Entries
  // of 0.7, 0 and 0.3 lead to two calls, with the values 0.7 and 0.3.
  std::span<ThudraMaterialComposition> buffer = ThudraManagerInstance::MaterialCompositionBuffer();
  int n = other.GetMaterialCompositionNonAlloc(record.Point, buffer);
  for (int i = 0; i < n; ++i) {
    ThudraMaterialComposition entry = buffer[static_cast<std::size_t>(i)];
    if (entry.CompositionValue <= 0) continue;
    // Each entry gets its own clone, so a callback that changes the tag mask cannot affect the
    // next entry's record.
    InteractionData copy = record.Clone();
    copy.CompositionValue = entry.CompositionValue;
    each(copy, entry.Material);
  }
}

// The hit object's material reacts to the record's tags.
void HitReacts(InteractionData record, const Hit& hit, bool useMaterialComposition) {
  Completed c = Complete(record, hit);
  // Once the hit object takes the composition branch, the result is final: if it reports no entry
  // above 0, nothing is sent and the physic material mapping is not tried.
  if (c.other && useMaterialComposition) {
    ForComposition(record, *c.other, [&](const InteractionData& copy, IThudraMaterial* material) {
      ThudraManagerInstance::ProcessInteraction(copy, material, c.other);
    });
  } else if (c.other) {
    ThudraManagerInstance::ProcessInteraction(record, c.other);
  } else if (c.hasMapping && c.mapped) {
    ThudraManagerInstance::ProcessInteraction(record, c.mapped, nullptr);
  }
}

// The source's material reacts to the hit object's tags.
void SourceReacts(InteractionData record, const Hit& hit, IThudraObject& source, bool useMaterialComposition) {
  Completed c = Complete(record, hit);
  if (c.other && useMaterialComposition) {
    ForComposition(record, *c.other, [&](InteractionData& copy, IThudraMaterial* material) {
      // The entry's material supplies the tags the source reacts to; an entry without a material
      // keeps the tags the record came with.
      if (material) copy.TagMask = material->MaterialTagsMask();
      ThudraManagerInstance::ProcessInteraction(copy, &source);
    });
    // The split replaces the single record below, so going on would make the source react once
    // more for the same hit.
    return;
  }
  // Without a physics object and with the mapping off, nothing could supply the hit's tags, so the
  // source does not react.
  if (!c.other && !ThudraManagerInstance::UseMaterialMapping()) return;
  // The primary material at the hit point comes first. The mapped one fills in when there is no
  // physics object and also when the object has no primary material there, unlike in HitReacts. If
  // neither exists, the record keeps its tag mask.
  IThudraMaterial* tags = c.other ? c.other->GetPrimaryMaterial(record.Point) : nullptr;
  if (!tags && c.hasMapping) tags = c.mapped;
  if (tags) record.TagMask = tags->MaterialTagsMask();
  ThudraManagerInstance::ProcessInteraction(record, &source);
}

// Leaves the tag mask at its default: the tag-mask forms set it right after, while the source
// forms rely on SourceReacts to take it from the hit.
InteractionData FromCaller(std::int32_t type, const Vector3& velocity, engine::GameObject* thisObject) {
  InteractionData record;
  record.InteractionType = type;
  record.Velocity = velocity;
  record.ThisObject = thisObject;
  return record;
}

}  // namespace

void ThudraRaycastTrigger::Trigger(const ThudraTagMask& tagMask, const engine::RaycastHit& hit, const Vector3& velocity,
                                   engine::GameObject* fromObject, std::int32_t interactionType,
                                   bool useMaterialComposition) {
  InteractionData record = FromCaller(interactionType, velocity, fromObject);
  record.TagMask = tagMask;
  HitReacts(record, Of(hit), useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger2D(const ThudraTagMask& tagMask, const engine::RaycastHit2D& hit,
                                     const Vector3& velocity, engine::GameObject* fromObject,
                                     std::int32_t interactionType, bool useMaterialComposition) {
  InteractionData record = FromCaller(interactionType, velocity, fromObject);
  record.TagMask = tagMask;
  HitReacts(record, Of(hit), useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger(IThudraObject& thudraObject, const engine::RaycastHit& hit, const Vector3& velocity,
                                   std::int32_t interactionType, bool useMaterialComposition) {
  SourceReacts(FromCaller(interactionType, velocity, &thudraObject.SceneObject()), Of(hit), thudraObject,
               useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger2D(IThudraObject& thudraObject, const engine::RaycastHit2D& hit,
                                     const Vector3& velocity, std::int32_t interactionType,
                                     bool useMaterialComposition) {
  SourceReacts(FromCaller(interactionType, velocity, &thudraObject.SceneObject()), Of(hit), thudraObject,
               useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger(InteractionData interactionData, const engine::RaycastHit& hit,
                                   bool useMaterialComposition) {
  HitReacts(std::move(interactionData), Of(hit), useMaterialComposition);
}

// The this-object stays whatever the caller's record says; it is not taken from `thudraObject`,
// which only decides whose material reacts.
void ThudraRaycastTrigger::Trigger(InteractionData interactionData, const engine::RaycastHit& hit,
                                   IThudraObject& thudraObject, bool useMaterialComposition) {
  SourceReacts(std::move(interactionData), Of(hit), thudraObject, useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger2D(InteractionData interactionData, const engine::RaycastHit2D& hit,
                                     bool useMaterialComposition) {
  HitReacts(std::move(interactionData), Of(hit), useMaterialComposition);
}

void ThudraRaycastTrigger::Trigger2D(InteractionData interactionData, const engine::RaycastHit2D& hit,
                                     IThudraObject& thudraObject, bool useMaterialComposition) {
  SourceReacts(std::move(interactionData), Of(hit), thudraObject, useMaterialComposition);
}

}  // namespace game
