#pragma once
// ScreenFade: fades the alpha of one UI graphic (its colour otherwise stays).
//
//   Fade(alpha, duration): kills the running fade and remembers `alpha`; a duration
//   of 0 sets it at once; a graphic already at `alpha` ends at once; otherwise the
//   alpha is tweened (unscaled when made with ignoreTimeScale) and the fade ends
//   when the tween is gone. Skip: kill and land on the last requested alpha.
//   Stop: kill where it stands. Destroying the ScreenFade stops its fade.
#include "engine/async/task.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace game {

class ScreenFade {
public:
  ScreenFade(engine::ui::Graphic& graphic, bool ignoreTimeScale) : _graphic(graphic), _ignoreTimeScale(ignoreTimeScale) {}
  ~ScreenFade() { _tween.Kill(); }
  ScreenFade(const ScreenFade&) = delete;
  ScreenFade& operator=(const ScreenFade&) = delete;

  engine::Task<> Fade(float alpha, float duration);
  void Skip();
  void Stop() { _tween.Kill(); }

private:
  engine::Ref<engine::ui::Graphic> _graphic;
  engine::Tween _tween;
  float _targetFade = 0;
  bool _ignoreTimeScale;
};

}  // namespace game
