/*
 * Passes the look axes to the pivot on each tick while one flag allows it and the game is not
 * paused. The flag follows the modal control: its start and change events copy the interaction's
 * permission, and its end event gives the look back.
 */
#include "game/player/camera/camera_rotation.h"

namespace game {

CameraRotation::CameraRotation(IInputSystem& input, TransformRotation& rotation, GameState& gameState,
                               ContinuousControl& continuousControl)
    : _input(input), _rotation(rotation), _gameState(gameState), _continuousControl(continuousControl) {
  _startToken = _continuousControl.OnContiniousStart.Subscribe([this](IPermissive& c) { ApplyPermissions(c); });
  _changeToken = _continuousControl.OnContiniousChanged.Subscribe([this](IPermissive& c) { ApplyPermissions(c); });
  _endToken = _continuousControl.OnContiniousEnd.Subscribe([this] { _canRotateCamera = true; });
}

void CameraRotation::Tick() {
  // A pause only leaves out the update and keeps the smoothed inputs, whereas a forbidden look
  // zeroes them.
  if (_canRotateCamera && !_gameState.IsPause()) _rotation.UpdateRotation(_input.HorizontalAxis(), _input.VerticalAxis());
}

void CameraRotation::ApplyPermissions(IPermissive& continuous) {
  _canRotateCamera = continuous.Permessions().CanMoveCamera;
  if (!_canRotateCamera) _rotation.DropOldInputs();
}

void CameraRotation::Dispose() {
  // The handlers capture this object, so they must be gone before it is.
  _continuousControl.OnContiniousStart.Unsubscribe(_startToken);
  _continuousControl.OnContiniousChanged.Unsubscribe(_changeToken);
  _continuousControl.OnContiniousEnd.Unsubscribe(_endToken);
}

}  // namespace game
