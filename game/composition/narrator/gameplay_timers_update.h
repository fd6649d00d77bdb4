#pragma once
// GameplayTimersUpdate: advances the two project-wide narrator timers in ticks
// of OtherGameSettings' tick delay. The pause timer runs on unscaled time while
// the game is paused (dropped to 0 at every unpause) and also takes the time
// spent in the background; the tasks timer runs on game time while hints are
// left to complete (dropped to 0 by each completed hint, stopped for good by
// the last). Each timer fires once per application.
//
// The scene entry raises OnApplicationPaused both for the application pause and
// for focus loss, so one stay in the background arrives as two pauses and two
// resumes: the first pause opens an interval, the first resume adds it and
// closes it, and a resume with no open interval adds nothing.
#include <string>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/string_keys.h"
#include "game/base/utils/async_extensions.h"
#include "game/base/utils/timer.h"
#include "game/composition/scenes/level_starter.h"
#include "game/core/pause/pause.h"
#include "game/ui/hints/hints_system.h"

namespace game {

class GameplayTimersUpdate : public engine::AsyncOwner, public engine::di::IInitializable, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<engine::di::Id<Timer&, StringKeys::PauseTimerInject>,
                                  engine::di::Id<Timer&, StringKeys::TasksTimerInject>, Pause&, OtherGameSettings&,
                                  HintsSystem&, LevelStarter&>;
  GameplayTimersUpdate(engine::di::Id<Timer&, StringKeys::PauseTimerInject> pauseTimer,
                       engine::di::Id<Timer&, StringKeys::TasksTimerInject> tasksTimer, Pause& pause,
                       OtherGameSettings& otherGameSettings, HintsSystem& hintsSystem, LevelStarter& levelStarter);

  engine::Event<> OnPauseTimeOver;
  engine::Event<> OnTasksTimeOver;

  bool IsPauseTimeOver() const { return _pauseTimer.TimeOver(); }
  bool IsTasksTimeOver() const { return _tasksTimer.TimeOver(); }

  void Initialize() override;
  void Dispose() override;
  std::string AsyncOwnerName() const override { return "GameplayTimersUpdate"; }

private:
  engine::Task<> Update(Timer& timer, engine::CancellationToken token, bool ignoreTimeScale);
  void StartPauseUpdate();
  void ApplicationPaused(bool paused);
  void TaskCompleted();
  bool AllHintsCompleted() const;

  Timer& _pauseTimer;
  Timer& _tasksTimer;
  Pause& _pause;
  OtherGameSettings& _otherGameSettings;
  HintsSystem& _hintsSystem;
  LevelStarter& _levelStarter;
  CancellationSource _pauseToken, _tasksToken;
  double _pauseTime;            // real seconds when the open background interval began
  bool _inBackground = false;  // an interval is open
  engine::EventToken _pauseOver, _tasksOver, _pauseChanged, _applicationPaused, _hintDone;
};

}  // namespace game
