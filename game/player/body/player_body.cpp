/*
 * Gives callers one entry point to the body and passes each call on. The movement component must
 * be assigned, since most calls use it directly; the crouch, climbing, follower and rigidbody
 * references may be empty. Crouch and StandUp go through the movement component, not straight to
 * the crouch component, so that its conditions and its speed change apply.
 */
#include "game/player/body/player_body.h"

#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace game {

void PlayerBody::OnEnable() {
  if (ICrouching* crouching = _crouching.Get()) {
    // The tokens are kept because OnDisable needs them to remove these same subscriptions;
    // otherwise each further enable would add another relay and raise the events twice.
    _crouchToken = crouching->OnCrouch().Subscribe([this] { OnCrouch.Raise(); });
    _standUpToken = crouching->OnStandUp().Subscribe([this] { OnStandUp.Raise(); });
  }
  if (DefaultMovement* movement = _movement.Get()) _fallToken = movement->OnFall.Subscribe([this] { OnFall.Raise(); });
}

void PlayerBody::OnDisable() {
  if (ICrouching* crouching = _crouching.Get()) {
    crouching->OnCrouch().Unsubscribe(_crouchToken);
    crouching->OnStandUp().Unsubscribe(_standUpToken);
  }
  if (DefaultMovement* movement = _movement.Get()) movement->OnFall.Unsubscribe(_fallToken);
}

engine::Vector3 PlayerBody::Position() const { return _movement->Position(); }
engine::Quaternion PlayerBody::Rotation() const { return _movement->Rotation(); }

void PlayerBody::Move(float forward, float side) { _movement->Move(forward, side); }

void PlayerBody::ResetFollowers() {
  if (SmoothPosition* follower = _cameraPositionFollower.Get()) follower->ResetCurrentPosition();
  if (SmoothRotation* follower = _cameraRotationFollower.Get()) follower->ResetCurrentRotation();
}

void PlayerBody::SetPosition(const engine::Vector3& position) {
  // The move comes before the reset because the followers copy their target's pose at that moment;
  // in the other order they would snap to the old place and then glide.
  _movement->SetPosition(position);
  ResetFollowers();
}

void PlayerBody::SetRotation(const engine::Quaternion& rotation) {
  _movement->SetRotation(rotation);
  ResetFollowers();
}

void PlayerBody::SetPositionAndRotation(const engine::Vector3& position, const engine::Quaternion& rotation) {
  _movement->SetPositionAndRotation(position, rotation);
  ResetFollowers();
}

void PlayerBody::Crouch() { _movement->Crouch(); }
void PlayerBody::StandUp() { _movement->StandUp(); }
void PlayerBody::Jump() { _movement->Jump(); }

bool PlayerBody::MovementEnabled() const { return _movement->Enabled(); }
// Disabling the movement also zeroes the mover's velocity and turns the mover off, while this
// object stays active.
void PlayerBody::SetMovementEnabled(bool enabled) { _movement->SetEnabled(enabled); }

float PlayerBody::VelocityMagnitude() const {
  const float speed = _movement->MovementSpeed();
  if (speed <= 0 || !_rigidbody) return 0;
  // At a walking speed of 4, a body moving at 2 gives 0.5. Vertical speed counts too, so falling
  // at 8 gives 2.
  return engine::math::Magnitude(_rigidbody->Velocity()) / speed;
}

const game::ClimbingData* PlayerBody::ClimbingData() const {
  return _climbing ? _climbing->ClimbingData() : nullptr;
}
bool PlayerBody::IsCrouching() const { return _crouching && _crouching->IsCrouching(); }
bool PlayerBody::IsClimbing() const { return _climbing && _climbing->IsClimbing(); }
bool PlayerBody::IsGrounded() const { return _movement->IsGrounded(); }

void PlayerBody::SetActive(bool active) { gameObject().SetActive(active); }

}  // namespace game
