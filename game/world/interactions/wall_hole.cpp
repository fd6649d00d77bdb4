/*
 * Runs one sequence per use of the hole, a ride or a look, chosen by _isDriving when the sequence
 * starts. OnInteract launches PlayAnimation, which raises OnEnter, waits in Ride or LookThrough
 * and closes with the end list and OnExit. Back, Interrupt and OnArrived act from outside that
 * coroutine: they stop the view or the car, clear flags or cancel the token, and the waiting step
 * reacts. DriveCar therefore has to run before the sequence begins. The permission rows are
 * rewritten in one shared record as the state changes.
 */
#include "game/world/interactions/wall_hole.h"

#include <functional>
#include <stdexcept>

#include "engine/async/awaitables.h"
#include "engine/async/cancellation.h"
#include "engine/scene/game_object.h"
#include "game/base/utils/extension_utilities.h"
#include "game/player/player.h"
#include "game/publisher/analytics_manager.h"
#include "game/world/item.h"

namespace game {
namespace {

void LogRide(const char* value) { AnalyticsManager::Instance().LogParameter("toy_car", value); }

// Clears a flag however the scope is left: a finished, failed, cancelled or
// destroyed sequence frees the hole.
struct ClearOnExit {
  // Held by reference, so the flag must outlive this object; PlayAnimation uses it on a member of
  // the hole.
  bool& flag;
  ~ClearOnExit() { flag = false; }
};

}  // namespace

ContiniousPermissions::Data& WallHole::Data() {
  if (!_permessions) _permessions.emplace(this, nullptr, _carController.Get(), true, true, false, false, false, false);
  return *_permessions;
}

// Writes the whole row each time, so nothing from the previous row survives. Stuck gives (hole,
// hole, car); Moving then gives (hole, none, car), which takes the reset action away again and
// equals Riding.
void WallHole::ChangePermissions(Row row) {
  IReturnable* back = row == Row::Arrived ? nullptr : this;
  IActing* action = row == Row::Stuck ? this : nullptr;
  IMovable* movement = row == Row::Looking || row == Row::Arrived ? nullptr : _carController.Get();
  Data().ChangeData(back, action, movement, true, true, false, false, row == Row::Looking, false);
}

// The exception lands in PlayAnimation's general catch, which raises OnExit, so a look without a
// view does not keep the player in the interaction.
ChangeCameraView& WallHole::View() const {
  if (!_lookAtAnimation) throw std::invalid_argument("the wall hole " + gameObject().Path() + " has no view");
  return *_lookAtAnimation;
}

// Assigns the flag rather than only setting it: with no ride, or a disposed one, it becomes false
// and the next sequence is a look.
void WallHole::DriveCar() {
  const ControlledToyCar* ride = _controlledCar.Get();
  _isDriving = ride && !ride->IsDisposed();
}

// The held item is applied before the sequence starts, because a remote controller calls DriveCar
// from there and PlayAnimation reads the flag that sets.
void WallHole::OnInteract(Player& actor) {
  if (Item* held = actor.HeldItem(); held && !held->TryApplyTo(*this, actor)) {
    ExtensionUtilities::Invoke(_invalidInteraction);
    return;
  }
  ExtensionUtilities::Invoke(_startInteraction);
  PlayAnimation().Forget();
}

engine::Task<> WallHole::PlayAnimation() {
  // This return comes before ClearOnExit is made; otherwise a refused second use would clear the
  // flag of the sequence still running.
  if (_isAnimating) co_return;
  _isAnimating = true;
  const ClearOnExit animating{_isAnimating};
  const engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  _onEnter.Raise();
  try {
    // Read once: Back and OnArrived clear the flag during a ride without changing the branch
    // already taken.
    if (_isDriving)
      co_await Ride(token);
    else
      co_await LookThrough(token);
  } catch (const engine::CancelledException&) {
    throw;  // the control has already ended the interaction
  } catch (...) {
    // A sequence that fails still gives the player back; the failure is logged.
    _onExit.Raise();
    throw;
  }
  ExtensionUtilities::Invoke(_endInteraction);
  _onExit.Raise();
}

engine::Task<> WallHole::Ride(engine::CancellationToken token) {
  LogRide("Start");
  ChangePermissions(Row::Riding);
  if (ControlledToyCar* ride = _controlledCar.Get()) co_await ride->StartRide(token);
  if (BaseAnimation* back = _returnCamera.Get()) co_await back->Play(token);
}

engine::Task<> WallHole::LookThrough(engine::CancellationToken token) {
  // Fetched first, so a missing view throws before the looking flag or the permissions change.
  ChangeCameraView& view = View();
  // Set before the opening animation, so a Back during it is kept: the flag is already false when
  // the wait below is reached, and the camera returns at once.
  _lookingAt = true;
  ChangePermissions(Row::Looking);
  view.ToDefault();
  co_await view.Play(token);
  // A cancellation here ends the sequence: the control has already ended it.
  const std::function<bool()> looking = [this] { return _lookingAt; };
  co_await engine::WaitWhile(looking, token);
  co_await view.ToPlayer(token);
}

// Picks what to stop by _isDriving, so callers clear that flag only afterwards; cleared earlier, a
// ride would be treated as a look and the car never stopped.
void WallHole::StopLooking() {
  if (_isDriving) {
    LogRide("Back");
    if (ControlledToyCar* ride = _controlledCar.Get()) ride->StopRide();
    return;
  }
  if (ChangeCameraView* view = _lookAtAnimation.Get()) view->Stop();
  _lookingAt = false;
}

void WallHole::Back() {
  StopLooking();
  _isDriving = false;
}

void WallHole::Action() {
  LogRide("Reset");
  if (CarController* car = _carController.Get()) car->ResetCar();
}

void WallHole::Interrupt() {
  AsyncExtensions::TryCancel(_token);
  StopLooking();
  _isDriving = false;
  _onInterrupted.Raise();
}

void WallHole::OnArrived() {
  // Only a ride arrives: a car rolling out and back in while its end plays
  // would otherwise end the ride twice.
  if (!_isDriving) return;
  LogRide("Finish");
  // Back and movement are withdrawn before the ride's end starts, so the player can neither leave
  // nor steer while it plays.
  ChangePermissions(Row::Arrived);
  if (ControlledToyCar* ride = _controlledCar.Get()) ride->EndRide();
  // Cleared before OnFinish, so its listeners already see IsDriving as false.
  _isDriving = false;
  _onFinish.Raise();
}

void WallHole::OnEnable() {
  if (CarController* car = _carController.Get()) {
    _stuckToken = car->OnStuck.Subscribe([this] { ChangePermissions(Row::Stuck); });
    _unstuckToken = car->OnUnstack.Subscribe([this] { ChangePermissions(Row::Moving); });
  }
  if (SceneObjectTrigger* finish = _finalTrigger.Get())
    _arrivalToken = finish->OnObjectEnter.Subscribe([this] { OnArrived(); });
}

void WallHole::OnDisable() {
  if (CarController* car = _carController.Get()) {
    car->OnStuck.Unsubscribe(_stuckToken);
    car->OnUnstack.Unsubscribe(_unstuckToken);
  }
  if (SceneObjectTrigger* finish = _finalTrigger.Get()) finish->OnObjectEnter.Unsubscribe(_arrivalToken);
  _stuckToken = _unstuckToken = _arrivalToken = {};
}

}  // namespace game
