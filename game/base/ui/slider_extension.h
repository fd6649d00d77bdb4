#pragma once
// A slider that reports the end of a drag: OnChangingEnd is raised when the
// pointer is released over it.
#include "engine/core/event.h"
#include "engine/ui/slider.h"

namespace game {

class SliderExtension : public engine::ui::Slider {
public:
  void SetRange(float minValue, float maxValue) {
    SetMinValue(minValue);
    SetMaxValue(maxValue);
  }
  // The pointer is let go over the slider.
  void Release() { OnChangingEnd.Raise(); }

  engine::Event<> OnChangingEnd;

  void OnPointerUp(engine::ui::PointerEventData& event) override {
    Slider::OnPointerUp(event);
    Release();
  }
};

}  // namespace game
