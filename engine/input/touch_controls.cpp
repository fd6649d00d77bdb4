/*
 * Turns pointer events on UI widgets into action input. Each control writes to a source of its
 * own, made when it first has something to feed. Buttons press and release an action, sticks hold
 * a pair of axis values until they change, and look areas add deltas. Disabling a control clears
 * its source, so nothing stays held.
 */
#include "engine/input/touch_controls.h"

#include "engine/ui/canvas.h"

namespace engine::input {

InputSource& TouchControl::Source() {
  if (!source_) source_ = std::make_unique<InputSource>();
  return *source_;
}

void TouchControl::ReleaseAll() {
  if (source_) source_->Clear();
}

void TouchControl::OnDisable() {
  ReleaseAll();
  Selectable::OnDisable();
}

void TouchButton::SetAction(std::string action) {
  // The old action is released before its name is overwritten, and the new one takes over the
  // hold.
  if (holding_) Source().Release(action_);
  action_ = std::move(action);
  if (holding_) Source().Press(action_);
}

void TouchButton::OnPointerDown(ui::PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (!IsActive() || !IsInteractable()) return;
  if (!action_.empty()) {
    // Set just for a button with an action, so OnPointerUp has nothing to release otherwise.
    holding_ = true;
    Source().Press(action_);
  }
  buttonDown.Raise();
}

void TouchButton::OnPointerUp(ui::PointerEventData& event) {
  Selectable::OnPointerUp(event);
  if (!holding_) return;
  holding_ = false;
  Source().Release(action_);
}

// The hold ends with the release of every action; a later SetAction must not press again.
void TouchButton::OnDisable() {
  holding_ = false;
  TouchControl::OnDisable();
}

void TouchAxes::HoldAxes(Vector2 value) {
  // Centring axes that never moved needs no source.
  InputSource* source = value == Vector2(0, 0) ? ExistingSource() : &Source();
  if (!source) return;
  if (!horizontalAction_.empty()) source->SetValue(horizontalAction_, value.x);
  if (!verticalAction_.empty()) source->SetValue(verticalAction_, value.y);
}

void TouchAxes::AddAxes(Vector2 amount) {
  if (!horizontalAction_.empty()) Source().AddDelta(horizontalAction_, amount.x);
  if (!verticalAction_.empty()) Source().AddDelta(verticalAction_, amount.y);
}

void TouchStick::OnPointerDown(ui::PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (!IsActive() || !IsInteractable()) return;
  held_ = true;
  Follow(event.position);
}

void TouchStick::OnDrag(ui::PointerEventData& event) {
  // A drag counts after an accepted press; one that began while the stick was not interactable is
  // ignored.
  if (held_ && IsInteractable()) Follow(event.position);
}

void TouchStick::OnPointerUp(ui::PointerEventData& event) {
  Selectable::OnPointerUp(event);
  held_ = false;
  Set({0, 0});
}

void TouchStick::OnDisable() {
  held_ = false;
  // Centres value and handle too, which clearing the source in the base would not do.
  Set({0, 0});
  TouchAxes::OnDisable();
}

void TouchStick::Follow(Vector2 screenPosition) {
  // Also turns away NaN, and keeps the division below from dividing by zero.
  if (!(radius_ > 0)) return;
  Vector2 centre = ui::RectTransform::RectOf(gameObject()).Center();
  // Screen position to canvas units, then to radii: at scale 2, radius 100 and centre (100, 150),
  // a pointer at (600, 300) gives (2, 0), which is cut to (1, 0).
  Vector2 offset = (screenPosition / ui::Canvas::ScreenScaleOf(gameObject()) - centre) / radius_;
  float length = glm::length(offset);
  Set(length > 1 ? offset / length : offset);
}

void TouchStick::Set(Vector2 value) {
  value_ = value;
  HoldAxes(value);
  if (ui::RectTransform* handle = handle_.Get()) handle->SetAnchoredPosition(value * radius_);
}

void TouchLookArea::OnDrag(ui::PointerEventData& event) {
  if (!IsActive() || !IsInteractable()) return;
  // A drag of 20 pixels at scale 2 and sensitivity 0.1 adds 1.
  AddAxes(event.delta / ui::Canvas::ScreenScaleOf(gameObject()) * sensitivity_);
}

}  // namespace engine::input
