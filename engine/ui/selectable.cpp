/*
 * Derives a widget's look on demand from its flags, its canvas groups and the event system's
 * selection; only the press is remembered here. CurrentSelectionState reduces these to one state,
 * which CurrentTint and CurrentSprite translate according to the transition. A press also selects
 * the widget, and disabling it gives up both.
 */
#include "engine/ui/selectable.h"

#include "engine/runtime/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::Resolve(gameObject()).interactable; }

bool Selectable::IsSelected() const {
  EventSystem* events = EventSystem::Current();
  return events && events->Selected() == this;
}

SelectionState Selectable::CurrentSelectionState() const {
  // The order is the priority: a widget that stops being interactable while held reads as
  // Disabled, and a held one that is also selected reads as Pressed.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (IsSelected()) return SelectionState::Selected;
  return SelectionState::Normal;
}

Color Selectable::CurrentTint() const {
  if (transition_ != Transition::ColorTint) return Color::White();
  Color c = colors_.normalColor;
  switch (CurrentSelectionState()) {
    case SelectionState::Normal: break;
    case SelectionState::Pressed: c = colors_.pressedColor; break;
    case SelectionState::Selected: c = colors_.selectedColor; break;
    case SelectionState::Disabled: c = colors_.disabledColor; break;
  }
  // The multiplier scales alpha too: a disabled alpha of 0.5 with a multiplier of 2 gives 1.
  float m = colors_.colorMultiplier;
  return {c.r * m, c.g * m, c.b * m, c.a * m};
}

Sprite* Selectable::CurrentSprite() const {
  if (transition_ != Transition::SpriteSwap) return nullptr;
  switch (CurrentSelectionState()) {
    case SelectionState::Pressed: return spriteState_.pressedSprite.Get();
    case SelectionState::Selected: return spriteState_.selectedSprite.Get();
    case SelectionState::Disabled: return spriteState_.disabledSprite.Get();
    case SelectionState::Normal: break;
  }
  return nullptr;
}

void Selectable::Select() {
  if (Engine::Current()) EventSystem::Get().SetSelected(this);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  Select();
}

void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::OnDisable() {
  // A disabled widget gets no pointer events, so the release that would clear this may never
  // arrive.
  pressed_ = false;
  EventSystem* events = EventSystem::Current();
  // Clears the selection only if it is this widget's own, leaving another widget's selection
  // alone.
  if (events && events->Selected() == this) events->SetSelected(nullptr);
}

}  // namespace engine::ui
