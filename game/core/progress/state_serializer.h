#pragma once
// The saved states of scene objects by id. StateSerializer keeps the openables
// and one-shot objects of every scene of the run ("Satables", with the run
// progress); CollectableSerializer keeps the collectables across runs
// ("Collectables", read once when made and written on each collection).
#include <string>

#include "engine/core/ordered_map.h"
#include "engine/di/inject.h"
#include "game/base/contracts/state_collector.h"
#include "game/base/serialization/json_serialize.h"
#include "game/base/serialization/progress_serializer.h"
#include "game/base/settings/other_game_settings.h"

namespace game {

// The states by id, in the order the ids were first stored.
class StateTable : public IStateCollector {
public:
  bool TryGetData(const std::string& id, StateData& data) const override;
  void AddData(const StateData& data) override;
  const engine::OrderedMap<std::string, StateData>& States() const { return _states; }

protected:
  engine::OrderedMap<std::string, StateData> _states;
};

class StateSerializer : public JsonSerialize, public StateTable, public IProgressSerializer {
public:
  using Interfaces = engine::di::Interfaces<IStateCollector, IProgressSerializer, IClearable>;
  StateSerializer();

  // Writes every state, an empty array too.
  bool Save() override;
  // False, and empty, for a missing or damaged file (duplicate ids included).
  bool TryLoad() override;
  void Clear() override { _states.clear(); }
};

class CollectableSerializer : public JsonSerialize, public StateTable {
public:
  using Interfaces = engine::di::Interfaces<IStateCollector>;
  using Inject = engine::di::Ctor<OtherGameSettings&>;
  // Reads the file; a missing or damaged one leaves the table empty.
  explicit CollectableSerializer(OtherGameSettings& otherGameSettings);

  bool Save();
  // Counts the stored states that are "Collected".
  void UpdateCounter();
  int CollectedCount = 0;
  int MaxCount() const;

private:
  OtherGameSettings& _otherGameSettings;
};

}  // namespace game
