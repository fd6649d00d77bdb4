#pragma once
// A slider that reports the end of a drag: OnChangingEnd is raised when the
// pointer is released over it.
#include "engine/core/event.h"
#include "engine/scene/game_object.h"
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

  // A release anywhere else (the pointer dragged off the slider) ends no change.
  void OnPointerUp(engine::ui::PointerEventData& event) override {
    Slider::OnPointerUp(event);
    if (event.target && event.target->transform().IsChildOf(transform())) Release();
  }
};

}  // namespace game
