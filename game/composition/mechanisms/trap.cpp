/*
 * Turns trigger entries into two flags, player inside and trap closed, on which the antagonist's
 * entries act. The player volumes only set the first flag, so the player must be marked before the
 * antagonist enters; a later mark closes nothing by itself. Closing goes through TryCloseTrap, and
 * the exit entry undoes it.
 */
#include "game/composition/mechanisms/trap.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace game {

void Trap::OnEnable() {
  for (const engine::Ref<PlayerTrigger>& trigger : _inTriggers)
    if (PlayerTrigger* t = trigger.Get())
      _subscriptions.Add(Subscribe(t->OnPlayerEnter, [this](PlayerTrigger&, const PlayerBody&) { SetPlayerInside(true); }));
  for (const engine::Ref<PlayerTrigger>& trigger : _outTriggers)
    if (PlayerTrigger* t = trigger.Get())
      _subscriptions.Add(Subscribe(t->OnPlayerEnter, [this](PlayerTrigger&, const PlayerBody&) { SetPlayerInside(false); }));
  if (AntagonistTrigger* enter = _antagonistEnter.Get())
    _subscriptions.Add(Subscribe(enter->OnAntagonistEnter, [this](AntagonistTrigger&, const AntagonistBody&) { OnAntagonistEnter(); }));
  if (AntagonistTrigger* exit = _antagonistExit.Get())
    _subscriptions.Add(Subscribe(exit->OnAntagonistEnter, [this](AntagonistTrigger&, const AntagonistBody&) { OnAntagonistExit(); }));
}

void Trap::SetPlayerInside(bool inside) {
  if (!IsDisposed()) _playerInsideTrap = inside;
}

void Trap::OnAntagonistEnter() {
  if (_playerInsideTrap && !_trapClosed) TryCloseTrap();
}

void Trap::TryCloseTrap() {
  CloseTrap* doors = _closeTrap.Get();
  if (!doors) {
    engine::Log::Error("{0}: Trap has no doors (_closeTrap); it stays armed", gameObject().Path());
    return;
  }
  // Both refusals come before Dispose, so doors that cannot close yet leave the trap usable for
  // the antagonist's next entry.
  if (IsDisposed() || !doors->CanCloseTrap()) return;
  Dispose();
  _trapClosed = true;
  doors->CloseDoors();
  engine::Log::Info("CloseTrap");
}

void Trap::OnAntagonistExit() {
  // Disposal is not tested here, because closing has already disposed the trap; the closed flag
  // alone decides.
  if (!_trapClosed) return;
  _trapClosed = false;
  if (CloseTrap* doors = _closeTrap.Get()) doors->OpenDoors();
  engine::Log::Info("OpenTrap");
}

}  // namespace game
