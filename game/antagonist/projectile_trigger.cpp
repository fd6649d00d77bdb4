/*
 * Narrows physics contacts down to thrown items. Both physics callbacks feed the same Enter, and
 * _isTrigger decides which one is live, so a contact is never counted through both.
 */
#include "game/antagonist/projectile_trigger.h"

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/project_settings.h"

namespace game {

bool ProjectileTrigger::CheckSpeed(const engine::Rigidbody* body) const {
  // Without the limit even an object with no body passes. With it a body is required and must be
  // strictly faster: at _minSpeed 3, a speed of exactly 3 is refused.
  if (!_speedLimit) return true;
  return body && engine::math::Magnitude(body->Velocity()) > _minSpeed;
}

bool ProjectileTrigger::CheckLayer(const engine::GameObject& other) const {
  return _checkThrowableOnly || other.Layer() == engine::LayerMask::NameToLayer("Projectile");
}

void ProjectileTrigger::OnCollisionEnter(const engine::Collision& collision) {
  if (_isTrigger || !collision.gameObject()) return;
  Enter(*collision.gameObject(), collision.rigidbody);
}

void ProjectileTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!_isTrigger) return;
  Enter(other.gameObject(), other.AttachedRigidbody());
}

void ProjectileTrigger::Enter(const engine::GameObject& other, const engine::Rigidbody* body) {
  if (!CheckSpeed(body) || !CheckLayer(other)) return;
  IThrowable* item = IsProjectile(other);
  if (!item) return;
  ProjectileEnter();
  OnProjectileEnter.Raise(*item);
}

}  // namespace game
