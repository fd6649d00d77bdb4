/*
 * Loads the secondary options from the preferences, hands them to the services that use them, and
 * stores what is changed on the settings widgets. Sensitivity and haptics are applied in the
 * constructor, while the two volumes wait in fields until Initialize sends them to the mixer. The
 * Setter shows opacity, sensitivity and vibration when made and the volumes in its own Initialize.
 * Its handlers update the running option first and write the preference after.
 */
#include "game/core/settings/secondary_options.h"

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform_services/haptics.h"
#include "game/base/string_keys.h"

namespace game {

using engine::Prefs;

SecondaryOptions::SecondaryOptions(IInputSystem& inputSystem, SoundsData& soundsData)
    : _inputSystem(inputSystem), _soundsData(soundsData) {
  Opacity = StoredOpacity();
  SetSensitive(Prefs::GetFloat(StringKeys::SensitivityKey, 0.25f));
  _soundVolume = Prefs::GetFloat(StringKeys::SoundKey, 1.0f);
  _musicVolume = Prefs::GetFloat(StringKeys::MusicKey, 1.0f);
  // Without a stored value vibration is on; a stored number other than 1 turns it off.
  engine::Haptics::SetHapticsEnabled(IntToBool(Prefs::GetInt(StringKeys::VibrationKey, 1)));
}

// Static, so that SettingsTransparencyGetter can read the preference when there is no options
// object.
float SecondaryOptions::StoredOpacity() { return Prefs::GetFloat(StringKeys::OpacityKey, 0.5f); }

void SecondaryOptions::Initialize() {
  _soundsData.SetSoundMixer(_soundVolume);
  _soundsData.SetMusicMixer(_musicVolume);
}

void SecondaryOptions::SetSoundVolume(float volume) {
  _soundVolume = volume;
  _soundsData.SetSoundMixer(volume);
}

void SecondaryOptions::SetMusicVolume(float volume) {
  _musicVolume = volume;
  _soundsData.SetMusicMixer(volume);
}

bool SecondaryOptions::Vibration() const { return engine::Haptics::HapticsEnabled(); }
void SecondaryOptions::SetVibration(bool on) { engine::Haptics::SetHapticsEnabled(on); }

SecondaryOptions::Setter::Setter(SecondaryOptions& options, SliderExtension& sound, SliderExtension& music,
                                 SliderExtension& sensitivity, SliderExtension& opacity, engine::ui::Toggle& vibration)
    : _options(options), _sound(sound), _music(music), _sensitivity(sensitivity), _opacity(opacity),
      _vibration(vibration) {
  // The slider is mirrored: with limits 0 and 1, an opacity of 0.25 puts it at 1 - 0.25 * 1 =
  // 0.75, and full opacity puts it at the minimum.
  _opacity.SetValue(_opacity.MaxValue() - _options.Opacity * (_opacity.MaxValue() - _opacity.MinValue()));
  _sensitivity.SetValue(_options.Sensitive());
  _vibration.SetIsOn(_options.Vibration());
  // Subscribed after the widgets show their values, so showing them stores nothing.
  _soundToken = _sound.OnChangingEnd.Subscribe([this] { ChangeSound(); });
  _musicToken = _music.OnChangingEnd.Subscribe([this] { ChangeMusic(); });
  _sensitivityToken = _sensitivity.OnChangingEnd.Subscribe([this] { ChangeSensitivity(); });
  _opacityToken = _opacity.OnChangingEnd.Subscribe([this] { ChangeOpacity(); });
  _vibrationToken = _vibration.onValueChanged.AddListener([this](bool on) { ChangeVibration(on); });
}

void SecondaryOptions::Setter::Initialize() {
  // Taken from the options' fields rather than the mixer, so this does not depend on
  // SecondaryOptions::Initialize having run.
  _sound.SetValue(_options.SoundVolume());
  _music.SetValue(_options.MusicVolume());
}

void SecondaryOptions::Setter::Dispose() {
  // The handlers capture this, so they have to be removed while the Setter still exists.
  _sound.OnChangingEnd.Unsubscribe(_soundToken);
  _music.OnChangingEnd.Unsubscribe(_musicToken);
  _sensitivity.OnChangingEnd.Unsubscribe(_sensitivityToken);
  _opacity.OnChangingEnd.Unsubscribe(_opacityToken);
  _vibration.onValueChanged.RemoveListener(_vibrationToken);
}

void SecondaryOptions::Setter::ChangeSound() {
  _options.SetSoundVolume(_sound.Value());
  Prefs::SetFloat(StringKeys::SoundKey, _sound.Value());
}

void SecondaryOptions::Setter::ChangeMusic() {
  _options.SetMusicVolume(_music.Value());
  Prefs::SetFloat(StringKeys::MusicKey, _music.Value());
}

void SecondaryOptions::Setter::ChangeSensitivity() {
  _options.SetSensitive(_sensitivity.Value());
  Prefs::SetFloat(StringKeys::SensitivityKey, _sensitivity.Value());
}

void SecondaryOptions::Setter::ChangeOpacity() {
  const float range = _opacity.MaxValue() - _opacity.MinValue();
  if (range == 0) {
    // No opacity can be read off a slider without a range.
    engine::Log::Error("The opacity slider {0} has no range; the opacity is not changed", _opacity.gameObject());
    return;
  }
  // Undoes the constructor's mirroring: on a slider from 0 to 2 standing at 0.5 the opacity is (2
  // - 0.5) / 2 = 0.75. Values within the limits give 0 to 1.
  const float opacity = (_opacity.MaxValue() - _opacity.Value()) / range;
  _options.Opacity = opacity;
  Prefs::SetFloat(StringKeys::OpacityKey, opacity);
}

void SecondaryOptions::Setter::ChangeVibration(bool on) {
  _options.SetVibration(on);
  Prefs::SetInt(StringKeys::VibrationKey, BoolToInt(on));
}

}  // namespace game
