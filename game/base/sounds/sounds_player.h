#pragma once
// A music player. This build is silent: it keeps what it was asked to play.
#include "engine/async/task.h"
#include "engine/audio/audio_clip.h"
#include "engine/di/roles.h"

namespace game {

class SoundsPlayer : public engine::di::IDisposable {
public:
  // Fades the current music out and the clip in; returns at once.
  void PlayWithFade(const engine::AudioClip* clip, float fadeDuration, bool loop);
  // Fades the music volume to the target; completes at once here.
  engine::Task<> SmoothMusic(float targetVolume, float duration);
  void ToDefault();
  void Dispose() override {}

  const engine::AudioClip* CurrentClip() const { return _clip; }
  float Volume() const { return _volume; }

private:
  const engine::AudioClip* _clip = nullptr;
  float _volume = 1;
};

}  // namespace game
