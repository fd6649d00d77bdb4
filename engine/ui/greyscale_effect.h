#pragma once
// GreyscaleEffect: turns the graphics of its object grey. Stored state for the
// renderer: the mode and how strongly it applies; Apply gives the resulting colour.
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_math.h"

namespace engine::ui {

enum class EffectMode { None, Greyscale };
ENGINE_ENUM(EffectMode, None, Greyscale)

class GreyscaleEffect final : public Component {
public:
  EffectMode Mode() const { return mode_; }
  void SetMode(EffectMode mode) { mode_ = mode; }
  // 0 leaves the colours, 1 is fully grey.
  float Factor() const { return Clamp01(factor_); }
  void SetFactor(float factor) { factor_ = factor; }

  // The colour as shown with the effect (alpha kept); unchanged when the mode is None or the component is disabled.
  Color Apply(Color color) const {
    if (mode_ == EffectMode::None || !Enabled()) return color;
    const float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    const float f = Factor();
    return {color.r + (grey - color.r) * f, color.g + (grey - color.g) * f, color.b + (grey - color.b) * f, color.a};
  }

  template <class V>
  void Fields(V& v) {
    v("mode", mode_);
    v("factor", factor_);
  }

private:
  EffectMode mode_ = EffectMode::None;
  float factor_ = 1;
};

}  // namespace engine::ui
