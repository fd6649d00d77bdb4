#pragma once
// Binds the services of the player made from the player template.
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "game/player/player.h"
#include "game/player/player_bindings.h"

namespace game {

class PlayerInstaller : public engine::di::Installer {
public:
  using Inject = engine::di::Ctor<PlayerBindings&>;
  explicit PlayerInstaller(PlayerBindings& bindings) : _bindings(bindings) {}

  void InstallBindings(engine::di::Container& container) override {
    // Not bound yet: PlayerBody (given instance Body), CharacterInventory (arguments
    // ItemPoint, CameraPoint), PlayerSound (eager; arguments StepsSource, SFXSource,
    // SurfaceRayPoint, SurfaceManager), IStopable (given instance CameraBounce, eager).
    container.BindInterfacesAndSelfTo<Player>().AsSingle();
  }

private:
  PlayerBindings& _bindings;
};

}  // namespace game
