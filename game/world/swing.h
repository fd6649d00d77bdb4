#pragma once
// Swing: the seat the swing ride moves (IMovable). Leaning nearly fully forward
// or back (|forward| at _inputMinLimit or more) pushes the seat along the
// camera's view flattened onto the seat's plane, then pushes wait _forceDelay
// seconds of game time. Enter puts the camera on the seat and makes the seat
// collider a trigger; Exit brings the camera back to the player; both throw
// when called out of order. ToDefault resets at once, without camera moves.
// LaunchProjectile hides the player and throws the projectile from the seat
// the way the camera looks (the jump axis reversed when the view is more than
// 90 degrees from it), the camera riding on it. The landing (the projectile's
// first hit while it flies; later hits of the same flight are ignored) puts the
// player where a ray straight down from the projectile meets "Default" within
// 100 units, or leaves the player where it was hidden, shows the player facing
// the projectile camera's view, and raises OnProjectileCollision.
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/input/movable.h"
#include "game/world/doors/opening_states.h"
#include "game/world/projectile.h"

namespace game {

class CameraMotion;
class Player;

class Swing : public engine::Component, public IMovable {
public:
  using Interfaces = engine::di::Interfaces<IMovable>;

  engine::Event<> OnProjectileCollision;

  void Construct(CameraMotion& cameraMotion, Player& player);

  bool IsEntered() const { return _isEnter; }
  bool IsPushed() const { return _isPushed; }

  void Enter();
  void Exit();
  void ToDefault();
  void LaunchProjectile();
  void Move(float forward, float side) override;

  template <class V>
  void Fields(V& v) {
    v("_cameraTarget", _cameraTarget);
    v("_rigidbody", _rigidbody);
    v("_wheelCollider", _wheelCollider);
    v("_forceDelay", _forceDelay);
    v("_pushForce", _pushForce);
    v("_inputMinLimit", _inputMinLimit);
    v("_projectile", _projectile);
    v("_projectileCamera", _projectileCamera);
    v("_force", _force);
    v("_forceValue", _forceValue);
    v("_swingMoveDuration", _swingMoveDuration);
    v("_projectileMoveDuration", _projectileMoveDuration);
    v("_jump", _jump);
    v("_grounding", _grounding);
    v("_push", _push);
  }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void UpdateMovement(float forward);
  engine::Task<> PushDelay();
  engine::Task<> EnterAnimation(engine::Ref<engine::Transform> target, engine::Ref<engine::Transform> parent,
                                float duration, engine::Ref<engine::Transform> rotationTarget);
  engine::Task<> ExitAnimation();
  void OnHit();
  void RestoreCameraAnchors();
  void SetSeatTrigger(bool trigger);
  engine::Rigidbody* ProjectileBody() const;
  engine::Vector3 CameraForward() const;

  engine::Ref<engine::Transform> _cameraTarget;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::Collider> _wheelCollider;
  float _forceDelay = 0.5f;
  float _pushForce = 1000;
  float _inputMinLimit = 0.9f;
  engine::Ref<Projectile> _projectile;
  engine::Ref<engine::Transform> _projectileCamera;
  engine::Ref<engine::Transform> _force;
  float _forceValue = 0;
  float _swingMoveDuration = 0.5f;
  float _projectileMoveDuration = 0.2f;
  SceneEvents _jump, _grounding, _push;

  CameraMotion* _cameraMotion = nullptr;
  Player* _player = nullptr;
  engine::Ref<engine::Transform> _camera;
  engine::Quaternion _startMainCamera{1, 0, 0, 0};
  engine::Quaternion _startPojectileCamera{1, 0, 0, 0};
  bool _isPushed = false;
  bool _isEnter = false;
  engine::EventToken _hitToken{};
};

}  // namespace game
