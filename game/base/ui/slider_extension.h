#pragma once
// A slider that reports the end of a drag: OnChangingEnd is raised when the
// pointer that pressed the slider is released, wherever that is, after the
// slider's own release handling. A drag therefore reports once, at its end.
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
  // The end of a change, as a release of the pressing pointer reports it.
  void Release() { OnChangingEnd.Raise(); }

  engine::Event<> OnChangingEnd;

  // Sent to the slider that took the press, wherever the pointer is let go.
  void OnPointerUp(engine::ui::PointerEventData& event) override {
    Slider::OnPointerUp(event);
    Release();
  }
};

}  // namespace game
