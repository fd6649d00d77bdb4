/*
 * Turns on/off requests into fades of one image through a ScreenFade created in Awake; FadeTo is
 * the common gate that drops requests it cannot serve.
 */
#include "game/presentation/faders/switch_button_fade.h"

namespace game {

void SwitchButtonFade::Awake() {
  engine::ui::Image* image = _image.Get();
  // Without an image _fade stays null, and FadeTo tests _fade before it dereferences _image.
  if (!image) return;
  _fade = std::make_unique<ScreenFade>(*image, false);
  image->SetRaycastTarget(false);
  image->SetAlpha(_fadeOut);
}

void SwitchButtonFade::Enable() { FadeTo(true, _fadeIn); }

void SwitchButtonFade::Disable() { FadeTo(false, _fadeOut); }

void SwitchButtonFade::FadeTo(bool active, float alpha) {
  if (_isDisposed || !gameObject().ActiveInHierarchy() || !_fade) return;
  _isActive = active;
  _image->SetRaycastTarget(active);
  _fade->Stop();
  _fade->Fade(alpha, _duration).Forget();
}

void SwitchButtonFade::SetSprite(engine::Sprite* sprite) {
  if (engine::ui::Image* image = _image.Get()) image->SetSprite(sprite);
}

void SwitchButtonFade::Dispose() {
  if (_fade) _fade->Stop();
  _isDisposed = true;
  _isActive = false;
}

}  // namespace game
