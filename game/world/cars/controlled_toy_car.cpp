/*
 * Sequences the ride around the car's control state, with both animations optional. Starting takes
 * control before the presentation plays, and both ways of ending stop the presentation before
 * releasing the car. StopRide leaves the object available for another start, while EndRide goes on
 * to dispose it.
 */
#include "game/world/cars/controlled_toy_car.h"

#include "engine/scene/game_object.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

engine::Task<> ControlledToyCar::StartRide(engine::CancellationToken token) {
  CarController* car = _carController.Get();
  if (IsDisposed() || !car || car->IsControled()) co_return;
  car->StartControll();
  if (BaseAnimation* presentation = _rideAnimationHub.Get()) co_await presentation->Play(token);
}

void ControlledToyCar::StopRide() {
  CarController* car = _carController.Get();
  if (!car || !car->IsControled()) return;
  StopPresentation();
  car->StopControll();
}

void ControlledToyCar::EndRide() {
  if (IsDisposed()) return;
  PlayEnd().Forget();
}

engine::Task<> ControlledToyCar::PlayEnd() {
  // Control lasts through the end animation; without one, the release follows at once.
  if (BaseAnimation* end = _endAnimation.Get()) co_await end->Play();
  StopPresentation();
  if (CarController* car = _carController.Get()) car->StopControll();
  Dispose();
}

// The cars are swapped before the events run, so those events find the toy car already shown.
void ControlledToyCar::OnDispose() {
  ShowRideCar(false);
  ExtensionUtilities::Invoke(_disposeEvents);
}

void ControlledToyCar::ShowRideCar(bool rideCar) {
  if (ToyCar* toyCar = _toyCar.Get()) toyCar->gameObject().SetActive(!rideCar);
  if (CarController* car = _carController.Get()) car->gameObject().SetActive(rideCar);
}

void ControlledToyCar::StopPresentation() {
  if (BaseAnimation* presentation = _rideAnimationHub.Get()) presentation->Stop();
}

}  // namespace game
