/*
 * Turns player events, input and timeline frames into haptic calls. Play chooses the delayed or
 * the direct path, and both meet in PlayVibrationData, which compares priorities, records the
 * request as current, starts the motor and waits out the hold before calling Stop. The request's
 * pointer is its identity: Stop acts only when it matches the current one, so a replaced request
 * cannot silence its successor. The timeline mixer takes the same path through VibrationBehaviour
 * and keeps its request to stop it later.
 */
#include "game/sounds/vibrations.h"

#include "engine/async/awaitables.h"
#include "engine/platform_services/haptics.h"
#include "engine/scene/game_object.h"

namespace game {

namespace {
// The cast truncates: 0.5 s gives 500 ms, 0.0004 s gives 0. Zero, negative and NaN input give 0.
int Milliseconds(float seconds) { return seconds > 0 ? static_cast<int>(seconds * 1000) : 0; }
}  // namespace

Vibrations::Vibrations(Player& player, IInputSystem& input, VibrationDatas& vibrationDatas)
    : _player(player), _input(input), _vibrationDatas(vibrationDatas) {
  AsyncExtensions::Refresh(_cancellationToken);
  _fall = _player.OnFall.Subscribe([this] { PlayVibration(_vibrationDatas.FallVibration()); });
  _interact = _input.OnInteract().Subscribe([this] { PlayVibration(_vibrationDatas.DropVibration()); });
  _drop = _input.OnDrop().Subscribe([this] { PlayVibration(_vibrationDatas.DropVibration()); });
  _throw = _input.OnThrow().Subscribe([this] { PlayVibration(_vibrationDatas.ThrowVibration()); });
  _crouch = _input.OnCrouch().Subscribe([this] { PlayVibration(_vibrationDatas.SwitchCrouchVibration()); });
}

void Vibrations::PlayVibration(const VibrationData& data) { Play(std::make_shared<const VibrationData>(data)); }

void Vibrations::Play(Request request) {
  if (!request || !engine::Haptics::HapticsEnabled()) return;
  if (request->PlayDelayed)
    PlayAfterDelay(std::move(request)).Forget();
  else
    PlayVibrationData(std::move(request)).Forget();
}

engine::Task<> Vibrations::PlayAfterDelay(Request request) {
  // This wait takes no token, so a newer request does not cancel it; priorities are compared when
  // the delay ends, not when the request came in.
  co_await engine::Delay(Milliseconds(request->DelayTime));
  co_await PlayVibrationData(std::move(request));
}

engine::Task<> Vibrations::PlayVibrationData(Request request) {
  if (_isDisposed) co_return;
  // Only a strictly higher priority blocks: with 2 playing, a request of 1 is dropped, while 2 or
  // 3 takes over.
  if (_currentVibrationData && _currentVibrationData->Priority > request->Priority) co_return;
  _currentVibrationData = request;
  engine::CancellationToken token = AsyncExtensions::Refresh(_cancellationToken).Token();
  float hold;
  if (request->SetVibrationPresset) {
    engine::Haptics::PlayPreset(request->PresetType);
    hold = PRESSET_WAIT_TIME;
  } else {
    const VibrationDataConstants& c = request->VibrationDataConstants;
    engine::Haptics::PlayConstant(c.Amplitude, c.Frequency, c.Duration);
    hold = c.Duration;
  }
  co_await engine::Delay(Milliseconds(hold), token);
  if (!_isDisposed) Stop(request);
}

void Vibrations::Stop(const Request& request) {
  if (!request || request != _currentVibrationData) return;
  _currentVibrationData.reset();
  AsyncExtensions::TryCancel(_cancellationToken);
  engine::Haptics::Stop();
}

void Vibrations::Dispose() {
  // Set first, so that a request still on its way ends before it touches the motor.
  _isDisposed = true;
  _player.OnFall.Unsubscribe(_fall);
  _input.OnInteract().Unsubscribe(_interact);
  _input.OnDrop().Unsubscribe(_drop);
  _input.OnThrow().Unsubscribe(_throw);
  _input.OnCrouch().Unsubscribe(_crouch);
  AsyncExtensions::CancelAndDispose(_cancellationToken);
  // The hold's own Stop is skipped once disposed, so the motor is stopped here.
  engine::Haptics::Stop();
  KillTasks();
}

// ---- timeline

std::unique_ptr<engine::PlayableBehaviour> VibrationClip::CreateBehaviour(engine::PlayableDirector&) {
  auto behaviour = std::make_unique<VibrationClipBehaviour>();
  // The clip asks for 10 s whatever its length on the timeline; the mixer stops it sooner when the
  // weights drop to zero.
  behaviour->SetVibration(_amplitude, _frequency, MIN_CLIP_TIME, _priority);
  return behaviour;
}

std::unique_ptr<engine::PlayableBehaviour> VibrationTrack::CreateTrackMixer(engine::PlayableDirector&,
                                                                            engine::GameObject*, int) {
  return std::make_unique<VibrationTrackMixer>();
}

void VibrationTrackMixer::ProcessFrame(const engine::FrameData& frame, std::span<const engine::MixerInput> inputs) {
  if (inputs.empty()) return;
  _vibBeh = frame.boundObject ? frame.boundObject->GetComponent<VibrationBehaviour>() : nullptr;
  bool anyWeight = false;
  for (const engine::MixerInput& input : inputs) {
    if (input.weight <= 0) continue;
    anyWeight = true;
    // One request covers a run of weighted frames; the flag falls only in StopVibration, so a
    // request dropped for its priority is not offered again during that run.
    if (_isVibrationPlay) continue;
    auto* clip = input.As<VibrationClipBehaviour>();
    if (!clip) continue;
    VibrationData data;
    data.SetData(VibrationDataConstants{clip->Amplitude, clip->Frequency, clip->Duration}, 0, clip->Priority);
    _vibrationData = std::make_shared<const VibrationData>(data);
    if (VibrationBehaviour* b = _vibBeh.Get()) b->Play(_vibrationData);
    _isVibrationPlay = true;
  }
  if (!anyWeight && _isVibrationPlay) StopVibration();
}

void VibrationTrackMixer::StopVibration() {
  VibrationBehaviour* b = _vibBeh.Get();
  if (!_isVibrationPlay || !b) return;
  b->Stop(_vibrationData);
  _isVibrationPlay = false;
  _vibrationData.reset();
}

}  // namespace game
