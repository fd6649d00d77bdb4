#include <stdexcept>
#include <string>

#include "game/base/settings/difficulty_data.h"
#include "game/base/settings/graphics_data.h"
#include "game/base/settings/scenes_data.h"

namespace game {

namespace {
// The content loader reports the message with the asset's file.
void Require(bool present, const char* field) {
  if (!present) throw std::invalid_argument(std::string("field '") + field + "' is missing");
}

// Visits an asset's fields and requires every reference among them to be set.
struct RequireEveryReference {
  template <class T>
  void operator()(const char* field, const engine::Ref<T>& ref) const {
    Require(ref.IsSet(), field);
  }
};
}  // namespace

void DifficultyData::OnLoaded() {
  RequireEveryReference check;
  Fields(check);
}

void GraphicsData::OnLoaded() {
  RequireEveryReference check;
  Fields(check);
}

void ScenesData::OnLoaded() {
  Require(!_menu.Empty(), "_menu");
  Require(!_start.Empty(), "_start");
}

}  // namespace game
