/*
 * Pushes a swing's seat body from the player's input, moves the camera rig onto and off the seat,
 * and sends the player off it as a flying projectile. The camera transitions are coroutines that
 * nobody waits for, so they read _isEnter again after their tween and stop if the ride has changed
 * meanwhile. LaunchProjectile frees the projectile body and OnHit freezes it again, so its
 * kinematic flag tells whether a flight is under way. Construct has to supply the rig and the
 * player before the camera can be moved.
 */
#include "game/world/swing.h"

#include <cmath>
#include <stdexcept>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"
#include "game/base/utils/extension_utilities.h"
#include "game/base/utils/poses.h"
#include "game/base/utils/transform_extensions.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/player.h"

namespace game {

namespace math = engine::math;

namespace {

constexpr float kLandingRayLength = 100;

// Drops the height, so that directions are compared and aimed on the ground plane.
engine::Vector3 Horizontal(const engine::Vector3& v) { return {v.x, 0, v.z}; }

}  // namespace

void Swing::Construct(CameraMotion& cameraMotion, Player& player) {
  _cameraMotion = &cameraMotion;
  _player = &player;
  _camera = &cameraMotion.Camera().transform();
}

void Swing::Awake() {
  // These starting rotations are what RestoreCameraAnchors returns to; a launch overwrites the
  // projectile anchor's rotation.
  if (engine::Transform* anchor = _cameraTarget.Get()) _startMainCamera = anchor->LocalRotation();
  if (engine::Transform* anchor = _projectileCamera.Get()) _startPojectileCamera = anchor->LocalRotation();
  if (engine::Rigidbody* body = ProjectileBody()) {
    // The projectile rests kinematic and without collisions until a launch, which also keeps OnHit
    // from taking a contact for a landing.
    body->SetIsKinematic(true);
    body->SetDetectCollisions(false);
  }
}

void Swing::OnEnable() {
  if (Projectile* projectile = _projectile.Get()) _hitToken = projectile->OnHit.Subscribe(this, &Swing::OnHit);
}

void Swing::OnDisable() {
  if (Projectile* projectile = _projectile.Get()) projectile->OnHit.Unsubscribe(_hitToken);
  _hitToken = {};
}

// ---------------------------------------------------------------- pushes

void Swing::Move(float forward, float) {
  if (_isPushed) return;
  UpdateMovement(forward);
}

void Swing::UpdateMovement(float forward) {
  // Tested before the delay starts, so an input too faint to push does not block the next one.
  if (std::abs(forward) < _inputMinLimit) return;
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) {
    engine::Log::Error("{0}: Swing has no seat body to push", gameObject().Path());
    return;
  }
  const engine::Vector3 along = math::Normalize(math::ProjectOnPlane(CameraForward(), transform().Up()));
  // The input counts twice, as the length of this vector and as a factor below, so the force grows
  // with its square: 0.5 gives a quarter of _pushForce, and -0.5 the same amount backward. The
  // clamp limits only the first of the two.
  const engine::Vector3 push = math::ClampMagnitude(along * forward, 1);
  body->AddForce(push * std::abs(forward) * _pushForce);
  PushDelay().Forget();
}

engine::Task<> Swing::PushDelay() {
  _isPushed = true;
  ExtensionUtilities::Invoke(_push);
  // The delay is given in seconds but awaited in whole milliseconds: 0.35 becomes 350.
  co_await engine::Delay(static_cast<int>(std::lround(_forceDelay * 1000)));
  _isPushed = false;
}

// ---------------------------------------------------------------- seat

void Swing::Enter() {
  // Enter and Exit must alternate; a call out of turn throws before any state changes.
  if (_isEnter) throw std::logic_error("The swing " + gameObject().Path() + " is already entered");
  _isEnter = true;
  // Has to precede EnterAnimation, which takes the anchor's local rotation as the goal of its
  // tween.
  RestoreCameraAnchors();
  SetSeatTrigger(true);
  EnterAnimation(_cameraTarget, &transform(), _swingMoveDuration, _cameraTarget).Forget();
}

void Swing::Exit() {
  if (!_isEnter) throw std::logic_error("The swing " + gameObject().Path() + " is not entered");
  _isPushed = false;
  _isEnter = false;
  SetSeatTrigger(false);
  ExitAnimation().Forget();
}

// Unlike Exit, this may be called whether or not the swing is entered, and it starts no camera
// move. Clearing _isEnter also makes an EnterAnimation still in its tween stop at its check.
void Swing::ToDefault() {
  _isPushed = false;
  _isEnter = false;
  SetSeatTrigger(false);
  RestoreCameraAnchors();
}

// The references are taken by value because the coroutine outlives the call, and the target is
// tested again after the wait. The goal is the target's local pose while the rig hangs under the
// parent, so the two match only if the target's local space is the parent's.
engine::Task<> Swing::EnterAnimation(engine::Ref<engine::Transform> target, engine::Ref<engine::Transform> parent,
                                     float duration, engine::Ref<engine::Transform> rotationTarget) {
  if (!_cameraMotion || !target || !parent) {
    engine::Log::Error("{0}: Swing has no camera rig or no camera anchor", gameObject().Path());
    co_return;
  }
  CameraMotion& motion = *_cameraMotion;
  motion.Stop();
  motion.SetParent(parent.Get());
  co_await motion.MoveRotationTo(
      TweenPoint(target->LocalPosition(), target->LocalRotation(), true, duration, engine::Ease::Linear));
  // The player may have left the swing, or the anchor may be gone, by the end of the tween; the
  // rig must not be bound to it then.
  if (!_isEnter || !target) co_return;
  const engine::Vector3 angles = TransformExtensions::GetNegativeAngles(target->LocalEulerAngles());
  motion.SetRotationTarget(rotationTarget.Get(), *target);
  motion.SetNextRotation(angles.y, angles.x);
}

