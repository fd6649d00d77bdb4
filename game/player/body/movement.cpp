/*
 * Computes the body's velocity for each physics step and keeps the jump, fall and crouch state
 * behind it. Move checks the ground first because the direction, the gravity and the sensor range
 * all read the result. The horizontal part is recomputed each step, while the vertical speed is
 * carried over between steps. Enabling and disabling the component switches the mover, the event
 * subscriptions and the push body together.
 */
#include "game/player/body/movement.h"

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace game {

namespace math = engine::math;
using engine::Vector3;

// ---------------------------------------------------------------- base

void BaseMovement::Construct(CameraMotion& cameraMotion) {
  // The current speed is 0 until this runs, and every direction is multiplied by it.
  _currentSpeed = _movementSpeed;
  _camera = cameraMotion.Camera().transform();
}

void BaseMovement::Awake() {
  if (_movementSpeed <= 0)
    engine::Log::Error("{0}: MovementSpeed must be above 0, but is {1}", gameObject().Path(), _movementSpeed);
}

void BaseMovement::OnEnable() {
  if (Mover* mover = _mover.Get()) {
    mover->SetEnabled(true);
    mover->RecalculateColliderDimensions();
    _groundedToken = mover->OnGroundedChanged.Subscribe([this] { GroundedChanged(); });
  }
  Subscribe();
}

void BaseMovement::OnDisable() {
  if (Mover* mover = _mover.Get()) {
    mover->SetVelocity(math::kZero);
    mover->SetExtendSensorRange(true);
    mover->SetEnabled(false);
    mover->OnGroundedChanged.Unsubscribe(_groundedToken);
  }
  Unsubscribe();
}

void BaseMovement::Move(float forward, float side) {
  Mover* mover = _mover.Get();
  if (!mover) return;
  mover->CheckForGround();
  Vector3 velocity = CalculateMovementDirection(forward, side) * _currentSpeed;
  UpdateVelocity(velocity);
  mover->SetExtendSensorRange(IsExtendSensorRange());
  mover->SetVelocity(velocity);
}

const engine::Transform& BaseMovement::CameraTransform() const {
  if (const engine::Transform* camera = _camera.Get()) return *camera;
  return transform();
}

Vector3 BaseMovement::GetForward() const { return CameraTransform().Forward(); }

Vector3 BaseMovement::GroundDirection(float forward, float side) const {
  const engine::Transform& camera = CameraTransform();
  const Vector3 up = transform().Up();
  const Vector3 right = math::Normalize(math::ProjectOnPlane(camera.Right(), up));
  const Vector3 ahead = math::Normalize(math::ProjectOnPlane(camera.Forward(), up));
  Vector3 direction = right * side + ahead * forward;
  // Full input on both axes has length 1.41 and is cut to 1, so diagonals are no faster; a single
  // axis at 0.5 keeps its 0.5.
  if (math::SqrMagnitude(direction) > 1) direction = math::Normalize(direction);
  return direction;
}

// ---------------------------------------------------------------- default

Vector3 DefaultMovement::CalculateMovementDirection(float forward, float side) const {
  return IsClimbing() ? CalculateClimbing(forward, side) : GroundDirection(forward, side);
}

Vector3 DefaultMovement::CalculateClimbing(float forward, float side) const {
  // Needs a current ladder: the climbing component must hold its frame for as long as it reports
  // climbing.
  const ClimbingData& d = *_climbing->ClimbingData();
  const Vector3 cameraDirection = math::ProjectOnPlane(GetForward(), d.Normal);
  const Vector3 movement = cameraDirection * forward;
  const Vector3 forwardMovement = math::ProjectOnPlane(movement, -d.Up);
  // Rounding turns the dot product into a coarse angle test. With a Forward of length 1, a dot of
  // 0.7 rounds to 1 and the flag is false, while 0.3 rounds to 0 and the flag is true. The limit
  // lies at about 60 degrees from -Forward.
  const bool isLadderForwardMovement = math::RoundToInt(math::Dot(math::Normalize(forwardMovement), -d.Forward)) != 1;
  if (!isLadderForwardMovement) return math::ClampMagnitude(movement, 1);
  // At the ladder's foot the player walks instead of climbing. The result is not clamped: full
  // input with the default factor 2 gives length 2, twice the current speed.
  if (IsGrounded()) return GroundDirection(forward, side) * _increaseGroundForce;
  Vector3 result;
  if (IsClimbingPeak()) {
    result = forwardMovement;
    const bool isCameraDown = math::RoundToInt(math::Dot(math::Normalize(cameraDirection), -d.Up)) == 1;
    // On the peak only the movement across Up is kept, which carries the climber onto the top.
    // Looking down while pressing forward adds back the part of the view perpendicular to Forward,
    // so the ladder can be entered downwards again.
    if (forward > 0 && isCameraDown) result += math::ProjectOnPlane(cameraDirection, d.Forward);
  } else {
    // Mirrors the movement along Forward and keeps the rest, given a Forward of length 1: 0.6
    // along Forward and 0.8 along Up becomes -0.6 and 0.8.
    result = movement - 2 * math::Dot(movement, d.Forward) * d.Forward;
  }
  return math::ClampMagnitude(result, 1);
}

void DefaultMovement::UpdateVelocity(Vector3& velocity) {
  const float step = engine::Time::FixedDeltaTime();
  if (!IsClimbing() && !IsClimbingPeak()) {
    if (_isJump) {
      _currentVerticalSpeed -= _gravity * step;
      // The speed test keeps a jump alive while the body still counts as grounded just after
      // take-off. With gravity 25 and a step of 0.02 s, each step takes 0.5, so a jump speed of 10
      // reaches 0 after 20 steps.
      if (_currentVerticalSpeed <= 0 && IsGrounded()) {
        _currentVerticalSpeed = 0;
        _isJump = false;
      }
    } else if (!IsGrounded()) {
      _currentVerticalSpeed -= _gravity * step;
    } else if (_currentVerticalSpeed <= 0) {
      _currentVerticalSpeed = 0;
    }
    velocity += transform().Up() * _currentVerticalSpeed;
  }
  MovePushBody();
}

void DefaultMovement::MovePushBody() {
  engine::Rigidbody* push = _pushBody.Get();
  const engine::Transform* target = _pushBodyTarget.Get();
  if (!push || !target || !push->IsActiveAndEnabled()) return;
  const float step = engine::Time::FixedDeltaTime();
  // The offset is clamped to 1, so the speed is capped at long range and eases off close to the
  // target. The step scales the field down: 500 at 0.02 s gives at most 10.
  push->SetVelocity(math::ClampMagnitude(target->Position() - push->Position(), 1) * _pushBodySpeed * step);
  const Vector3 view = math::ProjectOnPlane(GetForward(), math::kUp);
  push->MoveRotation(math::LookRotation(view, math::kUp));
}

void DefaultMovement::GroundedChanged() {
  if (IsClimbing() || !IsGrounded()) return;
  const engine::Rigidbody* body = _playerBody.Get();
  // The threshold is compared with the downward speed at landing, not with a height: at a
  // threshold of 5, landing with y = -6 raises OnFall and -4 does not.
  if (body && _minFallDistance <= -body->Velocity().y) OnFall.Raise();
}

void DefaultMovement::Crouch() {
  if (_isJump || IsClimbing() || IsCrouching() || !_crouching) return;
  _crouching->Crouch();
  _currentSpeed = _crouchSpeed;
}

void DefaultMovement::StandUp() {
  if (!IsClimbing() && IsCrouching()) StandUpPose();
}

void DefaultMovement::StandUpPose() {
  if (!_crouching) return;
  _crouching->StandUp();
  // Standing up can be blocked from above; the crouch speed then stays, matching the pose.
  if (!_crouching->IsCrouching()) SetDefaultSpeed();
}

void DefaultMovement::Jump() {
  if (_isJump || IsCrouching() || IsClimbing()) return;
  _isJump = true;
  _currentVerticalSpeed = _jumpSpeed;
}

void DefaultMovement::Subscribe() {
  if (IClimbing* climbing = _climbing.Get())
    _climbStartToken = climbing->OnClimbingStart().Subscribe([this] { StandUpPose(); });
  if (engine::Rigidbody* push = _pushBody.Get()) push->gameObject().SetActive(true);
}

void DefaultMovement::Unsubscribe() {
  if (IClimbing* climbing = _climbing.Get()) climbing->OnClimbingStart().Unsubscribe(_climbStartToken);
  if (engine::Rigidbody* push = _pushBody.Get()) push->gameObject().SetActive(false);
}

}  // namespace game
