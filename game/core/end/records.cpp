/*
 * Holds the best times in memory and mirrors them to one file. The constructor filters the saved
 * rows into a table keyed by difficulty, lookups read that table, and SetRecord changes it and
 * writes all of it back.
 */
#include "game/core/end/records.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "game/base/serialization/wrapper.h"
#include "game/base/string_keys.h"
#include "game/core/progress/saved_tables.h"

namespace game {

Records::Records() : JsonSerialize(StringKeys::RecordsFolder) {
  auto rows = LoadSavedList<GameTime>(*this, StringKeys::RecordsKey);
  if (!rows) return;
  for (const GameTime& row : *rows) {
    if (!engine::EnumIsDefined(row.Difficulty)) {
      engine::Log::Error("{0}: the row of difficulty {1} names no difficulty; it is skipped",
                         GetFullPath(StringKeys::RecordsKey), static_cast<int>(row.Difficulty));
      continue;
    }
    if (GameTime* kept = _records.TryGet(row.Difficulty)) {
      engine::Log::Warning("{0}: two rows for {1}; the lower time is kept", GetFullPath(StringKeys::RecordsKey),
                           row.Difficulty);
      // With rows of 900 and 840 seconds for one difficulty, 840 stays whichever comes first in
      // the file.
      if (row.CleanTime < kept->CleanTime) *kept = row;
      continue;
    }
    _records.Set(row.Difficulty, row);
  }
}

std::optional<GameTime> Records::TryGetValue(Difficulty difficulty) const {
  // The row is returned as a copy, so callers hold no pointer into the table.
  const GameTime* row = _records.TryGet(difficulty);
  return row ? std::optional<GameTime>(*row) : std::nullopt;
}

void Records::SetRecord(float time, Difficulty difficulty) {
  const GameTime* row = _records.TryGet(difficulty);
  // An equal time returns here too, so the file is written only for a first or a strictly lower
  // time.
  if (row && !(time < row->CleanTime)) return;
  _records.Set(difficulty, GameTime{time, difficulty});
  JsonSerialize::Save(Wrapper(TableRecords(_records)), StringKeys::RecordsKey);
}

}  // namespace game
