/*
 * Turns engine collision callbacks into interaction records along three paths, each of which asks
 * Admit first. The 2D and 3D overrides only wrap their collision, so both kinds run the same
 * base-class onCollision. The speculative path keeps contact points between calls: FixedUpdate
 * ages them, and onCollision refreshes or adds them. The velocity path needs the body wrapper that
 * Awake makes. The velocity and particle paths raise the trigger's event with a record, then hand
 * that record to ThudraManagerInstance.
 */
#include "game/collision/thudra_further_triggers.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/collision/thudra_manager.h"

namespace game {

using engine::Vector3;

// ---------------------------------------------------------------- speculative

void ThudraSpeculativeCollisionTriggerBase::FixedUpdate() {
  // The index moves on only when nothing was erased, since erasing shifts the next point into
  // place i. A point last seen in step 0 with lifetime 2 drops to 1 in step 1 and to 0 in step 2,
  // where contacts can still match it, and is erased in step 3.
  for (std::size_t i = 0; i < continousCollisionContacts.size();) {
    SpeculativeCollisionContact& known = continousCollisionContacts[i];
    if (known.Lifetime > 0) {
      --known.Lifetime;
      ++i;
    } else {
      continousCollisionContacts.erase(continousCollisionContacts.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void ThudraSpeculativeCollisionTriggerBase::onCollision(const IThudraCollisionWrapper& collision) {
  if (!Admit()) return;
  int processed = 0;
  for (int i = 0; i < collision.ContactCount(); ++i) {
    ThudraContactPoint contact = collision.GetContact(i);
    IThudraObject* object = getThudraObject(contact.ThisObject);
    if (!object) continue;
    Vector3 r = object->GetContactPointRelativePosition(contact.Point);
    // At the default threshold of 0.001, points 0.03 apart match (0.0009 squared) and points 0.04
    // apart do not (0.0016). Points added earlier in this same report are searched too, so close
    // neighbours count once.
    auto known = std::find_if(continousCollisionContacts.begin(), continousCollisionContacts.end(),
                              [&](const SpeculativeCollisionContact& c) {
                                return engine::math::SqrMagnitude(c.RelativeContactPoint - r) <
                                       _contactPointComparisonThreshold;
                              });
    if (known != continousCollisionContacts.end()) {
      // The stored position is not moved, so a contact that creeps along the object becomes a new
      // point once it is far enough from where it was first seen.
      known->Lifetime = _contactPointLifetime;
      continue;
    }
    // Storing comes before the limit test: with a limit of 2 and four new points, two are
    // processed and the other two stay silent for as long as they are known.
    continousCollisionContacts.push_back({_contactPointLifetime, r});
    if (processed < _maxCollisionsPerFrame) {
      processCollisionContact(contact);
      ++processed;
    }
  }
}

void ThudraSpeculativeCollisionTrigger3D::OnCollisionEnter(const engine::Collision& c) { onCollision(ThudraCollisionWrapper(c)); }
void ThudraSpeculativeCollisionTrigger3D::OnCollisionStay(const engine::Collision& c) { onCollision(ThudraCollisionWrapper(c)); }
void ThudraSpeculativeCollisionTrigger2D::OnCollisionEnter2D(const engine::Collision2D& c) {
  onCollision(ThudraCollisionWrapper(c));
}
void ThudraSpeculativeCollisionTrigger2D::OnCollisionStay2D(const engine::Collision2D& c) {
  onCollision(ThudraCollisionWrapper(c));
}

// ---------------------------------------------------------------- velocity change

void ThudraVelocityCollisionTriggerBase::Awake() {
  ThudraTriggerBase::Awake();
  rigidbodyWrapper.emplace(gameObject());
}

void ThudraVelocityCollisionTriggerBase::onCollision(const IThudraCollisionWrapper& collision) {
  if (!Admit()) return;
  // Without a body there is no change to measure; the wrapper said so when it was made.
  if (!rigidbodyWrapper || rigidbodyWrapper->PhysicsType == PhysicsType::Unknown) return;
  processCollision(collision);
}

void ThudraVelocityCollisionTriggerBase::buildInteractionData(IThudraObject& target, const ThudraContactPoint& contact,
                                                              const VelocityData& own, const VelocityData& other,
                                                              const std::optional<ThudraTagMask>& tagMask,
                                                              float compositionValue) {
  VelocityData current = rigidbodyWrapper->GetCurrentVelocityData(contact.Point);
  // Before minus after, so a stopped body gives a change along its old motion, like the closing
  // velocity. With own (0,-5,0), live (0,1,0) and the other side at rest, change is (0,-6,0) and
  // relative (0,-5,0); an influence of 0.5 gives (0,-5.5,0).
  Vector3 change = own.TotalPointVelocity() - current.TotalPointVelocity();
  Vector3 relative = own.TotalPointVelocity() - other.TotalPointVelocity();
  float t = std::clamp(_velocityChangeInfluence, 0.0f, 1.0f);
  InteractionData record = Record(InteractionData::InteractionTypeCollision, relative + (change - relative) * t,
                                  contact, tagMask, compositionValue);
  invokeTriggeredEvent(record, target);
  ThudraManagerInstance::ProcessInteraction(record, &target);
}

void ThudraVelocityCollisionTrigger3D::OnCollisionEnter(const engine::Collision& c) { onCollision(ThudraCollisionWrapper(c)); }
void ThudraVelocityCollisionTrigger2D::OnCollisionEnter2D(const engine::Collision2D& c) {
  onCollision(ThudraCollisionWrapper(c));
}

// ---------------------------------------------------------------- particles

void ThudraParticleCollisionTrigger::OnParticleCollision(engine::GameObject& other) {
  if (!Admit()) return;
  // Kept apart from Get: a reference that is set but yields no system gives no events, rather than
  // falling back to the other object's system.
  bool hasParticles = _particles.IsSet();
  collisionEvents.clear();
  if (engine::ParticleSystem* own = _particles.Get())
    own->GetCollisionEvents(other, collisionEvents);
  else if (!hasParticles)
    if (auto* theirs = other.GetComponent<engine::ParticleSystem>()) theirs->GetCollisionEvents(gameObject(), collisionEvents);
  for (const engine::ParticleCollisionEvent& event : collisionEvents) processParticleCollision(event, other, hasParticles);
}

void ThudraParticleCollisionTrigger::processParticleCollision(const engine::ParticleCollisionEvent& event,
                                                              engine::GameObject& other, bool hasParticles) {
  engine::Component* collider = event.colliderComponent.Get();
  engine::GameObject* hit = collider ? &collider->gameObject() : nullptr;
  IThudraObject* target = hasParticles ? MainTarget() : getThudraObject(hit);
  if (!target) {
    engine::Log::Error("Thudra trigger {0}: no physics object (IThudraObject) was found on it", gameObject().Name());
    return;
  }
  engine::GameObject* otherSide = hasParticles ? hit : &other;
  IThudraObject* otherObject = otherSide ? otherSide->GetComponentInParent<IThudraObject>() : nullptr;
  VelocityData particle{event.velocity, Vector3(0)};
  VelocityData own = hasParticles ? particle : target->GetVelocityDataAtPoint(event.intersection);
  VelocityData theirs = !hasParticles ? particle
                        : otherObject ? otherObject->GetVelocityDataAtPoint(event.intersection)
                                      : VelocityData{};
  // Own side minus other side, so the sign follows the mode: a particle at (0,-8,0) hitting a
  // resting body gives (0,-8,0) with _particles set and (0,8,0) without.
  Vector3 v = own.TotalPointVelocity() - theirs.TotalPointVelocity();
  ThudraContactPoint contact;
  contact.Point = event.intersection;
  contact.Normal = event.normal;
  contact.ThisObject = &gameObject();
  // Captures contact by reference, because OtherObject is filled in only below, before deliver is
  // called.
  auto deliver = [&](const std::optional<ThudraTagMask>& tags) {
    InteractionData record = Record(InteractionData::InteractionTypeCollision, v, contact, tags, 1);
    invokeTriggeredEvent(record, *target);
    ThudraManagerInstance::ProcessInteraction(record, target);
  };
  if (otherObject && UseMaterialComposition()) {
    contact.OtherObject = &otherObject->SceneObject();
    std::span<ThudraMaterialComposition> buffer = ThudraManagerInstance::MaterialCompositionBuffer();
    int n = otherObject->GetMaterialCompositionNonAlloc(event.intersection, buffer);
    // Composition values of 0.7, 0 and 0.3 give two records. An entry without a material still
    // gives one, with no tags. If no entry qualifies, nothing is delivered, as the return below
    // skips the single record.
    for (int i = 0; i < n; ++i) {
      ThudraMaterialComposition entry = buffer[static_cast<std::size_t>(i)];
      if (entry.CompositionValue <= 0) continue;
      std::optional<ThudraTagMask> tags;
      if (entry.Material) tags = entry.Material->MaterialTagsMask();
      deliver(tags);
    }
    return;
  }
  contact.OtherObject = hit;
  // Only with _particles set does the hit collider belong to the other side, so only then is its
  // material id looked up.
  std::int32_t materialId = hasParticles ? getPhysicsMaterialID(collider) : 0;
  deliver(getOtherObjectTagMask(otherObject, event.intersection, materialId, otherObject != nullptr));
}

}  // namespace game
