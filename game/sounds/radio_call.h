#pragma once
// The walkie-talkie conversation: RadioZone is an armed one-shot zone with a
// dialogue; RadioCall shows the radio model in the player's view and plays the
// zone's dialogue when the player enters it. OnCallStart is raised before
// IsCalling turns true, OnCallEnd after it turns false. A second zone during a
// call skips the first dialogue and runs its own call. While calling, a modal
// interaction that starts slides the model away and its end brings it back.
// Disposal during a call skips the dialogue and raises no OnCallEnd.
#include <vector>

#include "engine/async/owner.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/radio.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/utils/async_extensions.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/player_bindings.h"
#include "game/presentation/animations/base_animation.h"
#include "game/presentation/tweens/slide_animation.h"
#include "game/world/player_triggers.h"

namespace game {

class RadioZone : public BaseAnimation {
public:
  engine::Event<RadioZone&> OnEnter;

  // Arms the zone's trigger.
  void Initialize();

  template <class V>
  void Fields(V& v) {
    v("_animation", _animation);
    v("_trigger", _trigger);
  }

protected:
  engine::Task<> OnPlay() override;
  void OnSkip() override;
  void OnStop() override;
  void Subscribe() override;
  void Unsubscribe() override;

private:
  engine::Ref<BaseAnimation> _animation;
  engine::Ref<DisposablePlayerTrigger> _trigger;
  engine::EventToken _disposedToken;
};

class RadioCall : public engine::AsyncOwner, public IRadioCall, public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<IRadioCall>;
  using Inject = engine::di::Ctor<std::vector<RadioZone*>, ContinuousControl&, PlayerBindings&, SlideAnimation&,
                                  CameraMotion&, OtherGameSettings&>;
  RadioCall(std::vector<RadioZone*> zones, ContinuousControl& continuousControl, PlayerBindings& playerBindings,
            SlideAnimation& playerRadio, CameraMotion& cameraMotion, OtherGameSettings& otherGameSettings);

  bool IsCalling() const override { return _isCalling; }
  engine::Event<>& OnCallStart() override { return _onCallStart; }
  engine::Event<>& OnCallEnd() override { return _onCallEnd; }

  void Dispose() override;
  std::string AsyncOwnerName() const override { return "RadioCall"; }

private:
  void Call(RadioZone& zone);
  engine::Task<> CallSequence(engine::Ref<RadioZone> zone, engine::CancellationToken token);
  void DeactivateRadio();
  void ActivateRadio();
  TransformPoint RadioPoint() const;

  std::vector<engine::Ref<RadioZone>> _zones;
  std::vector<engine::EventToken> _zoneTokens;
  ContinuousControl& _continuousControl;
  PlayerBindings& _playerBindings;
  engine::Ref<SlideAnimation> _playerRadio;
  CameraMotion& _cameraMotion;
  OtherGameSettings& _otherGameSettings;
  CancellationSource _token;
  bool _isCalling = false;
  engine::Event<> _onCallStart, _onCallEnd;
  engine::EventToken _startToken, _endToken;
};

}  // namespace game
