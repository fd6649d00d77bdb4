#pragma once
// What a vibration is: a preset pattern of the haptics library or a constant
// vibration, optionally after a delay, with a priority (higher replaces lower,
// equal replaces equal); and VibrationDatas, the scene's four reactions.
#include "engine/platform_services/haptics.h"
#include "engine/scene/asset.h"

namespace game {

struct VibrationDataConstants {
  float Amplitude = 0;
  float Frequency = 0;
  float Duration = 0;  // seconds

  template <class V>
  void Fields(V& v) {
    v("Amplitude", Amplitude);
    v("Frequency", Frequency);
    v("Duration", Duration);
  }
};

struct VibrationData {
  bool SetVibrationPresset = false;
  engine::HapticPreset PresetType = engine::HapticPreset::Selection;
  game::VibrationDataConstants VibrationDataConstants;
  bool PlayDelayed = false;
  float DelayTime = 0;  // seconds
  int Priority = 0;

  // A delay of 0 or less clears PlayDelayed; a positive one leaves it as it is.
  void SetData(engine::HapticPreset presetType, float delay, int priority) {
    SetCommon(delay, priority);
    SetVibrationPresset = true;
    PresetType = presetType;
  }
  void SetData(const game::VibrationDataConstants& constants, float delay, int priority) {
    SetCommon(delay, priority);
    SetVibrationPresset = false;
    VibrationDataConstants = constants;
  }

  template <class V>
  void Fields(V& v) {
    v("SetVibrationPresset", SetVibrationPresset);
    v("PresetType", PresetType);
    v("VibrationDataConstants", VibrationDataConstants);
    v("PlayDelayed", PlayDelayed);
    v("DelayTime", DelayTime);
    v("Priority", Priority);
  }

private:
  void SetCommon(float delay, int priority) {
    DelayTime = delay;
    Priority = priority;
    if (delay <= 0) PlayDelayed = false;
  }
};

class VibrationDatas : public engine::Asset {
public:
  const VibrationData& FallVibration() const { return _fall; }
  const VibrationData& DropVibration() const { return _drop; }
  const VibrationData& ThrowVibration() const { return _throw; }
  const VibrationData& SwitchCrouchVibration() const { return _switchCrouch; }

  template <class V>
  void Fields(V& v) {
    v("FallVibration", _fall);
    v("DropVibration", _drop);
    v("ThrowVibration", _throw);
    v("SwitchCrouchVibration", _switchCrouch);
  }

private:
  VibrationData _fall, _drop, _throw, _switchCrouch;
};

}  // namespace game
