/*
 * Keeps a value inside a range and mirrors it into the anchors of a fill and a handle. Changes,
 * pointer input included, go through Set, which stores the value, moves the graphics and then
 * notifies, so a listener sees them up to date. The pointer path turns a position into a fraction
 * of the rectangle and that fraction into a value. Awake instead corrects the loaded value
 * directly and raises nothing.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_math.h"

namespace engine::ui {

namespace {
// The axis the value runs along (0 horizontal, 1 vertical), and whether it grows towards the axis's start.
int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
bool IsReversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

float Slider::Clamp(float value) const {
  // The bounds are sorted because the range may run backwards, for example from 10 down to 0.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float v = math::Clamp(value, lo, hi);
  // In the default rounding mode halves go to the even number, so 2.5 becomes 2.
  return wholeNumbers_ ? std::nearbyint(v) : v;
}

void Slider::Set(float value, bool notify) {
  // NaN compares unequal to everything, so it would pass the change test below and be stored.
  if (std::isnan(value)) return;
  float clamped = Clamp(value);
  if (clamped == value_) return;
  value_ = clamped;
  ShowValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float value) {
  minValue_ = value;
  SetValue(value_);
  ShowValue();  // the value may stay while its place along the range moves
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  SetValue(value_);
  ShowValue();  // the value may stay while its place along the range moves
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  // Setting the same value again applies the new rule: turning whole numbers on moves 2.7 to 3 and
  // raises the change.
  SetValue(value_);
}

float Slider::NormalizedValue() const {
  if (minValue_ == maxValue_) return 0;
  // This also works for a backward range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float value) { SetValue(math::LerpUnclamped(minValue_, maxValue_, Clamp01(value))); }

void Slider::OnPointerDown(PointerEventData& event) {
  // The base goes first, so the slider is already pressed and selected when a listener hears of
  // the new value.
  Selectable::OnPointerDown(event);
  if (IsActive() && IsInteractable()) SetFromPointer(event);
}

void Slider::OnDrag(PointerEventData& event) {
  if (IsActive() && IsInteractable()) SetFromPointer(event);
}

void Slider::OnPointerUp(PointerEventData& event) { Selectable::OnPointerUp(event); }

void Slider::Awake() {
  value_ = std::isnan(value_) ? Clamp(minValue_) : Clamp(value_);
  ShowValue();
}

void Slider::SetFromPointer(const PointerEventData& event) {
  Rect rect = RectTransform::RectOf(gameObject());
  Vector2 p = event.position / Canvas::ScreenScaleOf(gameObject());
  const int axis = AxisOf(direction_);
  float length = rect.Size()[axis];
  // Written as a negation so that a NaN length is turned away along with zero and negative ones.
  if (!(length > 0)) return;
  float t = Clamp01((p[axis] - rect.min[axis]) / length);
  if (IsReversed(direction_)) t = 1 - t;
  SetNormalizedValue(t);
}

// The fill grows from the slider's start to the value; the handle sits at the value.
void Slider::ShowValue() {
  const bool reversed = IsReversed(direction_);
  const int axis = AxisOf(direction_);
  const float t = NormalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
    // Only the component on the slider's axis is changed. Reversed at t = 0.25, the fill spans
    // 0.75 to 1 and the handle sits at 0.75.
    lo[axis] = reversed ? 1 - t : 0;
    hi[axis] = reversed ? 1 : t;
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
    lo[axis] = hi[axis] = reversed ? 1 - t : t;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

}  // namespace engine::ui
