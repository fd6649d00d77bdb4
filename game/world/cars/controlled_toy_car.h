#pragma once
// ControlledToyCar: the toy-car ride of a run, a saved one-shot object. While it
// is available the ride car stands in the world and the puzzle toy car is
// hidden; once the car has arrived the ride is used up and the two swap for
// good.
//
//   StartRide(token): nothing when used up or when the car is already
//   controlled; otherwise the car is taken under control (physics on, engine
//   sound) and the ride presentation plays with the token until it is stopped.
//   StopRide: while the car is controlled, the presentation stops (StartRide
//   returns) and the car is left where it is, kinematic and silent.
//   EndRide (started, not awaited, never cancelled): the end animation, then
//   the presentation stops, the car is released and the ride is disposed: the
//   puzzle toy car shown, the ride car hidden, the dispose list run, OnDisposed.
//   Restored: used up shows the puzzle toy car and hides the ride car (the list
//   does not run again); available shows it the other way round.
//
// Content fields: "_carController", "_toyCar", "_disposeEvents",
// "_rideAnimationHub", "_endAnimation".
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/presentation/animations/base_animation.h"
#include "game/world/cars/car_controller.h"
#include "game/world/targets/toy_car.h"

namespace game {

class ControlledToyCar : public DisposableBehaviour {
public:
  engine::Task<> StartRide(engine::CancellationToken token);
  void StopRide();
  void EndRide();

  CarController* Car() const { return _carController.Get(); }

  template <class V>
  void Fields(V& v) {
    DisposableBehaviour::Fields(v);
    v("_carController", _carController);
    v("_toyCar", _toyCar);
    v("_disposeEvents", _disposeEvents);
    v("_rideAnimationHub", _rideAnimationHub);
    v("_endAnimation", _endAnimation);
  }

protected:
  void OnDisposeInitialize() override { ShowRideCar(false); }
  void OnAvailableInitialize() override { ShowRideCar(true); }
  void OnDispose() override;

private:
  engine::Task<> PlayEnd();
  // The ride car shown and the puzzle toy car hidden, or the other way round.
  void ShowRideCar(bool rideCar);
  void StopPresentation();

  engine::Ref<CarController> _carController;
  engine::Ref<ToyCar> _toyCar;
  std::vector<engine::InterfaceRef<IEvent>> _disposeEvents;
  engine::Ref<BaseAnimation> _rideAnimationHub;
  engine::Ref<BaseAnimation> _endAnimation;
};

}  // namespace game
