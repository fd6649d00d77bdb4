#pragma once
// Haptics: the device's vibration motor. Game code plays a preset pattern or a
// constant vibration (amplitude and frequency in [0, 1], as the backend takes
// them, for a duration in seconds) and stops it; a global switch silences
// everything (plays are dropped, stops still go through). A host installs a
// real backend; headless runs use HeadlessHaptics, which records every call it
// receives and can be told the device has no motor. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/enum_names.h"

namespace engine {

enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };
ENGINE_ENUM(HapticPreset, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact,
            SoftImpact)

class IHapticsBackend {
public:
  virtual ~IHapticsBackend() = default;
  virtual bool IsSupported() const = 0;
  virtual void PlayPreset(HapticPreset preset) = 0;
  virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;
  virtual void Stop() = 0;
};

struct HapticsCall {
  enum class Kind { Preset, Constant, Stop };
  Kind kind = Kind::Stop;
  HapticPreset preset = HapticPreset::Selection;
  float amplitude = 0, frequency = 0, duration = 0;
};

class HeadlessHaptics final : public IHapticsBackend {
public:
  bool IsSupported() const override { return supported_; }
  void PlayPreset(HapticPreset preset) override;
  void PlayConstant(float amplitude, float frequency, float duration) override;
  void Stop() override;

  void SetSupported(bool supported) { supported_ = supported; }
  const std::vector<HapticsCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

private:
  bool supported_ = true;
  std::vector<HapticsCall> calls_;
};

class Haptics {
public:
  // The global switch (on at start).
  static bool HapticsEnabled();
  static void SetHapticsEnabled(bool enabled);
  static bool IsSupported();

  // Dropped while the switch is off or the device has no motor.
  static void PlayPreset(HapticPreset preset);
  // Also dropped, with a logged error, when a value is not finite or the duration is negative.
  static void PlayConstant(float amplitude, float frequency, float duration);
  static void Stop();

  // Null brings back the headless backend.
  static void SetBackend(std::shared_ptr<IHapticsBackend> backend);
  // The headless backend (the one in use unless a host installed another).
  static HeadlessHaptics& Headless();
  // Back to the start-up state: headless, switched on, nothing recorded (tests).
  static void Reset();
};

}  // namespace engine
