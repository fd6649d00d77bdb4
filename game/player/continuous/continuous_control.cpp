/*
 * Keeps one weak reference, _currentContinuous, to the interaction that holds the player, and lets
 * the handlers compare, replace or clear it. Events of the bound interactions come in through the
 * subscriptions made in the constructor and end in EnterContinious, ExitContinious or
 * ChangePermissions. Input travels the other way: it goes to the current interaction's permission
 * record, which forwards it to its handler. With no current interaction, input is dropped.
 */
#include "game/player/continuous/continuous_control.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/input/input_manager.h"
#include "game/player/continuous/continuous_subscriptions.h"

namespace game {

ContinuousControl::ContinuousControl(GameState& gameState, ICatchPlayer& catchPlayer, IInputSystem& input,
                                     std::vector<IContinuous*> continuousInteractions,
                                     PlatformSettings& platformSettings)
    : _gameState(gameState), _catchPlayer(catchPlayer), _input(input),
      _continuousInteractions(std::move(continuousInteractions)) {
  _catchEndToken = _catchPlayer.OnCatchAnimationEnd().Subscribe([this] { Interrupt(); });
  _actionToken = _input.OnThrow().Subscribe([this] { Action(); });
  for (IContinuous* continuous : _continuousInteractions) {
    IContinuous& c = *continuous;
    // Capturing &c binds the interaction itself, not the loop variable, so each handler keeps its
    // own target after the loop. The null last handler means that OnInterrupted gets no reaction
    // here.
    _subscriptions.Add(std::make_shared<ContinuousSubscriptions>(
        c, [this, &c] { EnterContinious(c); }, [this, &c] { ExitContinious(c); }, [this, &c] { ChangePermissions(c); },
        nullptr));
  }
  _isMobile = platformSettings.IsMobile();
}

// IDriving is no base of IContinuous, so this casts across on the object's real type. No current
// interaction gives null and therefore false.
bool ContinuousControl::IsDriving() const { return dynamic_cast<IDriving*>(_currentContinuous.Get()) != nullptr; }

void ContinuousControl::SetCursorFree(bool free) const {
  if (_isMobile) return;
  engine::input::Cursor::SetLockState(free ? engine::input::CursorLockMode::None : engine::input::CursorLockMode::Locked);
  engine::input::Cursor::SetVisible(free);
}

void ContinuousControl::EnterContinious(IContinuous& continuous) {
  if (IContinuous* current = _currentContinuous.Get()) {
    engine::Log::Warning("Interrupt continious");
    // An interrupted interaction that freed the cursor gets it locked again unless
    // the new one frees it too.
    const bool relock = current->Permessions().ShowCursor && !continuous.Permessions().ShowCursor;
    // Dropped before it is interrupted: an exit it raises from inside Interrupt is
    // then the exit of an interaction that is no longer current.
    _currentContinuous = nullptr;
    current->Interrupt();
    if (relock) SetCursorFree(false);
  }
  _currentContinuous = &continuous;
  if (continuous.Permessions().ShowCursor) SetCursorFree(true);
  // A hand-over raises no OnContiniousEnd, so listeners can see two starts in a row and must treat
  // the second as a replacement.
  OnContiniousStart.Raise(continuous);
}

void ContinuousControl::ExitContinious(IContinuous& continuous) {
  // When B has replaced A, a late OnExit of A finds B current and stops here, so B keeps the
  // player and its cursor state.
  if (_currentContinuous.Get() != &continuous) {
    engine::Log::Warning("Interrupted continious end");
    return;
  }
  if (continuous.Permessions().ShowCursor) SetCursorFree(false);
  _currentContinuous = nullptr;
  OnContiniousEnd.Raise();
}

void ContinuousControl::ChangePermissions(IContinuous& continuous) {
  if (_currentContinuous.Get() != &continuous) return;
  SetCursorFree(continuous.Permessions().ShowCursor);
  OnContiniousChanged.Raise(continuous);
}

void ContinuousControl::Interrupt() {
  if (IContinuous* current = _currentContinuous.Get()) {
    if (current->Permessions().ShowCursor) SetCursorFree(false);
    // Cleared before the call, so an OnExit raised inside Interrupt is turned away by
    // ExitContinious and the end is announced once, below.
    _currentContinuous = nullptr;
    current->Interrupt();
  }
  OnContiniousEnd.Raise();
}

void ContinuousControl::Back() {
  if (IContinuous* current = _currentContinuous.Get()) current->Permessions().Back();
}

void ContinuousControl::Action() {
  if (_gameState.IsPause()) return;
  if (IContinuous* current = _currentContinuous.Get()) current->Permessions().Action();
}

void ContinuousControl::Move(float, float) {
  if (IContinuous* current = _currentContinuous.Get())
    current->Permessions().Move(_input.ForwardMovement(), _input.SideMovement());
}

// The handlers capture this, so they have to be removed before the object goes away.
void ContinuousControl::Dispose() {
  _catchPlayer.OnCatchAnimationEnd().Unsubscribe(_catchEndToken);
  _input.OnThrow().Unsubscribe(_actionToken);
  _subscriptions.UnsubscribeAll();
}

}  // namespace game
