/*
 * Runs a list of scene actions through a condition and uses the event up once that condition
 * accepts.
 */
#include "game/world/disposable_event.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace game {

bool AllTrue::TryDispose(const std::vector<engine::InterfaceRef<IEvent>>& events) {
  for (const engine::InterfaceRef<IEvent>& e : events)
    if (!e->TryInvoke()) return false;
  return true;
}

bool AllTrueNotDisposed::TryDispose(const std::vector<engine::InterfaceRef<IEvent>>& events) {
  if (IEnvironmentDisposable* disposable = _disposable.Get(); disposable && disposable->IsDisposed()) return false;
  return AllTrue::TryDispose(events);
}

bool DisposableEvent::TryInvoke() {
  if (IsDisposed()) return false;
  IDisposeEventCondition* condition = _condition.Get();
  if (!condition) {
    // Without a condition the actions are not run, and the error is logged on each such call.
    engine::Log::Error("{0}: DisposableEvent has no condition; it stays available", gameObject().Path());
    return false;
  }
  if (!condition->TryDispose(_events)) return false;
  // Disposal follows the actions, so while they run this event does not yet count as used up.
  Dispose();
  return true;
}

}  // namespace game
