#pragma once
// A slider (value within minimum and maximum) that reports the end of a drag:
// OnChangingEnd is raised when the pointer is released over it.
#include <algorithm>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace game {

class SliderExtension : public engine::Component {
public:
  float Value() const { return _value; }
  // Kept within the slider's range.
  void SetValue(float value) { _value = std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue)); }
  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  void SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    SetValue(_value);
  }

  // The player lets go of the slider.
  void Release() { OnChangingEnd.Raise(); }

  engine::Event<> OnChangingEnd;

  template <class V>
  void Fields(V& v) {
    v("_value", _value);
    v("_minValue", _minValue);
    v("_maxValue", _maxValue);
  }

private:
  float _value = 0;
  float _minValue = 0;
  float _maxValue = 1;
};

}  // namespace game
