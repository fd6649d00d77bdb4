/*
 * Implements an id-to-state table and the two stores built on it. The run's store is loaded and
 * saved on request, while the collectables' store reads its file on construction and derives a
 * count from the table. Both write the table as a plain list of records and rebuild the ids from
 * it on reading.
 */
#include "game/core/progress/state_serializer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/base/serialization/wrapper.h"
#include "game/base/string_keys.h"
#include "game/core/progress/saved_tables.h"

namespace game {

bool StateTable::TryGetData(const std::string& id, StateData& data) const {
  const StateData* stored = _states.TryGet(id);
  // On a miss the caller's data is left as it was.
  if (!stored) return false;
  data = *stored;
  return true;
}

void StateTable::AddData(const StateData& data) { _states.Set(data.Id, data); }

StateSerializer::StateSerializer() : JsonSerialize(StringKeys::ProgressFolder) {}

bool StateSerializer::Save() {
  engine::Log::Info("Save states in file");
  return JsonSerialize::Save(Wrapper(TableRecords(_states)), StringKeys::StatesKey);
}

bool StateSerializer::TryLoad() {
  engine::Log::Info("Load states from file");
  auto table = LoadSavedTable<StateData>(*this, StringKeys::StatesKey);
  // A failed read empties the table too, so states from before the load do not leak into the run.
  _states = table ? std::move(*table) : engine::OrderedMap<std::string, StateData>{};
  return table.has_value();
}

CollectableSerializer::CollectableSerializer(OtherGameSettings& otherGameSettings)
    : JsonSerialize(StringKeys::CollectablesFolder), _otherGameSettings(otherGameSettings) {
  if (auto table = LoadSavedTable<StateData>(*this, StringKeys::CollectablesKey)) _states = std::move(*table);
  // Has to follow the load, since the count is taken from the table.
  UpdateCounter();
}

bool CollectableSerializer::Save() {
  engine::Log::Info("Save collectables");
  return JsonSerialize::Save(Wrapper(TableRecords(_states)), StringKeys::CollectablesKey);
}

// AddData does not touch the count, so it is current only after this runs. With three stored
// states of which two are "Collected", the result is 2.
void CollectableSerializer::UpdateCounter() {
  CollectedCount = static_cast<int>(std::count_if(_states.begin(), _states.end(),
                                                  [](const auto& entry) { return entry.second.State == "Collected"; }));
}

int CollectableSerializer::MaxCount() const { return _otherGameSettings.MaxCollectables(); }

}  // namespace game