engine::Task<> Swing::ExitAnimation() {
  if (!_cameraMotion || !_player) co_return;
  CameraMotion& motion = *_cameraMotion;
  engine::Transform& cameraPoint = _player->CameraPoint();
  motion.Stop();
  motion.SetParent(&cameraPoint);
  co_await motion.MoveRotationTo(TweenPoint(math::kZero, math::Identity(), true, _swingMoveDuration, engine::Ease::Linear));
  // A new Enter during the tween has already claimed the rig, so the return to the player's view
  // ends here.
  if (_isEnter) co_return;
  const engine::Vector3 angles = TransformExtensions::GetNegativeAngles(cameraPoint.LocalEulerAngles());
  motion.SetRotationTarget(&cameraPoint, cameraPoint);
  motion.SetNextRotation(angles.y, angles.x);
}

// ---------------------------------------------------------------- jump and landing

void Swing::LaunchProjectile() {
  engine::Rigidbody* body = ProjectileBody();
  if (!body || !_force || !_cameraTarget || !_projectileCamera) {
    engine::Log::Error("{0}: Swing has no projectile, jump axis or camera anchors; no jump", gameObject().Path());
    return;
  }
  engine::Vector3 jump = _force->Forward();
  // The jump axis works both ways, and the side nearer the view wins. With the axis at 0 degrees
  // and the camera at 120, the jump is turned to 180, which is 60 from the view.
  if (math::Angle(Horizontal(jump), Horizontal(CameraForward())) > 90) jump = -jump;
  _projectileCamera->SetRotation(math::LookRotation(Horizontal(jump)));
  body->SetDetectCollisions(true);
  // Must come before AddForce, since a kinematic body does not respond to forces; it also lets
  // OnHit accept the next contact as the landing.
  body->SetIsKinematic(false);
  body->transform().SetPosition(_cameraTarget->Position());
  body->AddForce(jump * _forceValue);
  if (_player) _player->SetActive(false);
  ExtensionUtilities::Invoke(_jump);
  // No rotation target is given here, unlike in Enter. The part after the tween still depends on
  // _isEnter, so it is skipped if the ride is ended during the move.
  EnterAnimation(_projectileCamera, &body->transform(), _projectileMoveDuration, {}).Forget();
}

// A flight lands once: the first hit makes the body kinematic again, and hits of
// a kinematic body (a second contact in the same step) are not landings. The
// body is grounded before the landing's listeners run, so one that fails (the
// ride's back after an interrupted ride finds the swing not entered) cannot
// leave it flying and landing again at every contact.
void Swing::OnHit() {
  engine::Rigidbody* body = ProjectileBody();
  if (!body || body->IsKinematic()) return;
  body->SetIsKinematic(true);
  body->SetDetectCollisions(false);
  const engine::Transform& projectile = body->transform();
  engine::RaycastHit hit;
  // The ray follows the body's own down direction, which differs from the world's if the body has
  // tilted. With no "Default" surface within its length the player's position is left as it was,
  // but the player is still reactivated below.
  if (_player && engine::Physics::Raycast(projectile.Position(), -projectile.Up(), hit, kLandingRayLength,
                                          engine::LayerMask::GetMask({"Default"})))
    _player->SetPosition(hit.point);
  if (_player) {
    _player->SetActive(true);
    const engine::Vector3 view = _projectileCamera ? Horizontal(_projectileCamera->Forward()) : math::kZero;
    _player->CameraPoint().SetRotation(math::LookRotation(view));
  }
  // Raised once the player is placed, active and turned to the flight's heading, so listeners find
  // the landing complete; the _grounding list runs after them.
  OnProjectileCollision.Raise();
  ExtensionUtilities::Invoke(_grounding);
}

// ---------------------------------------------------------------- helpers

void Swing::RestoreCameraAnchors() {
  if (engine::Transform* anchor = _cameraTarget.Get()) anchor->SetLocalRotation(_startMainCamera);
  if (engine::Transform* anchor = _projectileCamera.Get()) anchor->SetLocalRotation(_startPojectileCamera);
}

// A trigger collider does not block other bodies, so the seat is solid only while nobody rides.
void Swing::SetSeatTrigger(bool trigger) {
  if (engine::Collider* seat = _wheelCollider.Get()) seat->SetIsTrigger(trigger);
}

// Null covers both a missing projectile and one without a body, so callers need a single test.
engine::Rigidbody* Swing::ProjectileBody() const {
  Projectile* projectile = _projectile.Get();
  return projectile ? projectile->Body() : nullptr;
}

// Falls back to the main camera and then to the swing's own forward, so a push has a direction
// even before Construct.
engine::Vector3 Swing::CameraForward() const {
  if (const engine::Transform* camera = _camera.Get()) return camera->Forward();
  if (const engine::Camera* main = engine::Camera::Main()) return main->transform().Forward();
  return transform().Forward();
}

}  // namespace game
