#pragma once
// SecondaryOptions: sound and music volume, look sensitivity, HUD opacity and
// vibration, read from the preferences when made and applied to the mixer, the
// input service and the haptics switch. It writes no preferences: its Setter
// does, when the player lets go of a slider or switches the toggle.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/ui/toggle.h"
#include "game/base/contracts/input_system.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/ui/slider_extension.h"

namespace game {

class SecondaryOptions : public engine::di::IInitializable {
public:
  using Inject = engine::di::Ctor<IInputSystem&, SoundsData&>;
  SecondaryOptions(IInputSystem& inputSystem, SoundsData& soundsData);

  // Applies both volumes to the mixer.
  void Initialize() override;

  float SoundVolume() const { return _soundVolume; }
  void SetSoundVolume(float volume);
  float MusicVolume() const { return _musicVolume; }
  void SetMusicVolume(float volume);
  float Sensitive() const { return _inputSystem.Sensitivity(); }
  void SetSensitive(float sensitivity) { _inputSystem.SetSensitivity(sensitivity); }
  bool Vibration() const;
  void SetVibration(bool on);

  float Opacity = 0.5f;
  // The preference "Opacity" (0.5 when none).
  static float StoredOpacity();

  static int BoolToInt(bool value) { return value ? 1 : 0; }
  static bool IntToBool(int value) { return value == 1; }

  class Setter;

private:
  IInputSystem& _inputSystem;
  SoundsData& _soundsData;
  float _soundVolume = 1;
  float _musicVolume = 1;
};

// Shows the options on the settings page's widgets and stores what the player
// chooses. The opacity slider runs opposite to the stored opacity.
class SecondaryOptions::Setter : public engine::di::IInitializable, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<SecondaryOptions&, SliderExtension&, SliderExtension&, SliderExtension&,
                                  SliderExtension&, engine::ui::Toggle&>;
  Setter(SecondaryOptions& options, SliderExtension& sound, SliderExtension& music, SliderExtension& sensitivity,
         SliderExtension& opacity, engine::ui::Toggle& vibration);

  void Initialize() override;
  void Dispose() override;

private:
  void ChangeSound();
  void ChangeMusic();
  void ChangeSensitivity();
  void ChangeOpacity();
  void ChangeVibration(bool on);

  SecondaryOptions& _options;
  SliderExtension& _sound;
  SliderExtension& _music;
  SliderExtension& _sensitivity;
  SliderExtension& _opacity;
  engine::ui::Toggle& _vibration;
  engine::EventToken _soundToken, _musicToken, _sensitivityToken, _opacityToken, _vibrationToken;
};

}  // namespace game
