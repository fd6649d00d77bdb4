/*
 * Works out where a source's main clip and one-shots stand from the clock, instead of advancing
 * them on a tick. A Voice pairs a clip position with the time it applies to, and Read()
 * extrapolates from that pair. Settle() moves the pair up to now and drops finished voices, so it
 * must run before a change of pitch, loop or clock. Shift() moves the stored times together when a
 * pause ends or the clock changes. Those times are microseconds on the source's local clock, while
 * scheduled calls take seconds on the audio system's clock and are converted.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {
constexpr double kUs = 1e6;
}

AudioSystem& AudioSource::Audio() const {
  if (!audio_) audio_ = &AudioSystem::Current();
  return *audio_;
}

std::int64_t AudioSource::LocalNowUs() const {
  return ignoreListenerPause_ ? Audio().NowUs() : Audio().ListenerTimeUs();
}

// Neither flag set means the voice is over or its clip is gone. From position 2 s at pitch 1.5, 4
// s later gives 2 + 4 * 1.5 = 8 s: in a 5 s clip that wraps to 3 s when looping and is past the
// end otherwise.
AudioSource::Playhead AudioSource::Read(const Voice& voice, bool loop, std::int64_t endUs, std::int64_t nowUs) const {
  Playhead p;
  const AudioClip* clip = voice.clip.Get();
  if (!clip || nowUs >= endUs) return p;
  if (nowUs < voice.atUs) {
    p.waiting = true;
    p.position = voice.position;
    return p;
  }
  double position = voice.position + static_cast<double>(nowUs - voice.atUs) / kUs * pitch_;
  const double length = clip->Length();
  if (loop) {
    // The guard keeps a zero length away from fmod, which would give NaN.
    if (length > 0) position = std::fmod(position, length);
  } else if (position >= length) {
    return p;
  }
  p.sounding = true;
  p.position = position;
  return p;
}

void AudioSource::Settle() {
  const std::int64_t now = EvalNowUs();
  if (hasMain_) {
    Playhead p = Read(main_, loop_, endUs_, now);
    if (!p.sounding && !p.waiting) {
      hasMain_ = false;
      endUs_ = kNever;
    } else if (p.sounding) {
      // Position and time change together, so the playhead does not jump. A waiting voice is left
      // alone, since moving its atUs to now would lose its scheduled start.
      main_.position = p.position;
      main_.atUs = now;
    }
  }
  std::erase_if(oneShots_, [&](Voice& voice) {
    Playhead p = Read(voice, false, kNever, now);
    if (!p.sounding) return true;
    voice.position = p.position;
    voice.atUs = now;
    return false;
  });
}

void AudioSource::Shift(std::int64_t deltaUs) {
  main_.atUs += deltaUs;
  // kNever marks the absence of an end and must not turn into an ordinary time.
  if (endUs_ != kNever) endUs_ += deltaUs;
  for (Voice& voice : oneShots_) voice.atUs += deltaUs;
  pausedAtUs_ += deltaUs;
}

bool AudioSource::CanPlay(const char* what) const {
  if (IsActiveAndEnabled()) return true;
  Log::Warning("{0}: {1} ignored, the audio source is not active and enabled", AsyncOwnerName(), what);
  return false;
}

// ---------------------------------------------------------------- settings

void AudioSource::SetClip(AudioClip* clip) {
  if (clip == clip_.Get()) return;
  Settle();
  clip_ = clip;
  hasMain_ = false;
  endUs_ = kNever;
  startPosition_ = 0;
}

void AudioSource::SetVolume(float volume) { volume_ = volume >= 0 ? std::min(volume, 1.0f) : 0.0f; }

void AudioSource::SetPitch(float pitch) {
  if (!(pitch >= 0) || std::isinf(pitch)) throw std::invalid_argument("an audio source's pitch is finite and 0 or more");
  // Read() applies one pitch to all the time since atUs, so what has played is folded in at the
  // old pitch first. After 2 s at pitch 1 and 3 s at pitch 2 the position is 8 s; without this it
  // would be 10 s.
  Settle();
  pitch_ = pitch;
}

void AudioSource::SetLoop(bool loop) {
  // Wraps the position while the old setting holds: 12 s into looping a 5 s clip, turning the loop
  // off plays on from 2 s instead of ending at once.
  Settle();
  loop_ = loop;
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
  if (ignore == ignoreListenerPause_) return;
  Settle();
  const std::int64_t before = LocalNowUs();
  ignoreListenerPause_ = ignore;
  Shift(LocalNowUs() - before);  // the schedules keep their distance from now
}

// ---------------------------------------------------------------- playing

void AudioSource::Start(std::int64_t atUs) {
  // Paused one-shots get their times shifted here and carry on from where they were held; only the
  // main clip restarts.
  if (paused_) UnPause();
  Settle();
  endUs_ = kNever;
  hasMain_ = clip_ != nullptr;
  if (hasMain_) main_ = Voice{clip_, startPosition_, atUs, 1};
  startPosition_ = 0;
}

void AudioSource::Play() {
  if (CanPlay("Play")) Start(LocalNowUs());
}

void AudioSource::PlayScheduled(double dspTime) {
  if (!CanPlay("PlayScheduled")) return;
  // The wait is measured on the audio system's clock, then added to the local one: at 10 s, a
  // dspTime of 12 starts 2 s from local now. A past time starts at once.
  const std::int64_t wait = std::llround(dspTime * kUs) - Audio().NowUs();
  Start(LocalNowUs() + std::max<std::int64_t>(wait, 0));
}

void AudioSource::SetScheduledEndTime(double dspTime) {
  Settle();
  if (!hasMain_) return;
  // Not clamped, unlike the start: a time already past ends the main clip, while one-shots play
  // on.
  endUs_ = EvalNowUs() + (std::llround(dspTime * kUs) - Audio().NowUs());
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!clip || !CanPlay("PlayOneShot")) return;
  Settle();
  oneShots_.push_back(Voice{clip, 0, EvalNowUs(), volumeScale});
}

void AudioSource::Stop() {
  hasMain_ = false;
  oneShots_.clear();
  paused_ = false;
  endUs_ = kNever;
  startPosition_ = 0;
}

void AudioSource::Pause() {
  if (paused_) return;
  Settle();
  pausedAtUs_ = LocalNowUs();
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  // Paused at 3 s and resumed at 5 s, the times move by 2 s, so the pause does not count as
  // playing time.
  Shift(LocalNowUs() - pausedAtUs_);
  paused_ = false;
}

// ---------------------------------------------------------------- reading

bool AudioSource::IsPlaying() const {
  if (paused_) return false;
  const std::int64_t now = LocalNowUs();
  if (hasMain_) {
    Playhead p = Read(main_, loop_, endUs_, now);
    if (p.sounding || p.waiting) return true;
  }
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const Voice& voice) { return Read(voice, false, kNever, now).sounding; });
}

AudioSourceState AudioSource::State() const {
  const std::int64_t now = EvalNowUs();
  Playhead main = hasMain_ ? Read(main_, loop_, endUs_, now) : Playhead{};
  const bool oneShot = std::any_of(oneShots_.begin(), oneShots_.end(),
                                   [&](const Voice& voice) { return Read(voice, false, kNever, now).sounding; });
  // Tested before paused_, so a paused source with nothing left to play reports Stopped.
  if (!main.sounding && !main.waiting && !oneShot) return AudioSourceState::Stopped;
  if (paused_) return AudioSourceState::Paused;
  return main.waiting && !oneShot ? AudioSourceState::Scheduled : AudioSourceState::Playing;
}

float AudioSource::Time() const {
  if (!hasMain_) return static_cast<float>(startPosition_);
  Playhead p = Read(main_, loop_, endUs_, EvalNowUs());
  return static_cast<float>(p.sounding || p.waiting ? p.position : 0.0);
}

void AudioSource::SetTime(float seconds) {
  double time = std::max(0.0f, seconds);
  if (const AudioClip* clip = clip_.Get()) time = std::min(time, static_cast<double>(clip->Length()));
  // Brings atUs up to now first; otherwise the time played so far would be added to the new
  // position.
  Settle();
  if (hasMain_)
    main_.position = time;
  else
    startPosition_ = time;
}

bool AudioSource::IsHeldByListener() const {
  return !ignoreListenerPause_ && Audio().ListenerPaused() && IsPlaying();
}

std::vector<AudioSource::OneShot> AudioSource::PlayingOneShots() const {
  std::vector<OneShot> out;
  const std::int64_t now = EvalNowUs();
  for (const Voice& voice : oneShots_)
    if (Read(voice, false, kNever, now).sounding) out.push_back({voice.clip.Get(), voice.volumeScale});
  return out;
}

// ---------------------------------------------------------------- lifecycle

void AudioSource::Awake() {
  if (!(pitch_ >= 0) || std::isinf(pitch_)) {
    Log::Error("{0}: the audio source's pitch {1} is not a finite number of 0 or more; using 1", AsyncOwnerName(),
               pitch_);
    pitch_ = 1;
  }
  SetVolume(volume_);
  output_ = outputRef_.Resolve();
  if (outputRef_.mixer && !output_)
    Log::Error("{0}: the mixer {1} has no group \"{2}\"", AsyncOwnerName(), outputRef_.mixer->Key(), outputRef_.group);
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
