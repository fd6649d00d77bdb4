#pragma once
// AnimationSound: an AnimatorExtension with an audio source that the animator's
// clips sound through: animation events call PlaySound and PlayOneShotClip. Both
// do nothing without an audio source.
//
// Content fields: those of AnimatorExtension, and "_sound".
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/presentation/animations/animator_extension.h"

namespace game {

class AnimationSound : public AnimatorExtension {
public:
  // Plays the source's own clip.
  void PlaySound();
  // Plays `clip` once over whatever the source plays; nothing for no clip.
  void PlayOneShotClip(engine::AudioClip* clip);
  // The form animation events call: the clip's asset key ("" plays nothing).
  void PlayOneShotClip(const std::string& clipKey);

  template <class V>
  void Fields(V& v) {
    AnimatorExtension::Fields(v);
    v("_sound", _sound);
  }

private:
  engine::Ref<engine::AudioSource> _sound;
};

}  // namespace game
