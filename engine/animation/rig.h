#pragma once
// Rig: a layer of procedural constraints (aim, look-at) on a character. Headless
// there is nothing to constrain; what is kept is the weight game code blends.
#include <algorithm>
#include <cmath>

#include "engine/scene/component.h"

namespace engine {

class Rig final : public Component {
public:
  template <class V>
  void Fields(V& v) {
    v("_weight", weight_);
  }

  float Weight() const { return weight_; }
  // Clamped to 0..1; a value that is not a number is ignored.
  void SetWeight(float weight) {
    if (!std::isnan(weight)) weight_ = std::clamp(weight, 0.0f, 1.0f);
  }

protected:
  void Awake() override { SetWeight(weight_); }

private:
  float weight_ = 1;
};

}  // namespace engine
