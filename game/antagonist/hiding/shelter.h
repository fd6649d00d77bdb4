#pragma once
// Shelter: a hiding place (a barrel with a lid), a modal interaction the scene
// binds as IContinuous and IShelter. Using it places the player in front of it
// and glides the camera into it; inside, the player counts as hidden and Back
// leaves. It is also a point of interest of the antagonist (through its
// ShelterInterest, posed at the catch start point), and it plays its own part of
// the catch of a hidden player: the loose lid instead of the lid.
//
//   enter:     renew the token, icon hidden, OnEnter (current, hidden, locked),
//              the come-in: the pivot under _startAnimationPoint, the player at
//              _interactionPoint looking away from this object, the glide; a
//              token cancelled meanwhile ends it there; back and look allowed;
//              the inside view from its defaults, played with the token;
//              uncancelled: unavailable, _startAnimationEnd.
//   leaving:   renew the token, _endInteractionStart, the view and the rig
//              stopped, nothing allowed, icon shown, the player's camera point
//              takes the view target's world rotation, the view back to it with
//              the player's borders; available, _endInteraction, OnExit.
//   interrupt: cancel, the view stopped (not reset), available (icon shown),
//              OnInterrupted; the player stays hidden.
//
// Content fields: those of InteractableEntity, then "_changeCameraView",
// "_interactionPoint", "_startAnimationPoint", "_startCatchPoint",
// "_defaultCameraPoint", "_grabPoint", "_cap", "_fakeCap",
// "_comeInteractionDuration", "_interestWeight", "_startInteraction",
// "_startAnimationEnd", "_endInteractionStart", "_endInteraction".
#include <memory>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/render/renderer.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/antagonist/points_of_interest.h"
#include "game/base/contracts/barrel_catch.h"
#include "game/base/contracts/scene_event.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/utils/async_extensions.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/camera/change_camera_view.h"
#include "game/player/continuous/continuous.h"
#include "game/player/interaction/environment_interaction.h"
#include "game/player/player_bindings.h"

namespace game {

class AgentAnimator;
class AntagonistBody;
class AntagonistStats;
class AntagonistStateMachine;

class Shelter : public EnvironmentInteraction, public IShelter {
public:
  using Interfaces = engine::di::Interfaces<IInteractable, IShelter, IContinuous, IPermissive, IInterrupting,
                                            IReturnable, IPointOfInterest, IWayPoint, ITransform>;
  using EnvironmentInteraction::Interact;

  void Construct(CameraMotion& cameraMotion, PlayerBindings& bindings, AntagonistBody& antagonistBody,
                 AgentAnimator& agentAnimator, AntagonistStats& antagonistStats,
                 AntagonistStateMachine& antagonistStateMachine, OtherGameSettings& otherGameSettings);

  engine::Event<>& OnEnter() override { return _onEnter; }
  engine::Event<>& OnExit() override { return _onExit; }
  engine::Event<>& OnInterrupted() override { return _onInterrupted; }
  ContiniousPermissions& Permessions() override { return _permessions.Permissions(); }
  void Back() override;
  void Interrupt() override;

  engine::Transform& DefaultCameraPoint() override;
  engine::Task<> PlayCatchAnimation(IBarrelCatch& manager, engine::CancellationToken token) override;

  // The point of interest: the catch start point's pose, the weight and the
  // cool-down of the shelter's ShelterInterest.
  engine::Vector3 Position() const override { return Point().Position(); }
  engine::Quaternion Rotation() const override { return Point().Rotation(); }
  game::InterestType InterestType() const override { return game::InterestType::Shelter; }
  float Weight() const override { return _shelterInterest ? _shelterInterest->Weight() : _interestWeight; }
  bool Available() const override { return _shelterInterest && _shelterInterest->Available(); }
  engine::Task<> Interact(engine::CancellationToken token) override;
  engine::Transform& Point() const;

  template <class V>
  void Fields(V& v) {
    EnvironmentInteraction::Fields(v);
    v("_changeCameraView", _changeCameraView);
    v("_interactionPoint", _interactionPoint);
    v("_startAnimationPoint", _startAnimationPoint);
    v("_startCatchPoint", _startCatchPoint);
    v("_defaultCameraPoint", _defaultCameraPoint);
    v("_grabPoint", _grabPoint);
    v("_cap", _cap);
    v("_fakeCap", _fakeCap);
    v("_comeInteractionDuration", _comeInteractionDuration);
    v("_interestWeight", _interestWeight);
    v("_startInteraction", _startInteraction);
    v("_startAnimationEnd", _startAnimationEnd);
    v("_endInteractionStart", _endInteractionStart);
    v("_endInteraction", _endInteraction);
  }

protected:
  void OnInteract(Player& player) override;
  void OnDestroy() override;

private:
  engine::Task<> PlayAnimation(Player& player);
  engine::Task<> EndInteraction();
  ChangeCameraView& View() const;
  CameraMotion& Motion() const;
  engine::Transform& PlayerCamera() const;

  engine::Event<> _onEnter, _onExit, _onInterrupted;
  engine::Ref<ChangeCameraView> _changeCameraView;
  engine::Ref<engine::Transform> _interactionPoint;
  engine::Ref<engine::Transform> _startAnimationPoint;
  engine::Ref<engine::Transform> _startCatchPoint;
  engine::Ref<engine::Transform> _defaultCameraPoint;
  engine::Ref<engine::Transform> _grabPoint;
  engine::Ref<engine::Renderer> _cap;
  engine::Ref<engine::GameObject> _fakeCap;
  float _comeInteractionDuration = 0.4f;  // seconds
  float _interestWeight = 1;
  std::vector<engine::InterfaceRef<IEvent>> _startInteraction;
  std::vector<engine::InterfaceRef<IEvent>> _startAnimationEnd;
  std::vector<engine::InterfaceRef<IEvent>> _endInteractionStart;
  std::vector<engine::InterfaceRef<IEvent>> _endInteraction;

  engine::Ref<engine::Transform> _playerCamera;
  CameraMotion* _cameraMotion = nullptr;
  CancellationSource _token;
  // Made with the component: the interaction control reads it before Construct.
  ContiniousPermissions::Data _permessions{nullptr, nullptr, nullptr, true, true, false, false, false, false};
  std::unique_ptr<ShelterInterest> _shelterInterest;
};

}  // namespace game
