/*
 * Turns the contacts of lasting collisions and overlaps into slide and roll records. The engine's
 * stay callbacks check the limits and pass the contact to the inherited collision processing; the
 * overrides of buildInteractionData and GetCustomSurface then work out the velocities. Both end in
 * deliverSlideAndRoll, which sends at most two records per contact, the slide first.
 */
#include "game/collision/thudra_slide_roll_triggers.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "game/collision/thudra_manager.h"

namespace game {

using engine::Vector3;

void ThudraSlideAndRollTriggerBase::buildInteractionData(IThudraObject& target, const ThudraContactPoint& contact,
                                                         const VelocityData& own, const VelocityData& other,
                                                         const std::optional<ThudraTagMask>& tagMask,
                                                         float compositionValue) {
  // A contact held back by the gate yields neither a slide nor a roll.
  if (BelowLowSpeedGate(contact, own)) return;
  Vector3 v = own.TotalPointVelocity() - other.TotalPointVelocity();
  deliverSlideAndRoll(target, contact, v, engine::math::Magnitude(v), own.TangentialVelocity, tagMask,
                      compositionValue);
}

void ThudraSlideAndRollTriggerBase::deliverSlideAndRoll(IThudraObject& target, const ThudraContactPoint& contact,
                                                        const Vector3& slideVelocity, float speed,
                                                        const Vector3& tangential,
                                                        const std::optional<ThudraTagMask>& tagMask,
                                                        float compositionValue) {
  if (_slideMode != game::SlideMode::None)
    deliver(target, Record(InteractionData::InteractionTypeSlide, slideVelocity, contact, tagMask, compositionValue));
  if (_rollMode == game::RollMode::None) return;
  // The faster the contact slides, the less it counts as rolling: speed 4 gives a factor of 0.6,
  // and from speed 10 on it is 0 and no roll record is sent.
  float f = 1 - std::clamp(0.1f * speed, 0.0f, 1.0f);
  if (!(f > 0)) return;
  deliver(target, Record(InteractionData::InteractionTypeRoll, tangential * f, contact, tagMask, compositionValue));
}

// Listeners are told of the record before the manager processes it.
void ThudraSlideAndRollTriggerBase::deliver(IThudraObject& target, const InteractionData& record) {
  invokeTriggeredEvent(record, target);
  ThudraManagerInstance::ProcessContinuousInteraction(record, target);
}

void ThudraSlideAndRollTrigger3D::SetSurfaceManager(ICustomSurfaceTags* table) { _surfaceManager = table; }

void ThudraSlideAndRollTrigger3D::OnCollisionStay(const engine::Collision& collision) {
  if (!Admit()) return;
  processCollisionOrCustomSurface(collision, _surfaceManager.Get());
}

void ThudraSlideAndRollTrigger3D::GetCustomSurface(IThudraObject& target, const ThudraContactPoint& c0,
                                                   const ThudraTagMask& tags) {
  // The surface's own motion is not subtracted here, so the slide speed, and with it the roll's
  // fading, comes from the target's linear velocity alone.
  VelocityData own = target.GetVelocityDataAtPoint(c0.Point);
  deliverSlideAndRoll(target, c0, own.LinearVelocity, engine::math::Magnitude(own.LinearVelocity),
                      own.TangentialVelocity, tags, 1);
}

// The modes must be set before processCollision, because deliverSlideAndRoll reads them. They are
// written to the trigger's own fields, so an earlier setting is lost from the first contact on.
void ThudraSlideAndRollTriggerBase::processStayContact(const ThudraContactPoint& contact, PhysicsType type) {
  SetSlideMode(game::SlideMode::Normal);
  SetRollMode(game::RollMode::None);
  processCollision(ThudraCollisionSingleContactWrapper(contact, type));
}

void ThudraTriggerStay3D::OnTriggerStay(engine::Collider& other) {
  // Solid colliders are turned away before CountCall, so they do not use up the limit.
  if (!PassesLimit() || !other.IsTrigger()) return;
  CountCall();
  processStayContact(TriggerVolumeContact(*this, other), PhysicsType::Physics3D);
}

void ThudraSlideAndRollTrigger2D::OnCollisionStay2D(const engine::Collision2D& collision) {
  if (Admit()) processCollision(ThudraCollisionWrapper(collision));
}

void ThudraTriggerStay2D::OnTriggerStay2D(engine::Collider2D& other) {
  if (Admit()) processStayContact(TriggerVolumeContact(*this, other), PhysicsType::Physics2D);
}

}  // namespace game
