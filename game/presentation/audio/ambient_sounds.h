#pragma once
// Scene sounds that live by themselves once placed: the wandering ambient
// emitter, the engine sound of the drivable cars, a plain awaitable sound
// object, and AudioInfo, a data asset of sound settings.
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "game/base/utils/async_extensions.h"

namespace game {

// Plays a random clip at a random pitch for a random time at a random spot
// around where it was placed, then pauses a random time, over and over while
// enabled. Disabling ends the cycle; enabling starts a fresh one.
class EvnironmentSoundHandler : public engine::Component {
public:
  template <class V>
  void Fields(V& v) {
    v("_audioSource", _audioSource);
    v("_waitForClipEnd", _waitForClipEnd);
    v("_minDuration", _minDuration);
    v("_maxDuration", _maxDuration);
    v("_minPauseTime", _minPauseTime);
    v("_maxPauseTime", _maxPauseTime);
    v("_minPitch", _minPitch);
    v("_maxPitch", _maxPitch);
    v("_startDelayMin", _startDelayMin);
    v("_startDelayMax", _startDelayMax);
    v("_positionSpread", _positionSpread);
    v("_audioClips", _audioClips);
  }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { AsyncExtensions::CancelAndDispose(_token); }
  void OnDestroy() override { AsyncExtensions::CancelAndDispose(_token); }

private:
  engine::Task<> Cycle(engine::CancellationToken token);

  engine::Ref<engine::AudioSource> _audioSource;
  bool _waitForClipEnd = false;
  float _minDuration = 0, _maxDuration = 0;
  float _minPauseTime = 0, _maxPauseTime = 0;
  float _minPitch = 1, _maxPitch = 1;
  float _startDelayMin = 0, _startDelayMax = 0;
  engine::Vector3 _positionSpread{0, 0, 0};
  std::vector<engine::Ref<engine::AudioClip>> _audioClips;
  engine::Vector3 _startPosition{0, 0, 0};
  CancellationSource _token;
};

// The running sound and the acceleration layer of a drivable car. The
// controllers call Play and Stop around control and UpdateSound on each
// movement step with the forward input (0..1).
class CarSound : public engine::Component {
public:
  void Play();
  void Stop();
  void UpdateSound(float accel);

  float AccelTime() const { return _accelTime; }
  bool Deccel() const { return _deccel; }

  template <class V>
  void Fields(V& v) {
    v("_main", _main);
    v("_minMainVolume", _minMainVolume);
    v("_acceleration", _acceleration);
    v("_accelCurve", _accelCurve);
    v("_deccelCurve", _deccelCurve);
    v("_maxAccelTime", _maxAccelTime);
    v("_minAccelTime", _minAccelTime);
    v("_accelMultiplayer", _accelMultiplayer);
  }

private:
  void TweenAcceleration(float to, float duration, const engine::AnimationCurve& ease);

  engine::Ref<engine::AudioSource> _main;
  float _minMainVolume = 0;
  engine::Ref<engine::AudioSource> _acceleration;
  engine::AnimationCurve _accelCurve, _deccelCurve;
  float _maxAccelTime = 0;
  float _minAccelTime = 0;
  float _accelMultiplayer = 0.75f;
  engine::Tween _accelTweener;
  float _lastAccel = 0;
  float _accelTime = 0;
  bool _deccel = false;
};

// A source that can be played and awaited to its end.
class SoundObject : public engine::Component {
public:
  SoundObject() { AsyncExtensions::Refresh(_token); }
  engine::AudioSource* AudioSource() const { return _audioSource.Get(); }
  // Completes when the source stops playing (tested each frame) or a newer play starts.
  engine::Task<> PlaySound(engine::AudioClip* clip);

  template <class V>
  void Fields(V& v) {
    v("_audioSource", _audioSource);
  }

protected:
  void OnDestroy() override { AsyncExtensions::CancelAndDispose(_token); }

private:
  engine::Ref<engine::AudioSource> _audioSource;
  CancellationSource _token;
};

// Sound settings as a data asset; no game logic reads it.
class AudioInfo : public engine::Asset {
public:
  engine::Ref<engine::AudioClip> clip;
  engine::AudioMixerGroupRef output;
  float volume = 1;
  bool loop = false;
  engine::AnimationCurve volumeRolloff;
  bool ignoreListenerPause = false;
  bool fadeIn = false;
  float fadeInTime = 0.7f;
  bool fadeOut = false;
  float fadeOutTime = 0.7f;

  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    v("output", output);
    v("volume", volume);
    v("loop", loop);
    v("volumeRolloff", volumeRolloff);
    v("ignoreListenerPause", ignoreListenerPause);
    v("fadeIn", fadeIn);
    v("fadeInTime", fadeInTime);
    v("fadeOut", fadeOut);
    v("fadeOutTime", fadeOutTime);
  }
};

}  // namespace game
