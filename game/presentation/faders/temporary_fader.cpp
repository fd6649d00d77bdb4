/*
 * Runs a fade, hold and fade-back cycle on a canvas group as one coroutine. The cancellation
 * source in _token separates a cycle from the one that replaces it, and _tween holds the latest
 * fade.
 */
#include "game/presentation/faders/temporary_fader.h"

#include <algorithm>
#include <cmath>

#include "engine/async/awaitables.h"
#include "game/presentation/faders/fade_tweens.h"

namespace game {

TemporaryFader::TemporaryFader() : _token(std::make_unique<engine::CancellationTokenSource>()) {}

void TemporaryFader::TemporaryFade() {
  if (!_isDisposed) WaitTemporaryFade().Forget();
}

engine::Task<> TemporaryFader::WaitTemporaryFade() {
  if (_isDisposed) co_return;
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  if (_withAnimator) _animator->SetEnabled(true);
  float target = _targetAlpha;
  float back = _returnedAlpha;
  if (_useSettingTransparency) {
    // A damaged stored opacity (negative, NaN) hides the group rather than breaking the clamp.
    const float opacity = _transparencyGetter->Opacity() > 0 ? _transparencyGetter->Opacity() : 0.0f;
    // std::clamp needs an upper bound no lower than 0, which the line above ensures. With an
    // opacity of 0.6, a target of 1 becomes 0.6 and a return alpha of 0 stays 0.
    target = std::clamp(target, 0.0f, opacity);
    back = std::clamp(back, 0.0f, opacity);
  }
  co_await Fade(target, token);
  // Rounded rather than truncated: 0.7f times 1000 is slightly below 700 and would be cut to 699
  // ms.
  const auto hold = static_cast<int>(std::lround(_targetAlphaTime * 1000.0));
  co_await engine::Delay(hold, token, _ignoreTimeScale ? engine::DelayType::Unscaled : engine::DelayType::Scaled);
  co_await Fade(back, token);
  // Fade ends normally on a cancelled token, so without this test a replaced cycle would switch
  // off the animator and overwrite the alpha of its successor.
  if (token.IsCancellationRequested()) co_return;
  if (_withAnimator) _animator->SetEnabled(false);
  _canvas->SetAlpha(back);
}

engine::Task<> TemporaryFader::Fade(float alpha, engine::CancellationToken token) {
  if (_isDisposed) co_return;
  if (_fadeDuration == 0) {
    _canvas->SetAlpha(alpha);
    co_return;
  }
  // A replaced cycle can leave its tween running; killing it keeps two tweens from writing the
  // same alpha.
  _tween.Kill();
  _tween = FadeTweens::Alpha(*_canvas, alpha, _fadeDuration, _ignoreTimeScale);
  engine::Tween fade = _tween;
  co_await fade.Wait(token);
}

void TemporaryFader::OnDestroy() {
  KillTasks();
  _tween.Kill();
  AsyncExtensions::CancelAndDispose(_token);
}

}  // namespace game
