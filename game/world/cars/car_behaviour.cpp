/*
 * Switches a car between driven and parked, and forwards its stuck handler's events through the
 * car's own. A derived class has to call MakeStuckHandler and RememberStartPose before stuck tests
 * and ResetCar have anything to work with. The body and the sound are optional at each step.
 */
#include "game/world/cars/car_behaviour.h"

#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"

namespace game {

void CarBehaviour::StartControll() {
  _isControled = true;
  if (engine::Rigidbody* body = ControlledBody()) body->SetIsKinematic(false);
  if (CarSound* sound = Sound()) sound->Play();
}

void CarBehaviour::StopControll() {
  _isControled = false;
  if (engine::Rigidbody* body = ControlledBody()) body->SetIsKinematic(true);
  if (CarSound* sound = Sound()) sound->Stop();
}

void CarBehaviour::ResetCar() {
  transform().SetPositionAndRotation(_startPos, _startRot);
  if (engine::Rigidbody* body = ControlledBody()) {
    body->SetVelocity(engine::math::kZero);
    body->SetAngularVelocity(engine::math::kZero);
  }
}

void CarBehaviour::OnEnable() { Relay(); }

void CarBehaviour::OnDisable() { Unrelay(); }

void CarBehaviour::MakeStuckHandler() {
  // Only an empty handler is filled, because replacing it would drop the subscriptions that the
  // relay tokens stand for.
  if (!_stuckHandler) _stuckHandler.emplace(transform(), 2.0f, 0.01f);
  // A car enabled before its handler existed relays from now on.
  if (IsActiveAndEnabled()) Relay();
}

void CarBehaviour::RememberStartPose() {
  _startPos = transform().Position();
  _startRot = transform().Rotation();
}

void CarBehaviour::TestStuck() {
  if (_stuckHandler) _stuckHandler->Test(engine::Time::FixedDeltaTime());
}

void CarBehaviour::Relay() {
  // A held token means the relay is already in place, so a second call cannot make each event fire
  // twice.
  if (!_stuckHandler || _stuckRelay) return;
  _stuckRelay = _stuckHandler->OnStuck.Subscribe([this] { OnStuck.Raise(); });
  _unstuckRelay = _stuckHandler->OnUnstuck.Subscribe([this] { OnUnstack.Raise(); });
}

void CarBehaviour::Unrelay() {
  if (!_stuckHandler) return;
  _stuckHandler->OnStuck.Unsubscribe(_stuckRelay);
  _stuckHandler->OnUnstuck.Unsubscribe(_unstuckRelay);
  // Cleared tokens let the next Relay subscribe again.
  _stuckRelay = _unstuckRelay = {};
}

}  // namespace game
