#pragma once
// AudioClip: a sound asset. Headless, so only its timing is kept: length,
// frequency and sample count.
#include "engine/scene/asset.h"

namespace engine {

class AudioClip : public Asset {
public:
  // Length in seconds; derived from samples and frequency when both are given.
  float Length() const { return frequency_ > 0 && samples_ > 0 ? static_cast<float>(samples_) / frequency_ : length_; }
  int Frequency() const { return frequency_; }
  int Samples() const { return samples_ > 0 ? samples_ : static_cast<int>(length_ * static_cast<float>(frequency_)); }

  void SetLength(float seconds) { length_ = seconds; }

  template <class V>
  void Fields(V& v) {
    v("length", length_);
    v("frequency", frequency_);
    v("samples", samples_);
  }

private:
  float length_ = 0;
  int frequency_ = 44100;
  int samples_ = 0;
};

}  // namespace engine
