#pragma once
// Slider: a value between a minimum and a maximum (whole numbers if asked).
// onValueChanged is raised only when the value changes; values outside the
// range are clamped to it. A pointer pressed on the slider and dragged sets the
// value from where it is along the slider's rectangle; OnPointerUp is virtual
// so that a subclass can react to the end of a drag after the slider's own
// release handling.
#include "engine/core/enum_names.h"
#include "engine/scene/serialized_event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENGINE_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable, public IDragHandler {
public:
  SerializedEvent<float> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  // Changing the range clamps the value into it (raising the change).
  void SetMinValue(float value);
  void SetMaxValue(float value);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection direction) { direction_ = direction; }
  // The value as a fraction of the range (0 when the range is empty).
  float NormalizedValue() const;
  void SetNormalizedValue(float value);

  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;

  template <class V>
  void Fields(V& v) {
    Selectable::Fields(v);
    v("minValue", minValue_);
    v("maxValue", maxValue_);
    v("wholeNumbers", wholeNumbers_);
    v("value", value_);
    v("direction", direction_);
    v("fillRect", fillRect_);
    v("handleRect", handleRect_);
    v("onValueChanged", onValueChanged);
  }

protected:
  void Awake() override;

private:
  void Set(float value, bool notify);
  float Clamp(float value) const;
  void SetFromPointer(const PointerEventData& event);
  void ShowValue();

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace engine::ui
