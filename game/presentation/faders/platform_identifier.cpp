/*
 * Turns a platform check made at injection into one on/off call, which each subclass applies to
 * its own target.
 */
#include "game/presentation/faders/platform_identifier.h"

#include "engine/scene/game_object.h"

namespace game {

void PlatformIdentifier::Construct(PlatformSettings& settings) {
  // Returning here leaves _platformSettings null, so GetPlatform goes on answering
  // DEFAULT_PLATFORM.
  if (!Enabled()) return;
  _platformSettings = &settings;
  SwitchAvailable(CheckPlatformIdentity(GetPlatform()));
}

Platforms PlatformIdentifier::GetPlatform() const {
  return _platformSettings ? _platformSettings->GetCurrentPlatform() : PlatformSettings::DEFAULT_PLATFORM;
}

void MBPlatfotmIdentifier::SwitchAvailable(bool value) {
  if (_mb) _mb->SetEnabled(value);
}

void GOPlatfotmIdentifier::SwitchAvailable(bool value) { gameObject().SetActive(value); }

}  // namespace game
