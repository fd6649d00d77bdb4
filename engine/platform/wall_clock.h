#pragma once
// WallClock: the device's local wall-clock time, for the few texts that carry
// a date. Read as the milliseconds from 1970-01-01 00:00 to the local time
// (the local date and time taken as if they were universal time: no zone
// conversion). Tests pin it to a fixed value.
#include <cstdint>

namespace engine {

class WallClock {
public:
  static std::int64_t LocalMilliseconds();
  // From now on LocalMilliseconds returns `localMilliseconds`.
  static void Pin(std::int64_t localMilliseconds);
  // Back to the device's clock.
  static void Reset();
};

}  // namespace engine
