#pragma once
// Vibrations: the scene's haptics. It plays a VibrationData (after its delay
// when it has one): a stronger current vibration drops the request, an equal
// or stronger request replaces the current one without stopping the motor, and
// the motor is stopped when the vibration's hold (0.15 s for a preset, the
// duration otherwise; scaled time) ends. It reacts by itself to landing and to
// the interact, drop, throw and crouch buttons. The haptics switch silences it.
// VibrationBehaviour is the scene's entry point for actions and timelines.
#include <memory>
#include <string>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/component.h"
#include "engine/timeline/timeline_asset.h"
#include "game/base/contracts/input_system.h"
#include "game/base/contracts/scene_event.h"
#include "game/base/utils/async_extensions.h"
#include "game/player/player.h"
#include "game/presentation/audio/vibration_data.h"

namespace game {

class Vibrations : public engine::AsyncOwner, public engine::di::IDisposable {
public:
  static constexpr float PRESSET_WAIT_TIME = 0.15f;

  using Inject = engine::di::Ctor<Player&, IInputSystem&, VibrationDatas&>;
  Vibrations(Player& player, IInputSystem& input, VibrationDatas& vibrationDatas);

  // Plays a copy of the data.
  void PlayVibration(const VibrationData& data);
  const VibrationData* Current() const { return _currentVibrationData.get(); }

  void Dispose() override;
  std::string AsyncOwnerName() const override { return "Vibrations"; }

  // A request, shared so that a stop names the request it started: a stop of
  // any other than the current one is ignored.
  using Request = std::shared_ptr<const VibrationData>;
  void Play(Request request);
  void Stop(const Request& request);

private:
  engine::Task<> PlayAfterDelay(Request request);
  engine::Task<> PlayVibrationData(Request request);

  Player& _player;
  IInputSystem& _input;
  VibrationDatas& _vibrationDatas;
  CancellationSource _cancellationToken;
  Request _currentVibrationData;
  bool _isDisposed = false;
  engine::EventToken _fall, _interact, _drop, _throw, _crouch;
};

class VibrationBehaviour : public engine::Component {
public:
  void Construct(Vibrations* vibrations) { _vibrations = vibrations; }
  void PlayVibration(const VibrationData& data) {
    if (_vibrations) _vibrations->PlayVibration(data);
  }
  void Play(Vibrations::Request request) {
    if (_vibrations) _vibrations->Play(std::move(request));
  }
  void Stop(const Vibrations::Request& request) {
    if (_vibrations) _vibrations->Stop(request);
  }
  template <class V>
  void Fields(V&) {}

private:
  Vibrations* _vibrations = nullptr;
};

// The scene action that plays a vibration; always true.
class PlayVibration : public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;
  bool TryInvoke() override {
    if (VibrationBehaviour* b = _vibrationBehaviour.Get()) b->PlayVibration(_vibrationData);
    return true;
  }
  template <class V>
  void Fields(V& v) {
    v("_vibrationBehaviour", _vibrationBehaviour);
    v("_vibrationData", _vibrationData);
  }

private:
  engine::Ref<VibrationBehaviour> _vibrationBehaviour;
  VibrationData _vibrationData;
};

// ---- the vibration timeline track: clips of adjacent weight make one
// constant vibration with the first clip's values, at most MIN_CLIP_TIME long.

class VibrationClipBehaviour : public engine::PlayableBehaviour {
public:
  float Amplitude = 0, Frequency = 0, Duration = 0;
  int Priority = 0;
  void SetVibration(float amp, float freq, float duration, int priority) {
    Amplitude = amp;
    Frequency = freq;
    Duration = duration;
    Priority = priority;
  }
};

class VibrationClip : public engine::PlayableAsset {
public:
  static constexpr float MIN_CLIP_TIME = 10;
  std::unique_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director) override;
  template <class V>
  void Fields(V& v) {
    v("_amplitude", _amplitude);
    v("_frequency", _frequency);
    v("_priority", _priority);
  }

private:
  float _amplitude = 0, _frequency = 0;
  int _priority = 0;
};

class VibrationTrackMixer : public engine::PlayableBehaviour {
public:
  void ProcessFrame(const engine::FrameData& frame, std::span<const engine::MixerInput> inputs) override;
  void OnBehaviourPause(const engine::FrameData&) override { StopVibration(); }
  void OnGraphStop(const engine::FrameData&) override { StopVibration(); }
  void OnPlayableDestroy(const engine::FrameData&) override { StopVibration(); }

private:
  void StopVibration();

  bool _isVibrationPlay = false;
  engine::Ref<VibrationBehaviour> _vibBeh;
  Vibrations::Request _vibrationData;
};

class VibrationTrack : public engine::TrackAsset {
public:
  std::unique_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector& director,
                                                              engine::GameObject* boundObject,
                                                              int inputCount) override;
  template <class V>
  void Fields(V& v) {
    engine::TrackAsset::Fields(v);
  }
};

}  // namespace game
