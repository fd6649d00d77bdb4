#pragma once
// ProjectileTrigger: the detector of thrown items. On a collision enter (or,
// with _isTrigger, a trigger entry) it counts the other object when its body is
// fast enough (with _speedLimit), it lies on "Projectile" (unless
// _checkThrowableOnly) and it carries an IThrowable; then ProjectileEnter runs
// and OnProjectileEnter is raised with the item.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/base/contracts/projectile_hits.h"
#include "game/base/contracts/throwable_item.h"

namespace game {

class ProjectileTrigger : public engine::Component, public IProjectileTrigger {
public:
  using Interfaces = engine::di::Interfaces<IProjectileTrigger>;

  engine::Event<IThrowable&> OnProjectileEnter;
  engine::Event<IThrowable&>& ProjectileEntered() override { return OnProjectileEnter; }

  bool CheckSpeed(const engine::Rigidbody* body) const;
  bool CheckLayer(const engine::GameObject& other) const;
  IThrowable* IsProjectile(const engine::GameObject& other) const {
    return other.GetComponent<IThrowable>();
  }

  void Configure(bool isTrigger, bool checkThrowableOnly, bool speedLimit, float minSpeed) {
    _isTrigger = isTrigger;
    _checkThrowableOnly = checkThrowableOnly;
    _speedLimit = speedLimit;
    _minSpeed = minSpeed;
  }

  template <class V>
  void Fields(V& v) {
    v("_isTrigger", _isTrigger);
    v("_checkThrowableOnly", _checkThrowableOnly);
    v("_speedLimit", _speedLimit);
    v("_minSpeed", _minSpeed);
  }

protected:
  // Runs before OnProjectileEnter; a hook for derived triggers.
  virtual void ProjectileEnter() {}
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

private:
  void Enter(const engine::GameObject& other, const engine::Rigidbody* body);

  bool _isTrigger = false;
  bool _checkThrowableOnly = false;
  bool _speedLimit = false;
  float _minSpeed = 0;  // metres per second
};

}  // namespace game
