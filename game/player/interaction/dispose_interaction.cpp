/*
 * Implements the state changes of the disposable objects: restoring through MoveToState and
 * Initialize, and disposing with a notification.
 */
#include "game/player/interaction/dispose_interaction.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace game {

void DisposeInteraction::Initialize() {
  if (IsDisposed())
    OnDisposeInitialize();
  else
    OnAvailableInitialize();
}

void DisposeInteraction::MoveToState(DisposableState state) {
  _stateTitle = state;
  OnMoveToState();
}

void DisposeInteraction::Dispose() {
  // The state changes first, so the availability hook and the OnDisposed listeners already see
  // IsDisposed as true.
  _stateTitle = DisposableState::Disposed;
  SetIsAvailable(false);
  _onDisposed.Raise();
}

void DisposeFakeInteraction::OnInteract(Player&) {
  IDisposeEventCondition* condition = _condition.Get();
  if (!condition) {
    engine::Log::Error("{0}: DisposeFakeInteraction has no condition; it stays available", gameObject().Path());
    return;
  }
  // Dispose runs inside OnInteract, so OnDisposed is raised before the OnInteracted event of the
  // same use.
  if (condition->TryDispose(_startInteraction)) Dispose();
}

void DisposableBehaviour::Initialize() {
  if (IsDisposed())
    OnDisposeInitialize();
  else
    OnAvailableInitialize();
  OnInitialize();
}

void DisposableBehaviour::Dispose() {
  _stateTitle = DisposableState::Disposed;
  // The object's own hook finishes before outside listeners are told.
  OnDispose();
  _onDisposed.Raise();
}

}  // namespace game
