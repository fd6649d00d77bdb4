#pragma once
// TestHaptic: the developer's haptics panel. Buttons play a preset or a
// constant vibration made from three sliders (amplitude, frequency, duration)
// through the scene's VibrationBehaviour, and show or hide the panel; each
// slider's change copies its value into the field and its text.
#include <string>

#include "engine/platform_services/haptics.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/sounds/vibrations.h"

namespace game {

class TestHaptic : public engine::Component {
public:
  float Duration = 0.5f;
  float Amplitude = 0;
  float Frequency = 0;

  void SwitchTestView();
  void PlayVibroPreset(engine::HapticPreset preset);
  // Content names the preset; an unknown name is logged and plays nothing.
  void PlayVibroPreset(const std::string& preset);
  void PlayVibroCustom();
  void ChangeAmp();
  void ChangeFreq();
  void ChangeDuration();

  template <class V>
  void Fields(V& v) {
    v("TestView", TestView);
    v("VibrationBehaviour", VibrationBehaviour);
    v("Duration", Duration);
    v("Amplitude", Amplitude);
    v("Frequency", Frequency);
    v("_sliderAmp", _sliderAmp);
    v("_sliderFreq", _sliderFreq);
    v("_sliderDuration", _sliderDuration);
    v("_textAmp", _textAmp);
    v("_textFreq", _textFreq);
    v("_textDuration", _textDuration);
  }

  engine::Ref<engine::GameObject> TestView;
  engine::Ref<game::VibrationBehaviour> VibrationBehaviour;

protected:
  void Awake() override;

private:
  void Play(const VibrationData& data);

  engine::Ref<engine::ui::Slider> _sliderAmp, _sliderFreq, _sliderDuration;
  engine::Ref<engine::ui::Text> _textAmp, _textFreq, _textDuration;
};

}  // namespace game
