#pragma once
// The standard easing functions. Evaluate maps progress t in [0, 1] to eased progress.
#include "engine/core/curve.h"
#include "engine/core/enum_names.h"

namespace engine {

enum class Ease {
  Unset = 0,  // the project's default ease
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};
ENGINE_ENUM(Ease, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
            InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
            InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce)

// Eased progress; `Unset` must be resolved to the project default by the caller
// (it evaluates as OutQuad here).
float EvaluateEase(Ease ease, float t);

// A designer curve used as an ease: the curve's keyed time range is stretched over
// the tween, so t in [0, 1] reads the curve from its first key to its last. The
// curve's values are the eased progress (they need not end at 1). An empty curve
// reads as linear.
float EvaluateCurveEase(const AnimationCurve& curve, float t);

}  // namespace engine
