#pragma once
// The pressed look of buttons.
//
// ButtonAnimation: on pointer down the animator trigger "Pressed" and the pressed
// sprite or colour (by _animation); on pointer up "Normal" and the default sprite
// or colour. With IsClickable false both are ignored. The animator is the one on
// the same object, taken on the first frame (none: only the image changes).
// Content fields: "_image", "_animation" ("SwitchSprite" | "SwitchColor"),
// "_defaultSprite", "_pressedSprite", "_defaultColor", "_pressedColor", "IsClickable".
//
// ButtonSelectAnimation: SetActive(true) gives the image the pressed colour and the
// sub-image the pressed scale; false the normal ones.
// Content fields: "_image", "_normalColor", "_pressedColor", "_subImage",
// "_normalScale", "_pressedScale".
#include "engine/animation/animator.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"

namespace game {

class ButtonAnimation : public engine::Component,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler {
public:
  enum class AnimationType { SwitchSprite = 0, SwitchColor = 1 };
  ENGINE_NESTED_ENUM(AnimationType, SwitchSprite, SwitchColor)

  bool IsClickable = true;

  bool SwitchSprite() const { return _animation == AnimationType::SwitchSprite; }
  bool SwitchColor() const { return _animation == AnimationType::SwitchColor; }

  void OnPointerDown(engine::ui::PointerEventData& event) override;
  void OnPointerUp(engine::ui::PointerEventData& event) override;

  template <class V>
  void Fields(V& v) {
    v("_image", _image);
    v("_animation", _animation);
    v("_defaultSprite", _defaultSprite);
    v("_pressedSprite", _pressedSprite);
    v("_defaultColor", _defaultColor);
    v("_pressedColor", _pressedColor);
    v("IsClickable", IsClickable);
  }

protected:
  void Start() override;

private:
  void Show(const char* trigger, engine::Sprite* sprite, engine::Color color);

  engine::Ref<engine::ui::Image> _image;
  AnimationType _animation = AnimationType::SwitchSprite;
  engine::Ref<engine::Sprite> _defaultSprite;
  engine::Ref<engine::Sprite> _pressedSprite;
  engine::Color _defaultColor = engine::Color::White();
  engine::Color _pressedColor = engine::Color::White();
  engine::Ref<engine::Animator> _buttonAnimator;
};

class ButtonSelectAnimation : public engine::Component {
public:
  void SetActive(bool active);

  template <class V>
  void Fields(V& v) {
    v("_image", _image);
    v("_normalColor", _normalColor);
    v("_pressedColor", _pressedColor);
    v("_subImage", _subImage);
    v("_normalScale", _normalScale);
    v("_pressedScale", _pressedScale);
  }

private:
  engine::Ref<engine::ui::Image> _image;
  engine::Color _normalColor = engine::Color::White();
  engine::Color _pressedColor = engine::Color::White();
  engine::Ref<engine::Transform> _subImage;
  engine::Vector3 _normalScale{1, 1, 1};
  engine::Vector3 _pressedScale{1, 1, 1};
};

}  // namespace game
