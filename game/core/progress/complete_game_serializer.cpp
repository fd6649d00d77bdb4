/*
 * Holds the completed difficulties as a list of names, read from disk once on construction and
 * written back whole whenever a new one is added.
 */
#include "game/core/progress/complete_game_serializer.h"

#include <algorithm>

#include "engine/core/enum_names.h"
#include "game/base/serialization/wrapper.h"
#include "game/base/string_keys.h"
#include "game/core/progress/saved_tables.h"

namespace game {

CompleteGameSerializer::CompleteGameSerializer() : JsonSerialize(StringKeys::CompleteGameFolder) {
  if (auto list = LoadSavedList<std::string>(*this, StringKeys::CompleteGameKey)) _states = std::move(*list);
}

void CompleteGameSerializer::SaveDifficulty(Difficulty difficulty) {
  if (IsComplete(difficulty)) return;
  // Stored by name, so reordering the enum leaves old files valid, while renaming a value orphans
  // its entry.
  _states.push_back(engine::EnumName(difficulty));
  JsonSerialize::Save(Wrapper(_states), StringKeys::CompleteGameKey);
}

bool CompleteGameSerializer::IsComplete(Difficulty difficulty) const {
  return std::find(_states.begin(), _states.end(), engine::EnumName(difficulty)) != _states.end();
}

}  // namespace game
