#pragma once
// AudioSource: a component with a simulated playhead over the audio clock.
//
// - Play() starts the clip from the start (or from a time set while stopped);
//   PlayScheduled(t) starts it at audio-clock time t; SetScheduledEndTime(t) ends it
//   at t. The playhead advances by audio time × pitch; a clip that does not loop
//   ends after (length − start) / pitch seconds. PlayOneShot plays a clip over
//   whatever plays, without touching the clip, and ends on its own.
// - IsPlaying(): true from Play/PlayScheduled (a scheduled source counts as playing
//   while it waits) until Stop(), the end of the clip or the scheduled end, and
//   while a one-shot sounds; false while paused. Pause() holds everything, UnPause()
//   resumes where it stood.
// - The listener pause holds a source that does not ignore it (playhead and
//   schedules) without changing IsPlaying.
// - Disabling the component (or deactivating its object) stops it; enabling it
//   plays it when playOnAwake is set. A source that is not active and enabled
//   refuses to play, with a warning.
//
// Content fields: "clip" ({"$asset": ...}), "output" (AudioMixerGroupRef), "volume"
// (0..1), "pitch" (0 or more), "loop", "playOnAwake", "ignoreListenerPause".
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class AudioSystem;

enum class AudioSourceState { Stopped, Scheduled, Playing, Paused };
ENGINE_ENUM(AudioSourceState, Stopped, Scheduled, Playing, Paused)

class AudioSource final : public Component {
public:
  struct OneShot {
    AudioClip* clip;
    float volumeScale;
  };

  AudioClip* Clip() const { return clip_.Get(); }
  // A different clip stops the clip that plays (one-shots go on).
  void SetClip(AudioClip* clip);
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);  // 0 or more; otherwise std::invalid_argument
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool IgnoreListenerPause() const { return ignoreListenerPause_; }
  void SetIgnoreListenerPause(bool ignore);
  AudioMixerGroup* Output() const { return output_; }
  void SetOutput(AudioMixerGroup* group) { output_ = group; }

  void Play();
  void PlayScheduled(double dspTime);
  // Ends the clip that plays (or waits to) at audio-clock time `dspTime`.
  void SetScheduledEndTime(double dspTime);
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();

  bool IsPlaying() const;
  AudioSourceState State() const;
  // The playhead in seconds into the clip (0 when stopped).
  float Time() const;
  // Seeks the clip that plays; while stopped, the place the next Play starts from.
  void SetTime(float seconds);
  // Playing and held by the listener pause.
  bool IsHeldByListener() const;
  std::vector<OneShot> PlayingOneShots() const;

  template <class V>
  void Fields(V& v) {
    v("clip", clip_);
    v("output", outputRef_);
    v("volume", volume_);
    v("pitch", pitch_);
    v("loop", loop_);
    v("playOnAwake", playOnAwake_);
    v("ignoreListenerPause", ignoreListenerPause_);
  }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

  // One sounding clip: its playhead was at `position` seconds at local time `atUs`
  // (a time in the future: it waits to start).
  struct Voice {
    Ref<AudioClip> clip;
    double position = 0;
    std::int64_t atUs = 0;
    float volumeScale = 1;
  };
  struct Playhead {
    bool sounding = false;  // started and not ended
    bool waiting = false;   // scheduled, not started yet
    double position = 0;
  };

  AudioSystem& Audio() const;
  // The source's own time: the audio clock, less the listener pauses it obeys.
  std::int64_t LocalNowUs() const;
  // The time the playheads are read at: frozen while paused.
  std::int64_t EvalNowUs() const { return paused_ ? pausedAtUs_ : LocalNowUs(); }
  Playhead Read(const Voice& voice, bool loop, std::int64_t endUs, std::int64_t nowUs) const;
  // Brings the stored state to now: ended voices go, running ones are re-anchored.
  void Settle();
  void Shift(std::int64_t deltaUs);
  bool CanPlay(const char* what) const;
  void Start(std::int64_t atUs);

  Ref<AudioClip> clip_;
  AudioMixerGroupRef outputRef_;
  AudioMixerGroup* output_ = nullptr;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;
  bool ignoreListenerPause_ = false;

  mutable AudioSystem* audio_ = nullptr;
  bool hasMain_ = false;
  Voice main_;
  std::int64_t endUs_ = kNever;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
  std::int64_t pausedAtUs_ = 0;
  double startPosition_ = 0;  // where the next Play starts
};

}  // namespace engine
