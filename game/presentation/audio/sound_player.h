#pragma once
// ISoundPlayer: an emitter that plays a clip now or after a delay, may refuse
// while busy and may lock itself for a while after each clip; and Sound, the
// record a designer's sound action carries.
#include "engine/audio/audio_clip.h"
#include "engine/scene/ref.h"

namespace game {

class ISoundPlayer {
public:
  virtual ~ISoundPlayer() = default;
  // Whether a play that does not interrupt would be accepted now.
  virtual bool CanPlay() const = 0;
  // Plays the clip once over whatever plays.
  virtual void PlayShot(engine::AudioClip* clip) = 0;
  // A null clip plays the emitter's own clip.
  virtual void PlaySound(engine::AudioClip* clip, float delay, bool loop, bool interrupt) = 0;
  virtual void Stop() = 0;
};

struct Sound {
  engine::Ref<engine::AudioClip> Clip;
  bool Loop = false;
  bool Shot = false;
  bool Interrupt = false;
  float Delay = 0;  // seconds

  // A shot plays over everything; otherwise PlaySound with the record's settings.
  void PlayOn(ISoundPlayer& player) const {
    if (Shot)
      player.PlayShot(Clip.Get());
    else
      player.PlaySound(Clip.Get(), Delay, Loop, Interrupt);
  }

  template <class V>
  void Fields(V& v) {
    v("Clip", Clip);
    v("Loop", Loop);
    v("Shot", Shot);
    v("Interrupt", Interrupt);
    v("Delay", Delay);
  }
};

}  // namespace game
