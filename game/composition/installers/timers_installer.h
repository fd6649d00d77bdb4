/*
 * Builds both timers from the sound data when the installer is constructed, then binds them under
 * separate ids.
 */
#pragma once
// The two project-wide narrator timers, in milliseconds: "PauseTimer" and "TasksTimer".
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/string_keys.h"
#include "game/base/utils/timer.h"

namespace game {

class TimersInstaller : public engine::di::Installer {
public:
  using Inject = engine::di::Ctor<SoundsData&>;
  // Multiplying by 1000 turns seconds into milliseconds, so 30 becomes 30000.
  explicit TimersInstaller(SoundsData& soundsData)
      : _pauseTimer(soundsData.TimeToPausePhrase() * 1000), _tasksTimer(soundsData.TimeToTasksPhrase() * 1000) {}

  void InstallBindings(engine::di::Container& container) override {
    // Both bindings have the type Timer, so the id is what tells them apart and an injection has
    // to name it.
    container.Bind<Timer>().FromInstance(_pauseTimer).AsCached().WithId(std::string(StringKeys::PauseTimerInject.View()));
    container.Bind<Timer>().FromInstance(_tasksTimer).AsCached().WithId(std::string(StringKeys::TasksTimerInject.View()));
  }

private:
  Timer _pauseTimer;
  Timer _tasksTimer;
};

}  // namespace game
