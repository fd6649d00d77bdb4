/*
 * Passes a reverse play on to the living ExtensionObject, whose routine does the stepping, and
 * compares timeline times with float precision.
 */
#include "game/presentation/timeline/timeline_extensions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "game/presentation/timeline/extension_object.h"

namespace game {

void TimelineExtensions::ReversePlay(engine::PlayableDirector& director) {
  ExtensionObject* runner = ExtensionObject::Instance();
  if (!runner) {
    engine::Log::Error("Cannot play {0} backwards: there is no ExtensionObject", director.gameObject().Name());
    return;
  }
  runner->StartReversePlay(director);
}

bool TimelineExtensions::ApproxEquals(double a, float b) { return ApproxEquals(a, static_cast<double>(b)); }

bool TimelineExtensions::ApproxEquals(double a, double b) {
  const float x = static_cast<float>(a), y = static_cast<float>(b);
  // The tolerance grows with the larger value: at 10 it is 1e-5, so 10 and 10.000005 match while
  // 10 and 10.001 do not.
  return std::fabs(x - y) <= 1e-6f * std::max(std::fabs(x), std::fabs(y));
}

}  // namespace game
