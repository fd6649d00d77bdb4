#pragma once
// SoundsPlayer: a music player over two sources, its own music source, which it
// fades, pauses and switches, and the one-shot source that both project-wide
// players share for clicks and short cues. Both sources ignore the listener
// pause, except the music source while this player is paused.
#include <string>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "game/base/utils/async_extensions.h"

namespace game {

class SoundsPlayer : public engine::AsyncOwner, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<engine::AudioSource&, engine::AudioSource&>;
  SoundsPlayer(engine::AudioSource& music, engine::AudioSource& shotSource);

  bool Pause() const { return _pause; }
  engine::AudioClip* CurrentClip() const;
  bool IsPlaying() const;
  float Volume() const;
  engine::AudioSource* MusicSource() const { return _music.Get(); }

  // Pausing makes the music source obey the listener pause and pauses it;
  // resuming frees it again and resumes where it stood. The same value again does nothing.
  void SetPause(bool pause);
  void PlayMusic(engine::AudioClip* clip, bool loop);
  // Starts the clip at a time of the audio clock.
  void PlayScheduled(engine::AudioClip* clip, double time, bool loop);
  // Fades the music out over half the time, switches to the clip and fades it in
  // to 1; returns at once. A newer fade, ToDefault or Dispose drops the clip change.
  void PlayWithFade(engine::AudioClip* clip, float fadeDuration, bool loop);
  // Cancels a running fade, kills the volume tween and stops the music.
  void ToDefault();
  // At once; a running volume tween is left alone.
  void SetMusicVolume(float volume);
  void PlayShot(engine::AudioClip* clip);
  // Completes after the clip's length in scaled time (at once without a clip).
  engine::Task<> PlayShotAwaitable(engine::AudioClip* clip);
  // Tweens the music volume in unscaled time; completes at once only when the
  // last tween has ended and the volume already is the target.
  engine::Task<> SmoothMusic(float targetVolume, float duration);

  void Dispose() override;
  std::string AsyncOwnerName() const override { return "SoundsPlayer"; }

private:
  engine::Task<> Fade(engine::AudioClip* clip, float fadeDuration, bool loop, engine::CancellationToken token);

  engine::Ref<engine::AudioSource> _music;
  engine::Ref<engine::AudioSource> _shotSource;
  CancellationSource _token;
  engine::Tween _smooth;
  bool _pause = false;
};

}  // namespace game
