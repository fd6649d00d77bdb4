/*
 * PlaySound either starts the source at once or hands the request to PlayDelayed, which comes back
 * to PlaySound with a delay of 0. A start may also launch Lock, which holds _waitDelay until its
 * time is up. Both coroutines wait on the current token, which Stop replaces.
 */
#include "game/presentation/audio/sound_behaviour.h"

#include "engine/async/awaitables.h"

namespace game {

namespace {
int Milliseconds(float seconds) { return seconds > 0 ? static_cast<int>(seconds * 1000) : 0; }
}  // namespace

void SoundBehaviour::Awake() {
  if (engine::AudioSource* source = _audioSource.Get()) {
    // Kept because a play with its own clip overwrites the source's clip, and a later null clip
    // needs the original.
    _defaultClip = source->Clip();
    source->SetIgnoreListenerPause(_ignoreListenerPause);
  }
}

bool SoundBehaviour::CanPlay() const {
  if (_waitDelay) return false;
  if (_waitCurrentSound) {
    engine::AudioSource* source = _audioSource.Get();
    return !(source && source->IsPlaying());
  }
  return true;
}

bool SoundBehaviour::Refuses() const { return !CanPlay(); }

void SoundBehaviour::PlayShot(engine::AudioClip* clip) {
  if (engine::AudioSource* source = _audioSource.Get()) source->PlayOneShot(clip);
}

void SoundBehaviour::PlaySound(engine::AudioClip* clip, float delay, bool loop, bool interrupt) {
  if (!_token || (!interrupt && Refuses())) return;  // no token: destroyed
  if (delay != 0) {
    PlayDelayed(clip, delay, loop, interrupt, _token->Token()).Forget();
    return;
  }
  engine::AudioSource* source = _audioSource.Get();
  if (!source) return;
  engine::AudioClip* chosen = clip ? clip : _defaultClip.Get();
  if (clip || source->Clip() != chosen) source->SetClip(chosen);
  source->SetLoop(loop);
  source->Play();
  if (_delayBetweenClips > 0 && !_token->IsCancellationRequested()) {
    engine::AudioClip* playing = source->Clip();
    float length = playing ? playing->Length() : 0.0f;
    _waitDelay = true;
    // A clip of 2 s with 0.5 s between clips locks for 2.5 s from the start of the play.
    Lock(length + _delayBetweenClips, ++_lastLock, _token->Token()).Forget();
  }
}

engine::Task<> SoundBehaviour::PlayDelayed(engine::AudioClip* clip, float delay, bool loop, bool interrupt,
                                           engine::CancellationToken token) {
  co_await engine::Delay(Milliseconds(delay), token);
  PlaySound(clip, 0, loop, interrupt);
}

engine::Task<> SoundBehaviour::Lock(float seconds, std::uint64_t lock, engine::CancellationToken token) {
  co_await engine::Delay(Milliseconds(seconds), token);
  // If a second play starts during lock 1, _lastLock is 2 and lock 1 ends without unlocking.
  if (lock == _lastLock) _waitDelay = false;
}

void SoundBehaviour::Stop() {
  AsyncExtensions::Refresh(_token);
  _waitDelay = false;
  // A Lock that still resumes after Stop then no longer matches and changes nothing.
  ++_lastLock;
  if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
}

}  // namespace game
