/*
 * Binds the secondary options and the setter that receives their widgets, both created without
 * waiting for a request.
 */
#include "game/composition/installers/settings_installer.h"

#include "engine/di/container.h"
#include "game/core/settings/secondary_options.h"

namespace game {

void SettingsInstaller::InstallBindings(engine::di::Container& container) { BindOptionsSetter(container); }

void SettingsInstaller::BindOptionsSetter(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<SecondaryOptions>().AsSingle().NonLazy();
  // The first four arguments are sliders of one type, so their order is their meaning: sound,
  // music, sensitivity, opacity.
  container.BindInterfacesAndSelfTo<SecondaryOptions::Setter>()
      .AsSingle()
      .WithArguments(_sound.Get(), _music.Get(), _sensitivity.Get(), _opacity.Get(), _vibration.Get())
      .NonLazy();
}

}  // namespace game
