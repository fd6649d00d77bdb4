/*
 * Routes movement through one pointer, _movable, which the modal interaction's start and end
 * events switch. FixedTick therefore needs no test of the current mode. The constructor makes the
 * subscriptions and Dispose removes them.
 */
#include "game/player/input/input_mover.h"

namespace game {

InputMover::InputMover(IInputSystem& input, Player& player, Interactor& interactor,
                       ContinuousControl& continuousControl)
    : _input(input), _player(player), _interactor(interactor), _continuousControl(continuousControl), _movable(&player) {
  // The handlers capture this, so Dispose has to run before the object is destroyed.
  _startToken = _continuousControl.OnContiniousStart.Subscribe([this](IPermissive& c) { StartContinuous(c); });
  // A permission change touches the interactor alone; the receiver and the player's lock stay as
  // the start set them.
  _changeToken = _continuousControl.OnContiniousChanged.Subscribe(
      [this](IPermissive& c) { _interactor.SetIsActive(c.Permessions().CanInteract); });
  _endToken = _continuousControl.OnContiniousEnd.Subscribe([this] { EndContinuous(); });
}

void InputMover::FixedTick() { _movable->Move(_input.ForwardMovement(), _input.SideMovement()); }

void InputMover::StartContinuous(IPermissive& continuous) {
  _movable = &_continuousControl;
  _player.ChangeLockState(PlayerLock::LockFull);
  _interactor.SetIsActive(continuous.Permessions().CanInteract);
}

void InputMover::EndContinuous() {
  _movable = &_player;
  _player.ChangeLockState(PlayerLock::Unlock);
  _interactor.SetIsActive(true);
}

void InputMover::Dispose() {
  _continuousControl.OnContiniousStart.Unsubscribe(_startToken);
  _continuousControl.OnContiniousChanged.Unsubscribe(_changeToken);
  _continuousControl.OnContiniousEnd.Unsubscribe(_endToken);
}

}  // namespace game
