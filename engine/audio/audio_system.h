#pragma once
// Audio is headless: nothing is heard, everything can be observed. Time for audio
// is the audio clock (Clock::audioUs): unscaled, advanced by every frame and by
// Engine::SimulateBackground. Sources, schedules and mixer transitions are worked
// out from it when they are read, so nothing needs a frame hook.
//
// The listener pause holds every source that does not ignore it: their playheads
// and schedules stand still on the audio clock while it lasts, and their playing
// state does not change.
#include <cstdint>

#include "engine/runtime/engine_system.h"

namespace engine {

class Engine;
struct Clock;

class AudioSystem final : public EngineSystem {
public:
  explicit AudioSystem(Engine& engine);

  // The audio system of the running engine (made on first use).
  static AudioSystem& Current();

  // The audio clock now, in microseconds and in seconds.
  std::int64_t NowUs() const;
  double DspTime() const;

  bool ListenerPaused() const { return listenerPaused_; }
  void SetListenerPaused(bool paused);
  // The audio clock with the listener pauses left out: the time that sources obeying
  // the listener pause live in. It stands still while the listener is paused.
  std::int64_t ListenerTimeUs() const;

private:
  const Clock& clock_;
  bool listenerPaused_ = false;
  std::int64_t pausedSinceUs_ = 0;
  std::int64_t pausedTotalUs_ = 0;
};

// The global listener of the running engine.
struct AudioListener {
  static bool Pause();
  static void SetPause(bool paused);
};

struct AudioSettings {
  // The audio clock in seconds (the time PlayScheduled and SetScheduledEndTime take).
  static double DspTime();
};

}  // namespace engine
