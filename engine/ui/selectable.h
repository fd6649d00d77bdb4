#pragma once
// Selectable: the base of the interactive widgets (button, toggle, slider,
// dropdown, input field, touch controls). A widget is interactable when its own
// flag is set and every canvas group above it is interactable; an inactive or
// disabled widget takes no pointer events at all.
//
// The transition (colour tint, sprite swap) is stored state: CurrentTint() and
// CurrentSprite() say what the target graphic would show now.
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/render/texture.h"

namespace engine::ui {

enum class Transition { None, ColorTint, SpriteSwap, Animation };
ENGINE_ENUM(Transition, None, ColorTint, SpriteSwap, Animation)

enum class SelectionState { Normal, Pressed, Selected, Disabled };
ENGINE_ENUM(SelectionState, Normal, Pressed, Selected, Disabled)

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;

  template <class V>
  void Fields(V& v) {
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("selectedColor", selectedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
    v("fadeDuration", fadeDuration);
  }
};

struct SpriteState {
  Ref<Sprite> pressedSprite;
  Ref<Sprite> selectedSprite;
  Ref<Sprite> disabledSprite;

  template <class V>
  void Fields(V& v) {
    v("pressedSprite", pressedSprite);
    v("selectedSprite", selectedSprite);
    v("disabledSprite", disabledSprite);
  }
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // The widget's own flag and every canvas group above it.
  bool IsInteractable() const;
  // Active in the hierarchy and enabled.
  bool IsActive() const { return IsActiveAndEnabled() && !IsDestroying(); }

  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition transition) { transition_ = transition; }
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors) { colors_ = colors; }
  const SpriteState& Sprites() const { return spriteState_; }
  Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

  bool IsPressed() const { return pressed_; }
  bool IsSelected() const;
  SelectionState CurrentSelectionState() const;
  // With a colour-tint transition, the tint of the current state (white otherwise).
  Color CurrentTint() const;
  // With a sprite-swap transition, the sprite of the current state (null: the image's own).
  Sprite* CurrentSprite() const;

  // Makes this widget the event system's selection.
  void Select();

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  // Called by the event system when the selection moves to or away from this widget.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  // Text typed and a submit while this widget is selected (input fields take them).
  virtual void OnTextInput(std::string_view /*text*/) {}
  virtual void OnSubmit() {}

  template <class V>
  void Fields(V& v) {
    v("interactable", interactable_);
    v("transition", transition_);
    v("colors", colors_);
    v("spriteState", spriteState_);
    v("targetGraphic", targetGraphic_);
  }

protected:
  Selectable() = default;
  // Subclasses that override these call the base.
  void OnDisable() override;

private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  Ref<Graphic> targetGraphic_;
  bool pressed_ = false;
};

}  // namespace engine::ui
