#pragma once
// The engine's clocks, kept in integer microseconds. The main loop owns one
// Clock and advances it; everything that reads time (the async scheduler,
// tweens, animators) reads it from here.
#include <cstdint>

#include "engine/core/enum_names.h"

namespace engine {

// The phases of one frame in which game code and continuations run. Input is the
// frame's input step and the start pass before the first fixed step; no
// continuation waits for it. LastUpdate is the last stage of the update: after
// every Update and the update continuations, before tweens, animation and LateTick.
enum class Phase { Input, FixedUpdate, Update, LastUpdate, LateUpdate, EndOfFrame };
ENGINE_ENUM(Phase, Input, FixedUpdate, Update, LastUpdate, LateUpdate, EndOfFrame)

struct Clock {
  std::int64_t scaledUs = 0;    // scaled game time since start
  std::int64_t unscaledUs = 0;  // unscaled game time since start (frames only)
  std::int64_t realUs = 0;      // real time, also advanced while in the background
  std::int64_t audioUs = 0;     // the audio clock: unscaled, also advanced in the background
  std::int64_t deltaScaledUs = 0;
  std::int64_t deltaUnscaledUs = 0;
  std::int64_t fixedDeltaUs = 20000;
  std::int64_t frameCount = 0;  // frames begun so far; the first frame is 1
  double timeScale = 1.0;
  Phase phase = Phase::Update;  // the phase running now (or last run)
  bool inFixedStep = false;

  static constexpr double kUsPerSecond = 1e6;
  float DeltaTime() const { return static_cast<float>(deltaScaledUs / kUsPerSecond); }
  float UnscaledDeltaTime() const { return static_cast<float>(deltaUnscaledUs / kUsPerSecond); }
  float FixedDeltaTime() const { return static_cast<float>(fixedDeltaUs / kUsPerSecond); }
  double Time() const { return scaledUs / kUsPerSecond; }
  double UnscaledTime() const { return unscaledUs / kUsPerSecond; }
  double RealTime() const { return realUs / kUsPerSecond; }
  double AudioTime() const { return audioUs / kUsPerSecond; }
};

}  // namespace engine
