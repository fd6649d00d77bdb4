/*
 * Keeps the run's play time as one running total of frame deltas. UpdateClearTime feeds the total
 * through AddTime, and Save and TryLoad carry it to and from a single wrapped float in the
 * progress folder. CompleteGame reads the same total when it sets a record.
 */
#include "game/core/end/clear_time_counter.h"

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "game/base/serialization/wrapper.h"
#include "game/base/string_keys.h"

namespace game {

ClearTimeCounter::ClearTimeCounter() : JsonSerialize(StringKeys::ProgressFolder) {}

void ClearTimeCounter::AddTime(float seconds) {
  if (seconds < 0) {
    engine::Log::Error("Cant add negative time");
    return;
  }
  GameTime += seconds;
}

bool ClearTimeCounter::Save() { return JsonSerialize::Save(Wrapper<float>(GameTime), StringKeys::GameTimeKey); }

bool ClearTimeCounter::TryLoad() {
  auto data = Load<Wrapper<float>>(StringKeys::GameTimeKey);
  // No play can leave a negative total (AddTime refuses it): the file is damaged.
  if (data && data->Data < 0) {
    engine::Log::Error("{0}: the play time {1} is negative; the play time is not loaded",
                       GetFullPath(StringKeys::GameTimeKey), data->Data);
    // Emptying the result sends a damaged value down the missing-file path: a stored -3 ends as 0
    // and false.
    data.reset();
  }
  if (!data) {
    GameTime = 0;
    return false;
  }
  GameTime = data->Data;
  return true;
}

void UpdateClearTime::Tick() {
  if (_pause.IsPause() || _advertisement.IsPlaying()) return;
  _counter.AddTime(engine::Time::DeltaTime());
}

}  // namespace game
