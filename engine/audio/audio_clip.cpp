/*
 * Checks a clip's timing fields once they are loaded, throwing std::runtime_error.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <stdexcept>

namespace engine {

void AudioClip::OnLoaded() {
  // The negated test also catches NaN, which fails every ordered comparison.
  if (!(length_ >= 0) || std::isinf(length_)) throw std::runtime_error("AudioClip: the length must be 0 or more seconds");
  if (frequency_ < 0) throw std::runtime_error("AudioClip: the frequency cannot be negative");
  if (samples_ < 0) throw std::runtime_error("AudioClip: the sample count cannot be negative");
}

}  // namespace engine
