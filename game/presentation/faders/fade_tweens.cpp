/*
 * Builds alpha tweens from a getter, a setter and the component they belong to; the returned
 * handle leaves waiting and killing to the caller.
 */
#include "game/presentation/faders/fade_tweens.h"

#include "engine/tween/tweens.h"

namespace game {

engine::Tween FadeTweens::Alpha(engine::ui::CanvasGroup& group, float to, float duration, bool ignoreTimeScale) {
  // The lambdas run long after this call returns, so they copy a pointer, which stays valid
  // because the tween is tied to the group.
  engine::ui::CanvasGroup* g = &group;
  return engine::Tweens::To<float>([g] { return g->Alpha(); }, [g](const float& a) { g->SetAlpha(a); }, to, duration,
                                   group)
      .SetIgnoreTimeScale(ignoreTimeScale);
}

engine::Tween FadeTweens::Alpha(engine::ui::Graphic& graphic, float to, float duration, bool ignoreTimeScale) {
  engine::ui::Graphic* g = &graphic;
  return engine::Tweens::To<float>([g] { return g->Alpha(); }, [g](const float& a) { g->SetAlpha(a); }, to, duration,
                                   graphic)
      .SetIgnoreTimeScale(ignoreTimeScale);
}

}  // namespace game
