/*
 * Supplies an opacity: 1 before Construct, then the injected options' current value, or without
 * options the preference read once in Construct (0.5 by default).
 */
#include "game/ui/settings_transparency_getter.h"

#include "engine/platform/prefs.h"
#include "game/core/string_keys.h"

namespace game {

void SettingsTransparencyGetter::Construct(SecondaryOptions* options) {
  _injected = true;
  _options = options;
  if (!options) _storedOpacity = engine::Prefs::GetFloat(StringKeys::OpacityKey, 0.5f);
}

float SettingsTransparencyGetter::Opacity() const {
  if (!_injected) return 1;
  return _options ? _options->Opacity : _storedOpacity;
}

}  // namespace game
