#pragma once
// Binds the services of the player made from the player template: the body, the
// hands, the player service and the camera bounce, and the template's reach
// sensor. The reach volume rides on the player's body (a trigger of the body
// meets static interactables; one added to it later would not), so the
// interactor takes it from here rather than from a scene object.
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "game/player/player_bindings.h"

namespace game {

class PlayerInstaller : public engine::di::Installer {
public:
  using Inject = engine::di::Ctor<PlayerBindings&>;
  explicit PlayerInstaller(PlayerBindings& bindings) : _bindings(bindings) {}

  void InstallBindings(engine::di::Container& container) override;

private:
  PlayerBindings& _bindings;
};

}  // namespace game
