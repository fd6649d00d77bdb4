#pragma once
// AudioClip: a sound asset. Headless, so only its timing is kept: length,
// frequency and sample count.
//
//   {"type": "AudioClip", "fields": {"samples": 88200, "frequency": 44100}}   // 2 s
//   {"type": "AudioClip", "fields": {"length": 1.5}}
#include "engine/scene/asset.h"

namespace engine {

class AudioClip : public Asset {
public:
  // Length in seconds; derived from samples and frequency when both are given.
  float Length() const { return frequency_ > 0 && samples_ > 0 ? static_cast<float>(samples_) / frequency_ : length_; }
  int Frequency() const { return frequency_; }
  int Samples() const { return samples_ > 0 ? samples_ : static_cast<int>(length_ * static_cast<float>(frequency_)); }

  void SetLength(float seconds) { length_ = seconds; }
  void SetSamples(int samples, int frequency) {
    samples_ = samples;
    frequency_ = frequency;
  }

  template <class V>
  void Fields(V& v) {
    v("length", length_);
    v("frequency", frequency_);
    v("samples", samples_);
  }
  // Refuses negative or non-finite timing.
  void OnLoaded() override;

private:
  float length_ = 0;
  int frequency_ = 44100;
  int samples_ = 0;
};

}  // namespace engine
