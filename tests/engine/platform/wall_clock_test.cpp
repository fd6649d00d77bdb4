// The local wall clock: pinned by tests, and otherwise near the system's time
// shifted by the local zone's offset.
#include "engine/platform/wall_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace engine {
namespace {

TEST(WallClockTest, APinnedClockReadsThePinnedValueUntilReset) {
  WallClock::Pin(1'600'000'000'000);
  EXPECT_EQ(WallClock::LocalMilliseconds(), 1'600'000'000'000);
  WallClock::Reset();
  const auto utc =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // Within a day of universal time whatever the zone; the zone's own offset is the host's.
  EXPECT_LT(std::llabs(WallClock::LocalMilliseconds() - utc), 26LL * 3600 * 1000);
}

TEST(WallClockTest, TheLocalTimeIsTheZonesWallClockReadAsUniversal) {
  const char* previous = std::getenv("TZ");
  const std::string saved = previous ? previous : "";
  setenv("TZ", "UTC-3", 1);  // POSIX: three hours east of Greenwich
  tzset();
  const auto utc =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::int64_t local = WallClock::LocalMilliseconds();
  if (previous)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  EXPECT_NEAR(static_cast<double>(local - utc), 3.0 * 3600 * 1000, 5000.0);
}

}  // namespace
}  // namespace engine
