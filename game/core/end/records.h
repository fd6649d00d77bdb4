#pragma once
// Records: the best play time of a completed run per difficulty ("Records",
// kept across runs), in the order the difficulties first got a record.
#include <optional>

#include "engine/core/ordered_map.h"
#include "game/base/serialization/json_serialize.h"
#include "game/base/settings/game_enums.h"

namespace game {

// One row of the records file; members in this order.
struct GameTime {
  float CleanTime = 0;  // seconds
  game::Difficulty Difficulty = game::Difficulty::Ghost;

  template <class V>
  void Fields(V& v) {
    v("CleanTime", CleanTime);
    v("Difficulty", Difficulty);
  }
  bool operator==(const GameTime&) const = default;
};

class Records : public JsonSerialize {
public:
  // Reads the file. A row of no difficulty is skipped (an error); of two rows
  // for one difficulty the lower time is kept (a warning), since a record is a
  // best time. A missing or damaged file gives an empty table.
  Records();

  std::optional<GameTime> TryGetValue(Difficulty difficulty) const;
  // Keeps and writes the time when the difficulty has no record or a higher one.
  void SetRecord(float time, Difficulty difficulty);

private:
  engine::OrderedMap<game::Difficulty, GameTime> _records;
};

}  // namespace game
