#pragma once
// Binds the antagonist's services of a game scene over the AntagonistBindings of
// its instantiated template: the body, the senses, the animator and the grab, the
// seven state factories, the state machine, the facade and the numbers.
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "game/antagonist/antagonist_bindings.h"

namespace game {

class AntagonistInstaller : public engine::di::Installer {
public:
  using Inject = engine::di::Ctor<AntagonistBindings&>;
  explicit AntagonistInstaller(AntagonistBindings& bindings) : _bindings(bindings) {}

  void InstallBindings(engine::di::Container& container) override;

private:
  AntagonistBindings& _bindings;
};

}  // namespace game
