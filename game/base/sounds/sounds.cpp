/*
 * Serves clips, phrases and mixer snapshots from the audio settings record, and drives a music
 * source and a one-shot source. On the record, SetSnapshot and SetPreviousSnapshot shift a current
 * and a previous snapshot and move the mixer to the new current one. On the player, PlayWithFade
 * renews the cancellation source and starts Fade, which runs SmoothMusic down, PlayMusic, then
 * SmoothMusic up. Volume tweens share one handle, so starting a tween kills the one before it. The
 * sources are held as Refs and looked up at each use, so a call without its source does nothing or
 * returns a neutral value.
 */
#include <cmath>
#include <stdexcept>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

// ---- SoundsData

float SoundsData::AntagonistSpeechDelay() const {
  // With the default bounds 10 and 20 this gives 10 to 19.
  return static_cast<float>(engine::Random::Range(_speechDelayMin, _speechDelayMax));
}

engine::AudioClip* SoundsData::GetCatchClip() const {
  Clip clip;
  return ExtensionUtilities::TryGetRandom(_catch, clip) ? clip.Get() : nullptr;
}

bool SoundsData::TryGetPhrase(const std::vector<Phrase>& phrases, PhraseData*& phrase) {
  Phrase picked;
  bool found = ExtensionUtilities::TryGetRandom(phrases, picked);
  phrase = found ? picked.Get() : nullptr;
  // A picked entry may itself be an unset reference, so both tests are needed: true promises a
  // non-null phrase.
  return found && phrase;
}

engine::AudioClip* SoundsData::GetSoundByButtonType(ButtonSoundType type) const {
  switch (type) {
    case ButtonSoundType::big: return _bigButtonSound.Get();
    case ButtonSoundType::star1: return _star1Sound.Get();
    case ButtonSoundType::star2: return _star2Sound.Get();
    case ButtonSoundType::star3: return _star3Sound.Get();
    case ButtonSoundType::star4: return _star4Sound.Get();
    case ButtonSoundType::star5: return _star5Sound.Get();
    case ButtonSoundType::hud: return _HUDSound.Get();
    case ButtonSoundType::closePaper: return _closePaperSound.Get();
    case ButtonSoundType::error: return _errorSound.Get();
    default: return _smallButtonSound.Get();
  }
}

engine::AudioMixerSnapshot* SoundsData::GetSnapshot(SnapshotType type) const {
  const char* name = nullptr;
  switch (type) {
    case SnapshotType::Menu: name = MenuSnapshot; break;
    case SnapshotType::Game: name = GameSnapshot; break;
    case SnapshotType::CutScene: name = CutSceneSnapshot; break;
    case SnapshotType::Radio: name = RadioZoneSnapshot; break;
    case SnapshotType::Drive: name = DriveSnapshot; break;
    default: throw std::logic_error("The snapshot type " + std::to_string(static_cast<int>(type)) + " is not implemented");
  }
  engine::AudioMixer* mixer = _audioMixer.Get();
  return mixer ? mixer->FindSnapshot(name) : nullptr;
}

void SoundsData::TransitionTo(engine::AudioMixerSnapshot* snapshot, float duration) const {
  if (snapshot) snapshot->TransitionTo(duration);
}

void SoundsData::SetSnapshot(SnapshotType type, float duration) {
  // Looked up before either field changes, so a throw leaves the pair intact. A null result is
  // still stored as current, while the mixer stays where it is.
  engine::AudioMixerSnapshot* next = GetSnapshot(type);
  _previousSnapshot = _currentSnapshot;
  _currentSnapshot = next;
  TransitionTo(next, duration);
}

void SoundsData::SetPreviousSnapshot() {
  // A swap, not a history: with Game current and Menu previous, one call gives Menu and a second
  // gives Game again.
  std::swap(_currentSnapshot, _previousSnapshot);
  TransitionTo(_currentSnapshot, _smoothDuration * 0.5f);
}

bool SoundsData::TryGetMusicByScene(const std::string& scenePath, engine::AudioClip*& clip) const {
  auto it = _serializedThemes.find(scenePath);
  // A scene listed with an unset clip counts as having no theme.
  clip = it == _serializedThemes.end() ? nullptr : it->second.Get();
  return clip != nullptr;
}

float SoundsData::ConvertToDecibel(float volume) {
  // Written as a negated comparison so that NaN, which fails every ordering test, also lands here.
  if (!(volume > 0)) return -80.0f;
  // 6400 is 80 squared, so a volume of 0.25 gives 40 - 80 = -40 dB and 1 gives 0 dB.
  return std::sqrt(volume * 6400.0f) - 80.0f;
}

void SoundsData::SetMixerVolume(const char* parameter, float volume) const {
  if (engine::AudioMixer* mixer = _audioMixer.Get()) mixer->SetFloat(parameter, ConvertToDecibel(volume));
}

