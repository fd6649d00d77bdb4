#pragma once
// SwitchButtonFade: a HUD image that fades in and out; FadeIn is the alpha it
// fades in to (the timeline fade track reads it as a clip's strength).
// Stand-in until the HUD is built: only the fade-in alpha.
#include "engine/scene/component.h"

namespace game {

class SwitchButtonFade : public engine::Component {
public:
  float FadeIn() const { return _fadeIn; }

  template <class V>
  void Fields(V& v) {
    v("_fadeIn", _fadeIn);
  }

private:
  float _fadeIn = 1;
};

}  // namespace game
