#pragma once
// SoundBehaviour: the scene's ISoundPlayer over one audio source. A play that
// does not interrupt is refused during the between-clips lock, and, with
// `_waitCurrentSound`, while the source plays. A play with a delay is tested
// again when its delay (scaled time) ends. With `_delayBetweenClips` > 0 each
// play locks the emitter for the clip's length plus that time; when locks
// overlap the newest decides. Stop drops every pending play and the lock.
#include <cstdint>
#include <string>

#include "engine/async/task.h"
#include "engine/audio/audio_source.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/base/utils/async_extensions.h"
#include "game/presentation/audio/sound_player.h"

namespace game {

class SoundBehaviour : public engine::Component, public ISoundPlayer {
public:
  using Interfaces = engine::di::Interfaces<ISoundPlayer>;

  SoundBehaviour() { AsyncExtensions::Refresh(_token); }

  bool CanPlay() const override;
  void PlayShot(engine::AudioClip* clip) override;
  void PlaySound(engine::AudioClip* clip, float delay, bool loop, bool interrupt) override;
  void Stop() override;

  engine::AudioSource* Source() const { return _audioSource.Get(); }
  bool WaitDelay() const { return _waitDelay; }

  template <class V>
  void Fields(V& v) {
    v("_audioSource", _audioSource);
    v("_delayBetweenClips", _delayBetweenClips);
    v("_waitCurrentSound", _waitCurrentSound);
    v("_ignoreListenerPause", _ignoreListenerPause);
  }

protected:
  void Awake() override;
  void OnDestroy() override { AsyncExtensions::CancelAndDispose(_token); }

private:
  bool Refuses() const;
  engine::Task<> PlayDelayed(engine::AudioClip* clip, float delay, bool loop, bool interrupt,
                             engine::CancellationToken token);
  engine::Task<> Lock(float seconds, std::uint64_t lock, engine::CancellationToken token);

  engine::Ref<engine::AudioSource> _audioSource;
  float _delayBetweenClips = 0;
  bool _waitCurrentSound = false;
  bool _ignoreListenerPause = false;
  CancellationSource _token;
  engine::Ref<engine::AudioClip> _defaultClip;
  bool _waitDelay = false;
  std::uint64_t _lastLock = 0;  // the newest lock; an older one ending leaves _waitDelay alone
};

}  // namespace game
