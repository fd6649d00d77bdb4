/*
 * Lends one object to the right hand and gives it back: Grab must come first, as OnGrab and
 * ReturnGrabbedObject act on the object it stored, and Update steers the grab point until the
 * return clears the target.
 */
#include "game/antagonist/agent_grab.h"

namespace game {

void AgentGrab::Grab(engine::Transform& grabbing, engine::Transform& target) {
  _currentGrabbing = grabbing;
  _currentGrabbingTarget = target;
  _startParent = grabbing.Parent();
  _startPosition = grabbing.LocalPosition();
  _startRotation = grabbing.LocalRotation();
}

void AgentGrab::Update() {
  engine::Transform* target = _currentGrabbingTarget.Get();
  if (target && _grabPoint) _grabPoint->SetPositionAndRotation(target->Position(), target->Rotation());
}

void AgentGrab::OnGrab() {
  if (engine::Transform* grabbing = _currentGrabbing.Get(); grabbing && _rightHand) grabbing->SetParent(_rightHand.Get(), true);
}

void AgentGrab::ReturnGrabbedObject() {
  engine::Transform* grabbing = _currentGrabbing.Get();
  if (grabbing) {
    // The parent goes first, because the stored position and rotation are local to it.
    grabbing->SetParent(_startParent.Get(), false);
    grabbing->SetLocalPosition(_startPosition);
    grabbing->SetLocalRotation(_startRotation);
  }
  _currentGrabbing = nullptr;
  _currentGrabbingTarget = nullptr;
}

}  // namespace game
