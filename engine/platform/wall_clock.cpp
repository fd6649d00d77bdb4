#include "engine/platform/wall_clock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace engine {

namespace {

std::optional<std::int64_t>& Pinned() {
  static std::optional<std::int64_t> pinned;
  return pinned;
}

// The local time's offset from universal time at `now`, in seconds.
std::int64_t LocalOffsetSeconds(std::time_t now) {
  std::tm local{};
  std::tm universal{};
  localtime_r(&now, &local);
  gmtime_r(&now, &universal);
  // Both broken-down times read back as if they were universal: their difference is the offset.
  return static_cast<std::int64_t>(timegm(&local)) - static_cast<std::int64_t>(timegm(&universal));
}

}  // namespace

std::int64_t WallClock::LocalMilliseconds() {
  if (Pinned()) return *Pinned();
  const auto now = std::chrono::system_clock::now();
  const std::int64_t utcMs = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  return utcMs + LocalOffsetSeconds(std::chrono::system_clock::to_time_t(now)) * 1000;
}

void WallClock::Pin(std::int64_t localMilliseconds) { Pinned() = localMilliseconds; }

void WallClock::Reset() { Pinned().reset(); }

}  // namespace engine
