#pragma once
// CanvasFader: a player (BaseAnimation) that fades a canvas group to TargetAlpha.
//
//   Play: the running fade is killed where it stands (its play ends normally);
//   a duration of 0 sets the alpha at once, otherwise the alpha is tweened from
//   where it stands over the duration (unscaled time with _ignoreTimeScale, so it
//   runs during a pause) and the play ends when the tween is gone.
//   Skip: kill the fade and land on TargetAlpha. Stop: kill the fade where it stands.
//   Both end a running play normally.
//   With _changeOnCreate the group takes TargetAlpha when the object is created.
//
// Content fields: "TargetAlpha", "_canvas", "_duration" (seconds), "_ignoreTimeScale",
// "_changeOnCreate".
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/presentation/animations/base_animation.h"

namespace game {

class CanvasFader : public BaseAnimation {
public:
  // The alpha the next play fades to.
  float TargetAlpha = 0;

  float CurrentAlpha() const { return _canvas->Alpha(); }
  // A fade tween exists and is active.
  bool IsAnimating() const { return _tween.IsActive(); }
  // At once, without a tween.
  void SetAlpha(float alpha) { _canvas->SetAlpha(alpha); }
  // Whether the group takes pointer input (interactable and blocking rays).
  void SetInteractive(bool value);

  template <class V>
  void Fields(V& v) {
    v("TargetAlpha", TargetAlpha);
    v("_canvas", _canvas);
    v("_duration", _duration);
    v("_ignoreTimeScale", _ignoreTimeScale);
    v("_changeOnCreate", _changeOnCreate);
  }

protected:
  void Awake() override;
  engine::Task<> OnPlay() override;
  void OnSkip() override;
  void OnStop() override { _tween.Kill(); }
  // Its plays end with the object, unresumed; then the fade stops.
  void Destroy() override;

  float Duration() const { return _duration; }
  bool IgnoreTimeScale() const { return _ignoreTimeScale; }

private:
  engine::Ref<engine::ui::CanvasGroup> _canvas;
  float _duration = 0;
  bool _ignoreTimeScale = false;
  bool _changeOnCreate = false;
  engine::Tween _tween;
};

}  // namespace game
