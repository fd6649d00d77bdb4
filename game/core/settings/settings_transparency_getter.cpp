/*
 * Settles at injection where the opacity comes from: the live options object, or a value read
 * once.
 */
#include "game/core/settings/settings_transparency_getter.h"

namespace game {

void SettingsTransparencyGetter::Construct(SecondaryOptions* options) {
  _options = options;
  if (!options) _storedOpacity = SecondaryOptions::StoredOpacity();
}

float SettingsTransparencyGetter::Opacity() const { return _options ? _options->Opacity : _storedOpacity; }

}  // namespace game
