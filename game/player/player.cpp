/*
 * Joins the body, the hands and the camera effects: calls go down to them, and their events come
 * back as the player's own. The constructor subscribes and Dispose unsubscribes, so those services
 * must still exist when Dispose runs. Step and Fall add logic on the way, filtering the shake's
 * steps and starting the fall animations.
 */
#include "game/player/player.h"

#include <memory>
#include <stdexcept>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"

namespace game {

namespace {
// Runs in the member initialiser list, where _body needs an object to refer to, so it throws
// before any subscription exists. CameraPoint is checked too because its accessor dereferences it
// unchecked.
PlayerBody& RequireBody(PlayerBindings& bindings) {
  if (!bindings.Body) throw std::invalid_argument("the player bindings " + bindings.gameObject().Path() + " have no Body");
  if (!bindings.CameraPoint)
    throw std::invalid_argument("the player bindings " + bindings.gameObject().Path() + " have no CameraPoint");
  return *bindings.Body;
}
}  // namespace

Player::Player(IInputSystem& input, PlayerBindings& bindings, ICharacterInventory& inventory, CameraMotion& cameraMotion,
               CameraShake& cameraShake)
    : _input(input), _bindings(bindings), _body(RequireBody(bindings)), _inventory(inventory),
      _cameraMotion(cameraMotion), _cameraShake(cameraShake), _head(bindings.Head) {
  _fallCancellation = std::make_unique<engine::CancellationTokenSource>();
  _stepToken = _cameraShake.OnStep.Subscribe([this] { Step(); });
  _pickupToken = _inventory.OnPickup().Subscribe([this](Item& item) { _onPickup.Raise(item); });
  _dropToken = _inventory.OnDrop().Subscribe([this](Item& item) { OnDropItem.Raise(item); });
  _crouchToken = _body.OnCrouch.Subscribe([this] { OnCrouch.Raise(); });
  _standUpToken = _body.OnStandUp.Subscribe([this] { OnStandUp.Raise(); });
  _fallToken = _body.OnFall.Subscribe([this] { Fall(); });
}

void Player::Initialize() {
  engine::Transform& point = CameraPoint();
  _cameraMotion.WarpRotationTo(point.Position(), point.Rotation(), &point);
  _cameraMotion.SetRotationTarget(point);
}

void Player::Dispose() {
  _cameraShake.OnStep.Unsubscribe(_stepToken);
  _inventory.OnPickup().Unsubscribe(_pickupToken);
  _inventory.OnDrop().Unsubscribe(_dropToken);
  _body.OnCrouch.Unsubscribe(_crouchToken);
  _body.OnStandUp.Unsubscribe(_standUpToken);
  _body.OnFall.Unsubscribe(_fallToken);
  AsyncExtensions::CancelAndDispose(_fallCancellation);
}

void Player::Move(float forward, float side) {
  if (_locked) {
    // Zeros are passed on instead of skipping the step, so the body and the shake do not keep the
    // last input.
    _body.Move(0, 0);
    _cameraShake.Move(0);
    return;
  }
  _body.Move(forward, side);
  _cameraShake.Move(_body.VelocityMagnitude());
}

void Player::ToggleCrouch() {
  if (_body.IsCrouching())
    _body.StandUp();
  else
    _body.Crouch();
}

void Player::ChangeLockState(PlayerLock state) {
  // Each case sets movement, shake and _locked outright, whatever the state before. The held item
  // is touched only by Unlock and LockFull, so after LockFull this method shows it again only on
  // Unlock.
  switch (state) {
    case PlayerLock::Unlock:
      _body.SetMovementEnabled(true);
      _cameraShake.Enable();
      _inventory.ShowItem();
      _locked = false;
      break;
    case PlayerLock::LockMovement:
      _body.SetMovementEnabled(false);
      _cameraShake.Disable();
      _locked = false;
      break;
    case PlayerLock::LockInteraction:
      _body.SetMovementEnabled(true);
      _cameraShake.Enable();
      _locked = false;
      break;
    case PlayerLock::LockFull:
      _body.SetMovementEnabled(false);
      _cameraShake.Disable();
      _inventory.HideItem();
      _locked = true;
      break;
  }
}

void Player::Step() {
  if (_input.ForwardMovement() == 0 && _input.SideMovement() == 0) return;
  // Climbing is tested first, so a climber who also touches ground raises OnClimbStep alone; in
  // the air without climbing data nothing is raised.
  if (const ClimbingData* data = _body.ClimbingData()) {
    engine::Log::Info("{0}, CLIMB", ClimbingData::kLogName);
    OnClimbStep.Raise(*data);
  } else if (_body.IsGrounded()) {
    OnStep.Raise();
  }
}

void Player::Fall() {
  OnFall.Raise();
  FallReaction(AsyncExtensions::Refresh(_fallCancellation).Token()).Forget();
}

engine::Task<> Player::FallReaction(engine::CancellationToken token) {
  // Both started before the wait (GCC 12 mishandles temporaries of a conditional
  // inside a co_await expression).
  engine::Task<> fall = _cameraShake.FallAnimation(token);
  // A finished task takes the place of a bounce that is not assigned, so WhenAll gets two tasks
  // either way.
  engine::Task<> bounce = engine::Task<>::CompletedTask();
  if (BaseAnimation* animation = _bindings.CameraBounce.Get()) bounce = animation->Play(token);
  co_await engine::WhenAll(std::move(fall), std::move(bounce));
}

}  // namespace game
