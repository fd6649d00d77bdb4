#pragma once
// WallHole: a hole in a wall, a modal interaction of two kinds. With empty hands
// it is a look-through point; with the remote controller (which calls DriveCar
// first) it is the toy-car ride through the hole; any other held item runs only
// the invalid list. The HUD and the sound director tell it apart as a viewing
// (IWatch) and a driving (IDriving) interaction.
//
//   use:     the invalid list, or the start list and the sequence (not awaited);
//            a use while a sequence runs only runs the start list.
//   ride:    "toy_car" = "Start"; the ride until it ends (back, arrival, or a
//            cancellation skipping its presentation); the return camera.
//   look:    the view from its defaults, held until back; then the camera goes
//            back to the player.
//   end:     the end list, OnExit. A cancellation during the look ends the
//            sequence there without either, and the hole can be used again; a
//            sequence that fails (a hole without its view) raises OnExit and
//            the failure is logged.
//   back:    while driving "Back" and the car is left where it stands,
//            kinematic; otherwise the view stops. IsDriving is cleared.
//   action:  offered while the car is stuck: "Reset", the car back at its start.
//   arrival: the car entering the finish volume during a ride: "Finish", no
//            buttons, the ride's end (not awaited), IsDriving cleared, OnFinish.
//   interrupt: cancel, back's stop, IsDriving cleared, OnInterrupted.
//
// Permission rows (back, action, movement; every row lets the antagonist watch
// and act, and allows no sound change, interaction or cursor):
//   made and riding: the hole, none, the car; looking: the hole, none, none, the
//   camera free; stuck: the hole, the hole, the car; arrived: none at all.
//
// Content fields: those of InteractableEntity, then "_lookAtAnimation",
// "_returnCamera", "_controlledCar", "_carController", "_finalTrigger",
// "_startInteraction", "_invalidInteraction", "_endInteraction".
#include <optional>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"
#include "game/base/utils/async_extensions.h"
#include "game/player/camera/change_camera_view.h"
#include "game/player/continuous/continuous.h"
#include "game/player/interaction/environment_interaction.h"
#include "game/player/triggers/object_triggers.h"
#include "game/presentation/animations/base_animation.h"
#include "game/world/cars/car_controller.h"
#include "game/world/cars/controlled_toy_car.h"

namespace game {

class WallHole : public EnvironmentInteraction, public IWatch, public IActing, public IDriving {
public:
  using Interfaces = engine::di::Interfaces<IInteractable, IWatch, IContinuous, IPermissive, IInterrupting,
                                            IReturnable, IActing, IDriving>;

  engine::Event<>& OnEnter() override { return _onEnter; }
  engine::Event<>& OnExit() override { return _onExit; }
  engine::Event<>& OnInterrupted() override { return _onInterrupted; }
  engine::Event<>& OnFinish() override { return _onFinish; }
  ContiniousPermissions& Permessions() override { return Data().Permissions(); }
  void Interrupt() override;
  void Back() override;
  void Action() override;
  bool IsDriving() const override { return _isDriving; }

  // The remote controller applied to the hole: the next sequence is a ride,
  // unless the ride is used up.
  void DriveCar();

  bool IsLookingAt() const { return _lookingAt; }
  bool IsAnimating() const { return _isAnimating; }

  template <class V>
  void Fields(V& v) {
    EnvironmentInteraction::Fields(v);
    v("_lookAtAnimation", _lookAtAnimation);
    v("_returnCamera", _returnCamera);
    v("_controlledCar", _controlledCar);
    v("_carController", _carController);
    v("_finalTrigger", _finalTrigger);
    v("_startInteraction", _startInteraction);
    v("_invalidInteraction", _invalidInteraction);
    v("_endInteraction", _endInteraction);
  }

protected:
  void OnInteract(Player& actor) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { AsyncExtensions::CancelAndDispose(_token); }

private:
  enum class Row { Riding, Looking, Stuck, Moving, Arrived };

  engine::Task<> PlayAnimation();
  engine::Task<> Ride(engine::CancellationToken token);
  engine::Task<> LookThrough(engine::CancellationToken token);
  void StopLooking();
  void OnArrived();
  ContiniousPermissions::Data& Data();
  void ChangePermissions(Row row);
  ChangeCameraView& View() const;

  engine::Event<> _onEnter, _onExit, _onInterrupted, _onFinish;
  engine::Ref<ChangeCameraView> _lookAtAnimation;
  engine::Ref<BaseAnimation> _returnCamera;
  engine::Ref<ControlledToyCar> _controlledCar;
  engine::Ref<CarController> _carController;
  engine::Ref<SceneObjectTrigger> _finalTrigger;
  std::vector<engine::InterfaceRef<IEvent>> _startInteraction;
  std::vector<engine::InterfaceRef<IEvent>> _invalidInteraction;
  std::vector<engine::InterfaceRef<IEvent>> _endInteraction;
  CancellationSource _token;
  // Made on first request: the interaction control may read it before the hole
  // is constructed.
  std::optional<ContiniousPermissions::Data> _permessions;
  engine::EventToken _stuckToken{}, _unstuckToken{}, _arrivalToken{};
  bool _isAnimating = false;
  bool _lookingAt = false;
  bool _isDriving = false;
};

}  // namespace game
