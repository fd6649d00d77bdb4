/*
 * Drives audio sources in three ways: a loop of random clips with pauses between, a two-source
 * engine mix that follows acceleration input, and a single clip play that can be awaited. The loop
 * and the awaited play each renew a cancellation source when started, so a new start ends the one
 * before.
 */
#include "game/presentation/audio/ambient_sounds.h"

#include <algorithm>
#include <functional>

#include "engine/async/awaitables.h"
#include "engine/core/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

namespace {
// Drops the fraction: 0.0125 s gives 12. Zero and negative draws give no delay.
int Milliseconds(float seconds) { return seconds > 0 ? static_cast<int>(seconds * 1000) : 0; }
}  // namespace

// ---- EvnironmentSoundHandler

void EvnironmentSoundHandler::Awake() { _startPosition = transform().LocalPosition(); }

void EvnironmentSoundHandler::OnEnable() { Cycle(AsyncExtensions::Refresh(_token).Token()).Forget(); }

engine::Task<> EvnironmentSoundHandler::Cycle(engine::CancellationToken token) {
  co_await engine::Delay(Milliseconds(engine::Random::Range(_startDelayMin, _startDelayMax)), token);
  for (;;) {
    float pitch = engine::Random::Range(_minPitch, _maxPitch);
    float playTime = engine::Random::Range(_minDuration, _maxDuration);
    engine::Vector3 position;
    // Drawn around the position stored in Awake, so moves do not add up: start 2 with spread 0.5
    // stays within 1.5 to 2.5.
    position.x = engine::Random::Range(_startPosition.x - _positionSpread.x, _startPosition.x + _positionSpread.x);
    position.y = engine::Random::Range(_startPosition.y - _positionSpread.y, _startPosition.y + _positionSpread.y);
    position.z = engine::Random::Range(_startPosition.z - _positionSpread.z, _startPosition.z + _positionSpread.z);
    transform().SetLocalPosition(position);
    engine::AudioSource* source = _audioSource.Get();
    if (source) {
      source->SetPitch(std::max(pitch, 0.0f));
      engine::Ref<engine::AudioClip> clip;
      ExtensionUtilities::TryGetRandom(_audioClips, clip);
      source->SetClip(clip.Get());
      source->Play();
    }
    // A higher pitch shortens the wait: 6 s at pitch 1.5 becomes 4 s. The test keeps a pitch of
    // zero or less out of the division.
    co_await engine::Delay(Milliseconds(pitch > 0 ? playTime / pitch : playTime), token);
    // Here the drawn time is only a minimum; the source is then polled until it falls silent or is
    // gone.
    if (_waitForClipEnd) {
      while (_audioSource.Get() && _audioSource->IsPlaying()) co_await engine::Delay(10, token);
    }
    if (engine::AudioSource* s = _audioSource.Get()) s->Stop();
    co_await engine::Delay(Milliseconds(engine::Random::Range(_minPauseTime, _maxPauseTime)), token);
  }
}

// ---- CarSound

void CarSound::Play() {
  if (engine::AudioSource* main = _main.Get()) {
    main->Play();
    main->SetVolume(_minMainVolume);
  }
  if (engine::AudioSource* accel = _acceleration.Get()) {
    accel->Play();
    accel->SetVolume(0);
  }
}

void CarSound::Stop() {
  if (engine::AudioSource* main = _main.Get()) main->Stop();
  if (engine::AudioSource* accel = _acceleration.Get()) accel->Stop();
}

void CarSound::TweenAcceleration(float to, float duration, const engine::AnimationCurve& ease) {
  // The old fade goes first, so two tweens never write the volume together.
  _accelTweener.Kill();
  engine::AudioSource* accel = _acceleration.Get();
  if (!accel) return;
  // The lambdas hold this Ref and test it on each call, as the source may be destroyed during the
  // fade.
  engine::Ref<engine::AudioSource> source = accel;
  _accelTweener = engine::Tweens::To<float>([source] { return source.Get() ? source->Volume() : 0.0f; },
                                            [source](const float& v) {
                                              if (engine::AudioSource* s = source.Get()) s->SetVolume(v);
                                            },
                                            to, std::max(duration, 0.0f), *accel)
                      .SetEase(ease);
}

void CarSound::UpdateSound(float accel) {
  // Input leaving zero fades the acceleration source in. The fade out starts once, when the ramp
  // time is used up or the input drops, and _deccel keeps it from restarting on each call. A
  // further drop during it resets the ramp time, and with it the main pitch.
  if (accel > 0 && _lastAccel == 0) {
    TweenAcceleration(1, _maxAccelTime, _accelCurve);
    _deccel = false;
    _accelTime = 0;
  } else if (!_deccel && (_accelTime >= _maxAccelTime || accel < _lastAccel)) {
    TweenAcceleration(0, _minAccelTime, _deccelCurve);
    _deccel = true;
  } else if (accel < _lastAccel) {
    _accelTime = 0;
  }
  // Grows by one fixed step per call, so the ramp keeps real time only if called once per fixed
  // update.
  if (accel > 0 && _accelTime < _maxAccelTime) _accelTime += engine::Time::FixedDeltaTime();
  if (engine::AudioSource* main = _main.Get()) {
    float rest = 1 - accel;
    // Rises fast at first: input 0.5 gives 1 - 0.25 = 0.75, input 1 gives full volume.
    main->SetVolume(std::clamp(1 - rest * rest, _minMainVolume, 1.0f));
    main->SetPitch(std::max(1 + _accelMultiplayer * _accelTime, 0.0f));
  }
  _lastAccel = accel;
}

// ---- SoundObject

engine::Task<> SoundObject::PlaySound(engine::AudioClip* clip) {
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  engine::AudioSource* source = _audioSource.Get();
  if (!source) co_return;
  source->SetClip(clip);
  source->Play();
  engine::Ref<engine::AudioSource> ref = source;
  // Polling the token lets a newer call end this play normally instead of as cancelled.
  std::function<bool()> ended = [ref, token] {
    return token.IsCancellationRequested() || !ref.Get() || !ref->IsPlaying();
  };
  co_await engine::WaitUntil(ended);
}

}  // namespace game
