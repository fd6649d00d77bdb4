/*
 * Replaces a mockup with the real collectable and pushes it towards a point when the trigger
 * reports a projectile. The subscription lasts while the component is enabled, and _pushed limits
 * the whole sequence to the first touch.
 */
#include "game/world/push_collectable.h"

#include "engine/core/math.h"

namespace game {

void PushCollectable::OnEnable() {
  if (_trigger) _token = _trigger->ProjectileEntered().Subscribe([this](IThrowable& item) { TouchTrigger(item); });
}

void PushCollectable::OnDisable() {
  if (_trigger) _trigger->ProjectileEntered().Unsubscribe(_token);
}

void PushCollectable::TouchTrigger(IThrowable&) {
  if (_pushed) return;
  _pushed = true;
  Push();
}

void PushCollectable::Push() {
  if (engine::GameObject* mockup = _mockup.Get()) mockup->SetActive(false);
  if (CollectableItem* original = _original.Get()) original->gameObject().SetActive(true);
  engine::Rigidbody* body = _body.Get();
  engine::Transform* point = _pushPoint.Get();
  // The swap above has already happened, so without a body or a point the collectable still
  // appears, only without a push.
  if (!body || !point) return;
  // The direction is normalised, so the strength is _force however far away the point is.
  body->AddForce(_force * engine::math::Normalize(point->Position() - body->Position()));
}

}  // namespace game
