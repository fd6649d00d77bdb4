#pragma once
// SwitchButtonFade: a HUD image that fades in and out (a switch of the HUD).
//
//   When created the image ignores pointer rays and takes the `_fadeOut` alpha
//   at once. Enable: rays on, the running fade stops and the alpha fades to
//   `_fadeIn` over `_duration` seconds of scaled time (so it halts while paused);
//   Disable: rays off, to `_fadeOut`. Both are ignored once disposed and while the
//   object is inactive (IsActive then stays as it was). SetSprite puts a sprite
//   on the image. Dispose stops the fade and makes every later call do nothing.
//   FadeIn is the alpha it fades in to (the timeline fade track reads it as a
//   clip's strength).
//
// Content fields: "_image", "_duration", "_fadeIn", "_fadeOut".
#include <memory>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/presentation/faders/screen_fade.h"

namespace game {

class SwitchButtonFade : public engine::Component, public IAnimatableSwitcher {
public:
  void Enable() override;
  void Disable() override;
  void Dispose() override;
  bool IsActive() const override { return _isActive; }
  bool IsDisposed() const { return _isDisposed; }
  void SetSprite(engine::Sprite* sprite);
  float FadeIn() const { return _fadeIn; }

  template <class V>
  void Fields(V& v) {
    v("_image", _image);
    v("_duration", _duration);
    v("_fadeIn", _fadeIn);
    v("_fadeOut", _fadeOut);
  }

protected:
  void Awake() override;
  engine::ui::Image* Image() const { return _image.Get(); }

private:
  void FadeTo(bool active, float alpha);

  engine::Ref<engine::ui::Image> _image;
  float _duration = 0;
  float _fadeIn = 1;
  float _fadeOut = 0;
  std::unique_ptr<ScreenFade> _fade;
  bool _isActive = false;
  bool _isDisposed = false;
};

}  // namespace game
