/*
 * OnPlay and OnSkip kill the fade held in _tween before they touch the alpha, so an older fade
 * can't overwrite the new value.
 */
#include "game/presentation/faders/canvas_fader.h"

#include "game/presentation/faders/fade_tweens.h"

namespace game {

void CanvasFader::SetInteractive(bool value) {
  _canvas->SetInteractable(value);
  _canvas->SetBlocksRaycasts(value);
}

void CanvasFader::Awake() {
  if (_changeOnCreate) SetAlpha(TargetAlpha);
}

engine::Task<> CanvasFader::OnPlay() {
  _tween.Kill();
  if (_duration == 0) {
    SetAlpha(TargetAlpha);
    co_return;
  }
  _tween = FadeTweens::Alpha(*_canvas, TargetAlpha, _duration, _ignoreTimeScale);
  engine::Tween fade = _tween;
  co_await fade;
}

void CanvasFader::OnSkip() {
  _tween.Kill();
  SetAlpha(TargetAlpha);
}

void CanvasFader::Destroy() {
  // Tasks go first: killing the tween earlier would end the awaited fade and could let the play
  // resume.
  KillTasks();
  _tween.Kill();
}

}  // namespace game