// ---- SoundsPlayer

SoundsPlayer::SoundsPlayer(engine::AudioSource& music, engine::AudioSource& shotSource)
    : _music(&music), _shotSource(&shotSource) {
  music.SetIgnoreListenerPause(true);
  shotSource.SetIgnoreListenerPause(true);
  AsyncExtensions::Refresh(_token);
}

engine::AudioClip* SoundsPlayer::CurrentClip() const {
  engine::AudioSource* music = _music.Get();
  return music ? music->Clip() : nullptr;
}

bool SoundsPlayer::IsPlaying() const {
  engine::AudioSource* music = _music.Get();
  return music && music->IsPlaying();
}

float SoundsPlayer::Volume() const {
  engine::AudioSource* music = _music.Get();
  return music ? music->Volume() : 0.0f;
}

void SoundsPlayer::SetPause(bool pause) {
  if (pause == _pause) return;
  // Recorded before the source is looked up, so Pause() reports the request even when the source
  // is gone.
  _pause = pause;
  engine::AudioSource* music = _music.Get();
  if (!music) return;
  if (pause) {
    music->SetIgnoreListenerPause(false);
    music->Pause();
  } else {
    music->SetIgnoreListenerPause(true);
    music->UnPause();
  }
}

void SoundsPlayer::PlayMusic(engine::AudioClip* clip, bool loop) {
  engine::AudioSource* music = _music.Get();
  if (!music) return;
  // Neither the volume nor a pending Fade is touched here; a Fade still waiting will later put in
  // its own clip.
  music->SetClip(clip);
  music->SetLoop(loop);
  music->Play();
}

void SoundsPlayer::PlayScheduled(engine::AudioClip* clip, double time, bool loop) {
  engine::AudioSource* music = _music.Get();
  if (!music) return;
  music->SetClip(clip);
  music->SetLoop(loop);
  music->PlayScheduled(time);
}

void SoundsPlayer::PlayWithFade(engine::AudioClip* clip, float fadeDuration, bool loop) {
  // Fade takes its token by value, so an older Fade keeps watching its own token after _token is
  // renewed.
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  Fade(clip, fadeDuration, loop, token).Forget();
}

engine::Task<> SoundsPlayer::Fade(engine::AudioClip* clip, float fadeDuration, bool loop,
                                  engine::CancellationToken token) {
  co_await SmoothMusic(0, fadeDuration / 2);
  // Checked after the wait, because a newer request may have come during the fade-out; without it
  // the older clip would replace the newer one.
  if (token.IsCancellationRequested()) co_return;
  PlayMusic(clip, loop);
  co_await SmoothMusic(1, fadeDuration / 2);
}

void SoundsPlayer::ToDefault() {
  // Cancelled before the tween is killed, so a Fade that resumes because of the kill finds its
  // token cancelled and does not start its clip.
  AsyncExtensions::TryCancel(_token);
  _smooth.Kill();
  if (engine::AudioSource* music = _music.Get()) music->Stop();
}

void SoundsPlayer::SetMusicVolume(float volume) {
  if (engine::AudioSource* music = _music.Get()) music->SetVolume(volume);
}

void SoundsPlayer::PlayShot(engine::AudioClip* clip) {
  engine::AudioSource* shot = _shotSource.Get();
  if (shot && clip) shot->PlayOneShot(clip);
}

engine::Task<> SoundsPlayer::PlayShotAwaitable(engine::AudioClip* clip) {
  if (!clip) co_return;
  PlayShot(clip);
  // The length is cut to whole milliseconds. The wait runs even if the shot source is gone, since
  // PlayShot reports nothing back.
  co_await engine::Delay(static_cast<int>(clip->Length() * 1000));
}

engine::Task<> SoundsPlayer::SmoothMusic(float targetVolume, float duration) {
  engine::AudioSource* music = _music.Get();
  if (!music) co_return;
  // An active tween may just be passing through the target on its way elsewhere, so equal volume
  // alone is not enough to skip.
  if (_smooth.IsValid() && !_smooth.IsActive() && music->Volume() == targetVolume) co_return;
  _smooth.Kill();
  // The tween's callbacks capture a Ref rather than the raw pointer, so they can outlast the
  // source: reads then give 0 and writes are dropped.
  engine::Ref<engine::AudioSource> source = music;
  _smooth = engine::Tweens::To<float>([source] { return source.Get() ? source->Volume() : 0.0f; },
                                      [source](const float& v) {
                                        if (engine::AudioSource* s = source.Get()) s->SetVolume(v);
                                      },
                                      targetVolume, duration, *music)
                .SetIgnoreTimeScale();
  // Awaits a local copy, because a later call may overwrite _smooth while this one is suspended.
  engine::Tween tween = _smooth;
  co_await tween;
}

void SoundsPlayer::Dispose() { AsyncExtensions::CancelAndDispose(_token); }

}  // namespace game
