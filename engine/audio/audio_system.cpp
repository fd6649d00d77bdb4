/*
 * Derives two audio times from one clock: the raw audio clock, and a listener time that leaves out
 * paused stretches. AudioListener and AudioSettings are static shortcuts to the running engine's
 * instance.
 */
#include "engine/audio/audio_system.h"

#include "engine/runtime/engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : clock_(engine.GetClock()) {}

AudioSystem& AudioSystem::Current() { return Engine::Get().System<AudioSystem>(); }

std::int64_t AudioSystem::NowUs() const { return clock_.audioUs; }

double AudioSystem::DspTime() const { return clock_.AudioTime(); }

void AudioSystem::SetListenerPaused(bool paused) {
  // A repeated pause must not move pausedSinceUs_, or time already held would be lost.
  if (paused == listenerPaused_) return;
  if (paused)
    pausedSinceUs_ = clock_.audioUs;
  else
    pausedTotalUs_ += clock_.audioUs - pausedSinceUs_;
  listenerPaused_ = paused;
}

std::int64_t AudioSystem::ListenerTimeUs() const {
  // Paused from 5 s to 8 s: reads 5 s throughout, then 6 s at clock 9 s.
  return (listenerPaused_ ? pausedSinceUs_ : clock_.audioUs) - pausedTotalUs_;
}

bool AudioListener::Pause() { return AudioSystem::Current().ListenerPaused(); }
void AudioListener::SetPause(bool paused) { AudioSystem::Current().SetListenerPaused(paused); }

double AudioSettings::DspTime() { return AudioSystem::Current().DspTime(); }

}  // namespace engine
