#include "game/presentation/faders/switch_black_screen.h"

namespace game {

void SwitchBlackScreen::Awake() {
  _fade = std::make_unique<ScreenFade>(*_image, false);
  _image->SetRaycastTarget(false);
  _image->SetAlpha(_fadeOut);
}

void SwitchBlackScreen::Enable() { Switch(true, _fadeIn); }

void SwitchBlackScreen::Disable() { Switch(false, _fadeOut); }

void SwitchBlackScreen::Switch(bool blocks, float alpha) {
  _image->SetRaycastTarget(blocks);
  // The fade kills the running one where it stands: the new one starts from there.
  _fade->Fade(alpha, _duration).Forget();
}

}  // namespace game
