#pragma once
// Binds the antagonist's services of a game scene.
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "game/antagonist/antagonist.h"
#include "game/antagonist/antagonist_ears_sensor.h"

namespace game {

class AntagonistInstaller : public engine::di::Installer {
public:
  void InstallBindings(engine::di::Container& container) override {
    // Not bound yet: the body, AntagonistEyesSensor, the animator driver, the grab, the
    // seven state factories, AntagonistStateMachine, AntagonistSound, AntagonistStats,
    // AntagonistStats.Update.
    container.BindInterfacesAndSelfTo<Antagonist>().AsSingle();
    container.BindInterfacesAndSelfTo<AntagonistEarsSensor>().AsSingle();
  }
};

}  // namespace game
