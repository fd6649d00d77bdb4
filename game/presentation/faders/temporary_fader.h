#pragma once
// TemporaryFader: shows a canvas group for a while and fades it back (the HUD's
// save indicator). One cycle: fade to the shown alpha, hold, fade to the returned
// alpha, then land on it (and switch the animator off again). With
// _useSettingTransparency both alphas are clamped to 0..the HUD opacity, read when
// the cycle starts. A new cycle cancels the one running, which then leaves the
// alpha and the animator to it: its hold ends as cancelled; cancelled during a
// fade, it lets that fade run on.
//
// Dispose: later requests do nothing; a running cycle makes no further fade but
// still waits out its hold and lands on the returned alpha.
//
// Content fields: "_useSettingTransparency", "_transparencyGetter", "_targetAlpha",
// "_returnedAlpha", "_canvas", "_fadeDuration" (seconds, 0: at once),
// "_ignoreTimeScale" (fades and hold in unscaled time), "_targetAlphaTime" (the
// hold, seconds), "_withAnimator", "_animator" (enabled only during a cycle).
#include "engine/animation/animator.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/base/utils/async_extensions.h"
#include "game/core/settings/settings_transparency_getter.h"

namespace game {

class TemporaryFader : public engine::Component {
public:
  TemporaryFader();

  // Starts a cycle and returns at once.
  void TemporaryFade();
  // A cycle, awaitable. Cancelled when a newer cycle replaces it during its hold.
  engine::Task<> WaitTemporaryFade();
  void Dispose() { _isDisposed = true; }

  float CurrentAlpha() const { return _canvas->Alpha(); }
  bool IsAnimating() const { return _tween.IsActive(); }

  template <class V>
  void Fields(V& v) {
    v("_useSettingTransparency", _useSettingTransparency);
    v("_transparencyGetter", _transparencyGetter);
    v("_targetAlpha", _targetAlpha);
    v("_returnedAlpha", _returnedAlpha);
    v("_canvas", _canvas);
    v("_fadeDuration", _fadeDuration);
    v("_ignoreTimeScale", _ignoreTimeScale);
    v("_targetAlphaTime", _targetAlphaTime);
    v("_withAnimator", _withAnimator);
    v("_animator", _animator);
  }

protected:
  void OnDestroy() override;

private:
  // Fades to `alpha` and waits for the tween to go or the token to be cancelled
  // (both end normally; a cancelled wait leaves the tween running).
  engine::Task<> Fade(float alpha, engine::CancellationToken token);

  bool _useSettingTransparency = false;
  engine::Ref<SettingsTransparencyGetter> _transparencyGetter;
  float _targetAlpha = 1;
  float _returnedAlpha = 0;
  engine::Ref<engine::ui::CanvasGroup> _canvas;
  float _fadeDuration = 0;
  bool _ignoreTimeScale = false;
  float _targetAlphaTime = 0;
  bool _withAnimator = false;
  engine::Ref<engine::Animator> _animator;
  CancellationSource _token;
  bool _isDisposed = false;
  engine::Tween _tween;
};

}  // namespace game
