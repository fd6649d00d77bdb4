/*
 * Filters vibration requests and forwards the accepted ones to the backend in the shared state.
 * Plays pass through CanPlay, which needs both the global switch and a supporting backend, while
 * Stop goes straight through. The headless backend turns each call it receives into a HapticsCall
 * record.
 */
#include "engine/platform_services/haptics.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/platform_services/backend_slot.h"

namespace engine {

namespace {

// The switch lives beside the slot, so Reset restores both with one assignment.
struct HapticsState : detail::BackendSlot<IHapticsBackend, HeadlessHaptics> {
  bool enabled = true;
};

HapticsState& State() {
  static HapticsState state;
  return state;
}

// Asked anew for each play, so a changed switch or backend takes effect at the next one.
bool CanPlay() {
  const HapticsState& s = State();
  return s.enabled && s.backend->IsSupported();
}

}  // namespace

void HeadlessHaptics::PlayPreset(HapticPreset preset) {
  HapticsCall call;
  call.kind = HapticsCall::Kind::Preset;
  call.preset = preset;
  calls_.push_back(call);
}

void HeadlessHaptics::PlayConstant(float amplitude, float frequency, float duration) {
  HapticsCall call;
  call.kind = HapticsCall::Kind::Constant;
  call.amplitude = amplitude;
  call.frequency = frequency;
  call.duration = duration;
  calls_.push_back(call);
}

// A default HapticsCall has kind Stop and zero values, so empty braces record a stop.
void HeadlessHaptics::Stop() { calls_.push_back({}); }

bool Haptics::HapticsEnabled() { return State().enabled; }
void Haptics::SetHapticsEnabled(bool enabled) { State().enabled = enabled; }
bool Haptics::IsSupported() { return State().backend->IsSupported(); }

void Haptics::PlayPreset(HapticPreset preset) {
  if (CanPlay()) State().backend->PlayPreset(preset);
}

void Haptics::PlayConstant(float amplitude, float frequency, float duration) {
  // NaN compares false with everything, so `duration < 0` alone would let it pass. A duration of 0
  // is accepted. The test precedes CanPlay, so bad values are logged even while the switch is off.
  if (!std::isfinite(amplitude) || !std::isfinite(frequency) || !std::isfinite(duration) || duration < 0) {
    Log::Error("Haptics: a constant vibration of amplitude {0}, frequency {1} for {2} s was refused", amplitude,
               frequency, duration);
    return;
  }
  if (CanPlay()) State().backend->PlayConstant(amplitude, frequency, duration);
}

// Skips CanPlay so that a vibration begun before the switch went off can still be stopped.
void Haptics::Stop() { State().backend->Stop(); }

void Haptics::SetBackend(std::shared_ptr<IHapticsBackend> backend) { State().Set(std::move(backend)); }

HeadlessHaptics& Haptics::Headless() { return *State().headless; }

void Haptics::Reset() { State() = HapticsState(); }

}  // namespace engine
