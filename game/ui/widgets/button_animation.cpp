/*
 * Turns pointer events and selection calls into a button's look. The press and release handlers
 * both go through Show, which fires the animator trigger before it looks for an image, so a button
 * without one still animates.
 */
#include "game/ui/widgets/button_animation.h"

namespace game {

void ButtonAnimation::Start() { _buttonAnimator = GetComponent<engine::Animator>(); }

void ButtonAnimation::OnPointerDown(engine::ui::PointerEventData&) {
  if (IsClickable) Show("Pressed", _pressedSprite.Get(), _pressedColor);
}

void ButtonAnimation::OnPointerUp(engine::ui::PointerEventData&) {
  // If the flag is cleared between press and release, the pressed look stays, since the release is
  // ignored too.
  if (IsClickable) Show("Normal", _defaultSprite.Get(), _defaultColor);
}

void ButtonAnimation::Show(const char* trigger, engine::Sprite* sprite, engine::Color color) {
  if (engine::Animator* animator = _buttonAnimator.Get()) animator->SetTrigger(trigger);
  engine::ui::Image* image = _image.Get();
  if (!image) return;
  if (SwitchSprite())
    image->SetSprite(sprite);
  else
    image->SetColor(color);
}

void ButtonSelectAnimation::SetActive(bool active) {
  if (engine::ui::Image* image = _image.Get()) image->SetColor(active ? _pressedColor : _normalColor);
  if (engine::Transform* sub = _subImage.Get()) sub->SetLocalScale(active ? _pressedScale : _normalScale);
}

}  // namespace game
