/*
 * Checks the settings assets when they are loaded and throws std::invalid_argument for a required
 * field that is not set. References are tested with IsSet, the scene entries with Empty.
 */
#include <stdexcept>
#include <string>

#include "game/core/settings/difficulty_data.h"
#include "game/core/settings/graphics_data.h"
#include "game/core/settings/scenes_data.h"

namespace game {

namespace {
// The content loader reports the message with the asset's file.
void Require(bool present, const char* field) {
  if (!present) throw std::invalid_argument(std::string("field '") + field + "' is missing");
}
}  // namespace

void DifficultyData::OnLoaded() {
  Require(_ghost.IsSet(), "_ghost");
  Require(_low.IsSet(), "_low");
  Require(_medium.IsSet(), "_medium");
  Require(_hard.IsSet(), "_hard");
}

void GraphicsData::OnLoaded() {
  Require(_low.IsSet(), "_low");
  Require(_medium.IsSet(), "_medium");
  Require(_high.IsSet(), "_high");
}

void ScenesData::OnLoaded() {
  // The first failure throws, so with both entries empty only _menu is reported.
  Require(!_menu.Empty(), "_menu");
  Require(!_start.Empty(), "_start");
}

}  // namespace game
