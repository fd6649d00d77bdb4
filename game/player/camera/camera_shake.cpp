/*
 * Feeds the body's speed to the head-bob animator and passes its step event on to listeners, with
 * one flag gating both; the fall animation plays regardless of that flag.
 */
#include "game/player/camera/camera_shake.h"

namespace game {

void CameraShake::Move(float velocityMagnitude) {
  if (!_enabled) return;
  if (engine::Animator* animator = _animator.Get()) animator->SetFloat(kMoveSpeed, velocityMagnitude);
}

void CameraShake::Step() {
  if (_enabled) OnStep.Raise();
}

void CameraShake::Enable() {
  _enabled = true;
  if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(true);
}

void CameraShake::Disable() {
  if (engine::Animator* animator = _animator.Get()) {
    // Zeroed here because Enable restores no speed: the bob then starts from standing until the
    // next Move.
    animator->SetFloat(kMoveSpeed, 0);
    animator->SetEnabled(false);
  }
  _enabled = false;
}

void CameraShake::OnDisable() {
  // The flag stays as it was.
  if (engine::Animator* animator = _animator.Get()) animator->SetFloat(kMoveSpeed, 0);
}

engine::Task<> CameraShake::FallAnimation(engine::CancellationToken token) {
  if (AnimatorExtension* fall = _fallAnimation.Get()) return fall->Play(token);
  return engine::Task<>::CompletedTask();
}

}  // namespace game
