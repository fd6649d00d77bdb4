/*
 * Eases a stored world pose towards a target and writes it back over whatever the parent's motion
 * did to the transform. Awake picks the target before OnEnable calls Reset, which starts the
 * stored pose on it.
 */
#include "game/player/body/smooth_followers.h"

#include "engine/runtime/engine.h"

namespace game {

namespace math = engine::math;

void SmoothFollower::Awake() {
  if (!target) target = transform().Parent();
}

void SmoothFollower::Update() {
  if (updateType == FollowerUpdate::Update && target) SmoothUpdate();
}

void SmoothFollower::LateUpdate() {
  if (updateType == FollowerUpdate::LateUpdate && target) SmoothUpdate();
}

engine::Vector3 SmoothPosition::GoalPosition() const {
  if (!target) return transform().Position();
  return target->Position() + target->Rotation() * localPositionOffset;
}

void SmoothPosition::Reset() {
  if (!target) return;
  _currentPosition = GoalPosition();
  transform().SetPosition(_currentPosition);
}

void SmoothPosition::SmoothUpdate() {
  // At speed 20 and 60 frames a second the share is a third, so a gap of 0.3 shrinks to 0.2 in one
  // frame.
  _currentPosition = math::Lerp(_currentPosition, GoalPosition(), engine::Time::DeltaTime() * lerpSpeed);
  transform().SetPosition(_currentPosition);
}

void SmoothRotation::Reset() {
  if (!target) return;
  _currentRotation = target->Rotation();
  transform().SetRotation(_currentRotation);
}

void SmoothRotation::SmoothUpdate() {
  // The clamp stops a long frame from turning past the target: at speed 20 the share reaches 1 at
  // 0.05 s.
  _currentRotation = math::Slerp(_currentRotation, target->Rotation(), math::Clamp01(engine::Time::DeltaTime() * smoothSpeed));
  transform().SetRotation(_currentRotation);
}

}  // namespace game
