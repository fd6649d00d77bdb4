/*
 * Turns antagonist states into chase events using two flags: _isChase marks a chase that is on,
 * _delay a running end countdown. StateChanged starts, resumes or begins to end the chase, and
 * ExitChase counts down in a detached coroutine that _token can stop.
 */
#include "game/antagonist/chase.h"

#include "engine/async/awaitables.h"
#include "engine/runtime/engine.h"

namespace game {

Chase::Chase(AntagonistStateMachine& stateMachine, CatchPlayer& catchPlayer, OtherGameSettings& settings)
    : _stateMachine(stateMachine),
      _catchPlayer(catchPlayer),
      _settings(settings),
      _token(std::make_unique<engine::CancellationTokenSource>()) {
  _stateToken = _stateMachine.OnStateChanged.Subscribe(this, &Chase::StateChanged);
  _catchToken = _catchPlayer.OnCatchAnimationEnd().Subscribe(this, &Chase::CatchAnimationEnd);
}

void Chase::Dispose() {
  _stateMachine.OnStateChanged.Unsubscribe(_stateToken);
  _catchPlayer.OnCatchAnimationEnd().Unsubscribe(_catchToken);
  AsyncExtensions::CancelAndDispose(_token);
}

void Chase::StartChase() {
  _isChase = true;
  OnChaseStarted.Raise();
}

void Chase::StateChanged(EnemyState state) {
  if (state == EnemyState::Chase) {
    if (_delay) {
      // Cleared here because a cancelled ExitChase returns before its own reset.
      _delay = false;
      AsyncExtensions::TryCancel(_token);
      OnChaseResume.Raise();
    } else if (_isChase) {
      OnChaseResume.Raise();
    } else {
      StartChase();
    }
    return;
  }
  // The _delay test keeps a further state change from restarting the countdown: LookAround
  // followed by Disabled still uses the first one.
  if (!_isChase || _delay || state == EnemyState::MoveToPoint || state == EnemyState::Stun ||
      state == EnemyState::Linking)
    return;
  OnChaseEnding.Raise();
  ExitChase(AsyncExtensions::Refresh(_token).Token()).Forget();
}

engine::Task<> Chase::ExitChase(engine::CancellationToken token) {
  float elapsed = 0;
  _delay = true;
  // The limit itself still passes: with a duration of 1 s and 0.5 s frames, time is added three
  // times, up to 1.5.
  while (elapsed <= _settings.ChaseEndDuration() && !token.IsCancellationRequested()) {
    if (_stateMachine.CurrentState() != EnemyState::Linking) elapsed += engine::Time::DeltaTime();
    co_await engine::NextFrame(token);
  }
  if (token.IsCancellationRequested()) co_return;
  EndChase();
  _delay = false;
}

void Chase::EndChase() {
  _isChase = false;
  OnChaseEnded.Raise();
}

void Chase::CatchAnimationEnd() {
  // Stops any countdown begun on entering CatchPlayer, which would otherwise raise OnChaseEnded a
  // second time.
  AsyncExtensions::TryCancel(_token);
  _isChase = false;
  OnChaseEnded.Raise();
  _delay = false;
}

}  // namespace game
