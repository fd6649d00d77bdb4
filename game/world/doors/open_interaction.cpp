/*
 * Moves an openable object between the states Open, Closed and Locked, each held by its own state
 * object. Awake builds them from the target's local pose and enters the one named by _stateTitle.
 * An interaction then asks the current state to transform, while MoveToState exits one state and
 * enters another. The open and closed states share one PathMovement, so it must exist before
 * SetStates runs.
 */
#include "game/world/doors/open_interaction.h"

namespace game {

void OpenInteraction::Awake() {
  if (!_target) _target = &transform();
  _movement = std::make_unique<PathMovement>(_target);
  // The pose found here counts as closed, and the open pose is derived from it.
  SetStates(_target->LocalPosition(), _target->LocalRotation());
  _currentState = &StateOf(_stateTitle);
  _currentState->Enter();
}

void OpenInteraction::OnDisable() {
  Unsubscribe();
  if (_currentState) _currentState->Exit();
}

void OpenInteraction::OnDestroy() {
  for (auto& state : _owned) state->Dispose();
  // Once this is empty, OnInteract and MoveToState no longer reach a disposed state.
  _currentState = nullptr;
}

void OpenInteraction::OnInteract(Player&) {
  if (IsAvailable() && _currentState) _currentState->Transform();
}

void OpenInteraction::MoveToState(OpeningState state) {
  _stateTitle = state;
  // Before Awake there is no state to leave: the title is only stored, and Awake enters it.
  if (!_currentState) return;
  _currentState->Exit();
  _currentState = &StateOf(_stateTitle);
  _currentState->Enter();
}

DoorPose OpenInteraction::OpenPose(const engine::Vector3& position, const engine::Quaternion& rotation,
                                   const engine::Vector3& euler, engine::NavMeshObstacle* obstacle) const {
  // With a closed x of 1 and _localPosition x = 0.5, the open x is 1.5. The turn multiplies from
  // the right, so it is about the closed door's own axes.
  return {obstacle, position + _localPosition, _openDuration, rotation * engine::math::Euler(euler)};
}

DoorPose OpenInteraction::ClosedPose(const engine::Vector3& position, const engine::Quaternion& rotation,
                                     engine::NavMeshObstacle* obstacle) const {
  return {obstacle, position, _closeDuration, rotation};
}

void OpenInteraction::SetStates(const engine::Vector3& position, const engine::Quaternion& rotation) {
  SetEntry(OpeningState::Open, Own(std::make_unique<OpenState>(*this, *_movement, _closeInteraction,
                                                                OpenPose(position, rotation, _localRotation, nullptr))));
  SetEntry(OpeningState::Closed, Own(std::make_unique<CloseState>(*this, *_movement, _openInteraction,
                                                                  ClosedPose(position, rotation, nullptr))));
  SetEntry(OpeningState::Locked, Own(std::make_unique<LockState>(_lockedInteraction)));
}

}  // namespace game
