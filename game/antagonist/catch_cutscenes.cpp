/*
 * Places cut-scene points and camera targets on scene transforms; the local pose is zeroed after
 * attaching because it is measured from the new parent.
 */
#include "game/antagonist/catch_cutscenes.h"

#include "engine/core/math.h"

namespace game {

void AbductionCutscene::SetTargetToParent(engine::Transform* target, engine::Transform& parent) {
  if (!target) return;
  target->SetParent(&parent, true);
  target->SetLocalPosition(engine::math::kZero);
  target->SetLocalRotation(engine::math::Identity());
}

void LookAtCutscene::SetLookAt(engine::Transform& target) {
  if (engine::VirtualCamera* camera = _lookAtCamera.Get()) camera->SetLookAt(&target);
}

}  // namespace game
