/*
 * Turns each state change into a tween toward that state's pose, and each use into the
 * transition's events followed by a request for the opposite state.
 */
#include "game/world/doors/opening_states.h"

#include "game/base/utils/extension_utilities.h"

namespace game {
namespace {

TweenPoint LocalPoint(const DoorPose& pose) {
  return TweenPoint(pose.LocalPosition, pose.LocalRotation, true, pose.Duration, engine::Ease::Linear);
}

}  // namespace

void OpenState::Enter() {
  Movement.MoveNegativeAngles(LocalPoint(_pose)).Forget();
  if (engine::NavMeshObstacle* obstacle = _pose.Obstacle.Get()) obstacle->SetEnabled(true);
}

void OpenState::Transform() {
  ExtensionUtilities::Invoke(Events);
  Switcher.MoveToState(OpeningState::Closed);
}

void CloseState::Enter() {
  // The callback holds its own copy of the reference and looks it up again when the move ends,
  // since the obstacle may be gone by then.
  engine::Ref<engine::NavMeshObstacle> obstacle = _pose.Obstacle;
  Movement.MoveNegativeAngles(LocalPoint(_pose), [obstacle] {
    if (engine::NavMeshObstacle* o = obstacle.Get()) o->SetEnabled(false);
  }).Forget();
}

void CloseState::Transform() {
  ExtensionUtilities::Invoke(Events);
  Switcher.MoveToState(OpeningState::Open);
}

void LockState::Transform() { ExtensionUtilities::Invoke(_events); }

}  // namespace game
