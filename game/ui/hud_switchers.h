#pragma once
// The small switches the HUD is made of.
//
//   SwitchButtonSprite: a fading button with two sprites (crouch and stand);
//   SetEnabledSprite / SetDisabledSprite put one on the image unless disposed.
//   SwitchSprite: an image that shows its normal or its disabled sprite (a life icon).
//   TemporarySwitchSprite: shows its alternative sprite for `_visibleTime` seconds
//   of scaled time, then its default one (the new-hint flash). A newer Switch or
//   SetDefault cancels the pending return; with `_withAnimator` the animator is
//   rebound at each change and plays `_animationName` while the flash shows.
//   AnimatableOpenSwitcher: shows (alpha 1, interactive) and hides (alpha 0, not
//   interactive) a canvas fader; Change swaps the fader. IsActive is never set.
//   FadableNotification: an image that fades in, stays `_visibleTime` seconds and
//   fades out again (Show), or fades out at once (Hide).
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/async/task.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/base/utils/async_extensions.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/presentation/faders/screen_fade.h"
#include "game/presentation/faders/switch_button_fade.h"

namespace game {

class SwitchButtonSprite : public SwitchButtonFade {
public:
  void SetEnabledSprite() { SetOwnSprite(_enabled.Get()); }
  void SetDisabledSprite() { SetOwnSprite(_disabled.Get()); }

  template <class V>
  void Fields(V& v) {
    SwitchButtonFade::Fields(v);
    v("_enabled", _enabled);
    v("_disabled", _disabled);
  }

private:
  void SetOwnSprite(engine::Sprite* sprite) {
    if (!IsDisposed()) SetSprite(sprite);
  }

  engine::Ref<engine::Sprite> _enabled;
  engine::Ref<engine::Sprite> _disabled;
};

class SwitchSprite : public engine::Component {
public:
  void SetActive(bool active) {
    if (engine::ui::Image* image = _image.Get()) image->SetSprite(active ? _normalSprite.Get() : _disabledSprite.Get());
  }

  template <class V>
  void Fields(V& v) {
    v("_image", _image);
    v("_normalSprite", _normalSprite);
    v("_disabledSprite", _disabledSprite);
  }

private:
  engine::Ref<engine::ui::Image> _image;
  engine::Ref<engine::Sprite> _normalSprite;
  engine::Ref<engine::Sprite> _disabledSprite;
};

class TemporarySwitchSprite : public engine::Component {
public:
  engine::Task<> Switch();
  void SetDefault();
  void SetAnimationName(std::string name) { _animationName = std::move(name); }
  const std::string& AnimationName() const { return _animationName; }
  void Dispose() { _isDisposed = true; }

  template <class V>
  void Fields(V& v) {
    v("_image", _image);
    v("_defaultSprite", _defaultSprite);
    v("_alternativeSprite", _alternativeSprite);
    v("_visibleTime", _visibleTime);
    v("_withAnimator", _withAnimator);
    v("_animator", _animator);
    v("_animationName", _animationName);
  }

protected:
  void OnDestroy() override { AsyncExtensions::CancelAndDispose(_token); }

private:
  void Show(engine::Sprite* sprite);

  engine::Ref<engine::ui::Image> _image;
  engine::Ref<engine::Sprite> _defaultSprite;
  engine::Ref<engine::Sprite> _alternativeSprite;
  float _visibleTime = 0;
  bool _withAnimator = false;
  engine::Ref<engine::Animator> _animator;
  std::string _animationName;
  CancellationSource _token;
  bool _isDisposed = false;
};

class AnimatableOpenSwitcher : public engine::Component, public IAnimatableSwitcher {
public:
  void Enable() override;
  void Disable() override;
  void Dispose() override;
  bool IsActive() const override { return _isActive; }
  void Change(CanvasFader& fader) { _open = &fader; }
  CanvasFader* Fader() const { return _open.Get(); }

  template <class V>
  void Fields(V& v) {
    v("_open", _open);
  }

private:
  engine::Ref<CanvasFader> _open;
  bool _isActive = false;  // never set: the HUD does not read it
};

class FadableNotification : public engine::Component {
public:
  engine::Task<> Show();
  void Hide();
  void SetSprite(engine::Sprite* sprite);
  bool IsActive() const { return _isActive; }
  void Dispose();

  template <class V>
  void Fields(V& v) {
    v("_image", _image);
    v("_duration", _duration);
    v("_fadeIn", _fadeIn);
    v("_fadeOut", _fadeOut);
    v("_visibleTime", _visibleTime);
  }

protected:
  void Awake() override;
  void OnDestroy() override { AsyncExtensions::CancelAndDispose(_token); }

private:
  void SetShown(bool shown);

  engine::Ref<engine::ui::Image> _image;
  float _duration = 0;
  float _fadeIn = 1;
  float _fadeOut = 0;
  float _visibleTime = 0;
  CancellationSource _token;
  std::unique_ptr<ScreenFade> _fade;
  bool _isDisposed = false;
  bool _isActive = false;
};

}  // namespace game
