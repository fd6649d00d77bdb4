#pragma once
// MaterialOffsetSettings: one axis of a texture scroll. A curve read at the
// current time (curve time runs at `_speed` per second) gives the offset; the
// time starts over at 0 once it reaches 1 (the excess is dropped).
#include "engine/core/curve.h"

namespace game {

class MaterialOffsetSettings {
public:
  // The curve's value at the current time.
  float Evalute() const { return _curve.Evaluate(_time); }
  // Advances the time by `t` seconds at `_speed`; at 1 or more it becomes 0.
  void AddTime(float t) {
    _time += _speed * t;
    if (_time >= 1) _time = 0;
  }

  float Time() const { return _time; }

  template <class V>
  void Fields(V& v) {
    v("_curve", _curve);
    v("_speed", _speed);
    v("_time", _time);
  }

private:
  engine::AnimationCurve _curve;
  float _speed = 0;
  float _time = 0;
};

}  // namespace game
