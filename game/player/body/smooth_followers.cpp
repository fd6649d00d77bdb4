#include "game/player/body/smooth_followers.h"

#include "engine/runtime/engine.h"

namespace game {

namespace math = engine::math;

// ---------------------------------------------------------------- position

void SmoothPosition::Awake() {
  if (!target) target = transform().Parent();
  _currentPosition = transform().Position();
}

engine::Vector3 SmoothPosition::GoalPosition() const {
  if (!target) return transform().Position();
  return target->Position() + target->Rotation() * localPositionOffset;
}

void SmoothPosition::ResetCurrentPosition() {
  if (!target) return;
  _currentPosition = GoalPosition();
  transform().SetPosition(_currentPosition);
}

void SmoothPosition::Update() {
  if (updateType == FollowerUpdate::Update) SmoothUpdate();
}

void SmoothPosition::LateUpdate() {
  if (updateType == FollowerUpdate::LateUpdate) SmoothUpdate();
}

void SmoothPosition::SmoothUpdate() {
  if (!target) return;
  _currentPosition = math::Lerp(_currentPosition, GoalPosition(), engine::Time::DeltaTime() * lerpSpeed);
  transform().SetPosition(_currentPosition);
}

// ---------------------------------------------------------------- rotation

void SmoothRotation::Awake() {
  if (!target) target = transform().Parent();
  _currentRotation = transform().Rotation();
}

void SmoothRotation::ResetCurrentRotation() {
  if (!target) return;
  _currentRotation = target->Rotation();
  transform().SetRotation(_currentRotation);
}

void SmoothRotation::Update() {
  if (updateType == FollowerUpdate::Update) SmoothUpdate();
}

void SmoothRotation::LateUpdate() {
  if (updateType == FollowerUpdate::LateUpdate) SmoothUpdate();
}

void SmoothRotation::SmoothUpdate() {
  if (!target) return;
  _currentRotation = math::Slerp(_currentRotation, target->Rotation(), math::Clamp01(engine::Time::DeltaTime() * smoothSpeed));
  transform().SetRotation(_currentRotation);
}

}  // namespace game
