/*
 * Switches a character between two body poses. Both directions go through SetPose, which writes
 * the mover, the camera offset and the crouching flag together, and the matching event is raised
 * only afterwards, so listeners already see the new state. The standing pose is read once in
 * Awake, before the first Crouch can overwrite it. StandUp can refuse, so a caller has to read
 * IsCrouching again to learn the outcome.
 */
#include "game/player/body/crouching.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"

namespace game {

void CharacterCrouch::Awake() {
  if (_mover) {
    _startColliderHeight = _mover->ColliderHeight();
    _startHeightRatio = _mover->StepHeightRatio();
  }
  if (_cameraRoot) _startCameraHeight = _cameraRoot->LocalPositionOffset().y;
}

void CharacterCrouch::Crouch() {
  SetPose(_colliderHeight, _stepHeightRatio, _cameraHeight, true);
  _onCrouch.Raise();
}

void CharacterCrouch::StandUp() {
  float distance = 0;
  if (SmoothPosition* root = _cameraRoot.Get()) {
    // The height still to gain, from the offset the pose set rather than from where
    // the smoothed camera happens to be.
    distance = _startCameraHeight - root->LocalPositionOffset().y;
    engine::Transform& t = root->transform();
    engine::RaycastHit hit;
    // With the default heights the ray is 1.7 - 0.9 = 0.8 long. Without a camera root no ray is
    // cast, and standing up goes ahead.
    if (engine::Physics::Raycast(t.Position(), t.Up(), hit, distance, engine::LayerMask::GetMask({"Default"}))) {
      engine::Log::Info("Player blocked by {0}", hit.collider->gameObject().Name());
      return;
    }
  }
  engine::Log::Info("Player not blocked, raysize = {0}", distance);
  SetPose(_startColliderHeight, _startHeightRatio, _startCameraHeight, false);
  _onStandUp.Raise();
}

void CharacterCrouch::SetPose(float colliderHeight, float stepHeightRatio, float cameraHeight, bool crouching) {
  if (Mover* mover = _mover.Get()) {
    mover->SetColliderHeight(colliderHeight);
    mover->SetStepHeightRatio(stepHeightRatio);
  }
  if (SmoothPosition* root = _cameraRoot.Get()) root->SetLocalPositionOffset({0, cameraHeight, 0});
  _isCrouching = crouching;
}

}  // namespace game
