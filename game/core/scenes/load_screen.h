#pragma once
// The load screen: receives the progress of a scene load (0 to 1) and shows it
// on its slider.
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/base/ui/slider_extension.h"

namespace game {

template <class T>
class IProgress {
public:
  virtual ~IProgress() = default;
  virtual void Report(T value) = 0;
};

class LoadScreen : public engine::Component, public IProgress<float> {
public:
  using Interfaces = engine::di::Interfaces<IProgress<float>>;
  void Report(float value) override {
    if (_slider) _slider->SetValue(value);
  }

  template <class V>
  void Fields(V& v) {
    v("_slider", _slider);
  }

private:
  engine::Ref<SliderExtension> _slider;
};

}  // namespace game
