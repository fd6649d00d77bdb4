#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_math.h"

namespace engine::ui {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

float Slider::Clamp(float value) const {
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float v = value < lo ? lo : (value > hi ? hi : value);
  return wholeNumbers_ ? std::nearbyint(v) : v;
}

void Slider::Set(float value, bool notify) {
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
  SetValue(value_);
}

float Slider::NormalizedValue() const {
  if (minValue_ == maxValue_) return 0;
  return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float value) { SetValue(Lerp(minValue_, maxValue_, Clamp01(value))); }

void Slider::OnPointerDown(PointerEventData& event) {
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
  const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  const int axis = horizontal ? 0 : 1;
  float length = rect.Size()[axis];
  if (!(length > 0)) return;
  float t = Clamp01((p[axis] - rect.min[axis]) / length);
  if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

// The fill grows from the slider's start to the value; the handle sits at the value.
void Slider::ShowValue() {
  const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
  const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  const float t = NormalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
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
