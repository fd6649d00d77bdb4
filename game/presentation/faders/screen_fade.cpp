#include "game/presentation/faders/screen_fade.h"

#include "game/presentation/faders/fade_tweens.h"

namespace game {

engine::Task<> ScreenFade::Fade(float alpha, float duration) {
  _tween.Kill();
  _targetFade = alpha;
  if (duration == 0) {
    _graphic->SetAlpha(alpha);
    co_return;
  }
  if (_graphic->Alpha() == alpha) co_return;
  _tween = FadeTweens::Alpha(*_graphic, alpha, duration, _ignoreTimeScale);
  // The wait holds its own handle: this object may be gone when it ends.
  engine::Tween fade = _tween;
  co_await fade;
}

void ScreenFade::Skip() {
  _tween.Kill();
  _graphic->SetAlpha(_targetFade);
}

}  // namespace game
