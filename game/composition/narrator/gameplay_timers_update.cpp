/*
 * Drives two injected timers from asynchronous loops, each stopped through its own cancellation
 * source. Pause changes, background intervals and completed hints start, stop, advance or drop the
 * timers, and each timer's expiry cancels its loop before being passed on as this class's own
 * event. The constructor must run before Initialize, which takes its token from the source
 * refreshed there.
 */
#include "game/composition/narrator/gameplay_timers_update.h"

#include "engine/async/awaitables.h"
#include "engine/runtime/engine.h"

namespace game {

GameplayTimersUpdate::GameplayTimersUpdate(engine::di::Id<Timer&, StringKeys::PauseTimerInject> pauseTimer,
                                           engine::di::Id<Timer&, StringKeys::TasksTimerInject> tasksTimer,
                                           Pause& pause, OtherGameSettings& otherGameSettings,
                                           HintsSystem& hintsSystem, LevelStarter& levelStarter)
    : _pauseTimer(pauseTimer.Get()),
      _tasksTimer(tasksTimer.Get()),
      _pause(pause),
      _otherGameSettings(otherGameSettings),
      _hintsSystem(hintsSystem),
      _levelStarter(levelStarter),
      _pauseTime(engine::Time::RealtimeSinceStartup()) {
  AsyncExtensions::Refresh(_pauseToken);
  AsyncExtensions::Refresh(_tasksToken);
  _pauseOver = _pauseTimer.OnTimeOver.Subscribe([this] {
    AsyncExtensions::TryCancel(_pauseToken);
    OnPauseTimeOver.Raise();
  });
  _tasksOver = _tasksTimer.OnTimeOver.Subscribe([this] {
    AsyncExtensions::TryCancel(_tasksToken);
    OnTasksTimeOver.Raise();
  });
  _pauseChanged = _pause.OnPauseChanged.Subscribe([this] { StartPauseUpdate(); });
  _applicationPaused = _levelStarter.OnApplicationPaused.Subscribe([this](bool paused) { ApplicationPaused(paused); });
  _hintDone = _hintsSystem.OnHintDone.Subscribe([this](IHintState&) { TaskCompleted(); });
}

// With no hints at all the counts are equal (0 == 0), so this is true and Initialize starts no
// tasks loop.
bool GameplayTimersUpdate::AllHintsCompleted() const {
  return _hintsSystem.GetCompletedHintsNumber() == _hintsSystem.GetHintsNumber();
}

void GameplayTimersUpdate::Initialize() {
  if (!_tasksTimer.TimeOver() && !AllHintsCompleted()) Update(_tasksTimer, _tasksToken->Token(), false).Forget();
}

// The delay is read once, so a changed setting takes effect only when a new loop starts; a
// negative one counts as 0. Each pass adds the nominal tick, not the measured time: with 500,
// three passes add 1500.
engine::Task<> GameplayTimersUpdate::Update(Timer& timer, engine::CancellationToken token, bool ignoreTimeScale) {
  int tick = std::max(_otherGameSettings.TickDelay(), 0);
  while (!token.IsCancellationRequested()) {
    co_await engine::Delay(tick, token, ignoreTimeScale ? engine::DelayType::Unscaled : engine::DelayType::Scaled);
    timer.Update(static_cast<float>(tick));
  }
}

void GameplayTimersUpdate::StartPauseUpdate() {
  if (_pauseTimer.TimeOver()) return;
  if (_pause.IsPause()) {
    // The unpause cancelled the previous token, so each pause needs a refreshed one for its loop
    // to run.
    Update(_pauseTimer, AsyncExtensions::Refresh(_pauseToken).Token(), true).Forget();
  } else {
    AsyncExtensions::TryCancel(_pauseToken);
    _pauseTimer.DropTimer();
  }
}

void GameplayTimersUpdate::ApplicationPaused(bool paused) {
  if (paused) {
    if (!_inBackground) _pauseTime = engine::Time::RealtimeSinceStartup();
    _inBackground = true;
    return;
  }
  if (!_inBackground) return;
  _inBackground = false;
  // Seconds become the timer's milliseconds: pauses at 10.0 and 10.2 and resumes at 15.0 and 15.1
  // add 5000 once. The subtraction is done in double, before narrowing to float.
  _pauseTimer.Update(static_cast<float>((engine::Time::RealtimeSinceStartup() - _pauseTime) * 1000.0));
}

void GameplayTimersUpdate::TaskCompleted() {
  _tasksTimer.DropTimer();
  if (AllHintsCompleted()) AsyncExtensions::TryCancel(_tasksToken);
}

// The timers are project-wide, so handlers capturing this object must be removed before it goes
// away.
void GameplayTimersUpdate::Dispose() {
  _pauseTimer.OnTimeOver.Unsubscribe(_pauseOver);
  _tasksTimer.OnTimeOver.Unsubscribe(_tasksOver);
  _pause.OnPauseChanged.Unsubscribe(_pauseChanged);
  _levelStarter.OnApplicationPaused.Unsubscribe(_applicationPaused);
  _hintsSystem.OnHintDone.Unsubscribe(_hintDone);
  AsyncExtensions::CancelAndDispose(_pauseToken);
  AsyncExtensions::CancelAndDispose(_tasksToken);
}

}  // namespace game
