/*
 * Drives the haptics panel. The three public fields hold the current values: Awake pushes them
 * into the sliders, a slider change copies back into its field, and the custom vibration is built
 * from the fields, not the sliders. Both kinds of playback end in Play, which needs the
 * VibrationBehaviour reference and does nothing without it.
 */
#include "game/sounds/test_haptic.h"

#include "engine/core/enum_names.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace game {
namespace {

void SetSlider(const engine::Ref<engine::ui::Slider>& slider, float value) {
  if (engine::ui::Slider* s = slider.Get()) s->SetValue(value);
}

// The slider's value into the field and its text; nothing without a slider.
void Copy(const engine::Ref<engine::ui::Slider>& slider, float& field, const engine::Ref<engine::ui::Text>& text) {
  engine::ui::Slider* s = slider.Get();
  if (!s) return;
  field = s->Value();
  // The text is optional: the field has already changed, so the next custom vibration uses the new
  // value even when no text is set.
  if (engine::ui::Text* t = text.Get()) t->SetText(engine::FormatFloat(field));
}

}  // namespace

void TestHaptic::Awake() {
  SetSlider(_sliderAmp, Amplitude);
  SetSlider(_sliderFreq, Frequency);
  SetSlider(_sliderDuration, Duration);
}

void TestHaptic::SwitchTestView() {
  if (engine::GameObject* view = TestView.Get()) view->SetActive(!view->ActiveSelf());
}

void TestHaptic::PlayVibroPreset(engine::HapticPreset preset) {
  VibrationData data;
  data.SetData(preset, 0, 0);
  // With the delay flag off, Vibrations skips PlayAfterDelay and plays the request at once.
  data.PlayDelayed = false;
  Play(data);
  engine::Log::Info("{0}", engine::EnumName(preset));
}

void TestHaptic::PlayVibroPreset(const std::string& preset) {
  if (auto value = engine::EnumParse<engine::HapticPreset>(preset))
    PlayVibroPreset(*value);
  else
    engine::Log::Error("TestHaptic: no haptic preset is named \"{0}\"", preset);
}

void TestHaptic::PlayVibroCustom() {
  VibrationData data;
  data.SetData(VibrationDataConstants{Amplitude, Frequency, Duration}, 0, 0);
  Play(data);
  engine::Log::Info("Amplitude = {0}Frequency = {1}Duration = {2}", Amplitude, Frequency, Duration);
}

void TestHaptic::ChangeAmp() { Copy(_sliderAmp, Amplitude, _textAmp); }
void TestHaptic::ChangeFreq() { Copy(_sliderFreq, Frequency, _textFreq); }
void TestHaptic::ChangeDuration() { Copy(_sliderDuration, Duration, _textDuration); }

void TestHaptic::Play(const VibrationData& data) {
  if (game::VibrationBehaviour* behaviour = VibrationBehaviour.Get()) behaviour->PlayVibration(data);
}

}  // namespace game
