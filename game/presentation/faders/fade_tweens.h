#pragma once
// The alpha tweens every fader is made of: a canvas group's alpha or a graphic's
// colour alpha, from where it stands to `to`, with the project's default ease,
// killed at their end. The tween dies with the faded component.
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace game {

struct FadeTweens {
  static engine::Tween Alpha(engine::ui::CanvasGroup& group, float to, float duration, bool ignoreTimeScale);
  // Red, green and blue stay.
  static engine::Tween Alpha(engine::ui::Graphic& graphic, float to, float duration, bool ignoreTimeScale);
};

}  // namespace game
