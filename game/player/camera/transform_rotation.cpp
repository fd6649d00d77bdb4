/*
 * Turns look input into a yaw and a pitch and writes them to the target as a local rotation. The
 * two angles persist between updates; SetRotation and SetBorders only store values, which the next
 * update wraps, clamps and shows. Without a target an update changes nothing, not even the angles.
 */
#include "game/player/camera/transform_rotation.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/runtime/engine.h"

namespace game {

namespace math = engine::math;

void TransformRotation::SetTarget(engine::Transform* target) {
  _target = target;
  DropOldInputs();
}

void TransformRotation::UpdateRotation(float horizontalAxis, float verticalAxis) {
  if (_target) RotateCamera(horizontalAxis, verticalAxis);
}

void TransformRotation::RotateCamera(float horizontal, float vertical) {
  // A non-finite input (a broken axis) turns nothing rather than poisoning the angles.
  if (!std::isfinite(horizontal)) horizontal = 0;
  if (!std::isfinite(vertical)) vertical = 0;
  if (_smoothCameraRotation) {
    // The share of the gap closed in this frame. With the default factor 25 and a 0.02 s frame it
    // is 0.5, so a steady input of 4 gives 2, then 3, then 3.5.
    const float t = engine::Time::DeltaTime() * _cameraSmoothingFactor;
    _oldHorizontalInput = math::Lerp(_oldHorizontalInput, horizontal, t);
    _oldVerticalInput = math::Lerp(_oldVerticalInput, vertical, t);
    horizontal = _oldHorizontalInput;
    vertical = _oldVerticalInput;
  } else {
    // Kept in step with the raw input, so switching smoothing on later starts from the latest
    // value.
    _oldHorizontalInput = horizontal;
    _oldVerticalInput = vertical;
  }
  _currentXAngle += horizontal * _cameraSpeed;
  // Subtracted because a negative pitch looks up: the default borders let it run from -80 to 70.
  _currentYAngle -= vertical * _cameraSpeed;

  // The yaw is brought back into the wrap range by whole turns, so that limits
  // around any origin keep the view where it looks.
  if (_currentXAngle > _maxHorizontalAngle)
    _currentXAngle -= 360 * std::ceil((_currentXAngle - _maxHorizontalAngle) / 360);
  else if (_currentXAngle < _minHorizontalAngle)
    _currentXAngle += 360 * std::ceil((_minHorizontalAngle - _currentXAngle) / 360);
  // Limits narrower than the wrap range cut here. With origin 90 and both limits 40, a yaw of 350
  // first wraps to -10 and is then held at 50.
  _currentXAngle = math::Clamp(_currentXAngle, _borders.AngleXOrigin - _borders.LeftHorizontalLimit,
                               _borders.AngleXOrigin + _borders.RightHorizontalLimit);
  _currentYAngle = math::Clamp(_currentYAngle, -_borders.UpperVerticalLimit, _borders.LowerVerticalLimit);

  _target->SetLocalRotation(math::Euler(_currentYAngle, _currentXAngle, 0));
}

void TransformRotation::SetBorders(const CameraBorders& borders) {
  _borders = borders;
  _maxHorizontalAngle = borders.AngleXOrigin + 180;
  _minHorizontalAngle = borders.AngleXOrigin - 180;
}

void TransformRotation::SetRotation(float x, float y) {
  // fmod keeps the sign of its input, so a negative yaw is lifted by one turn: -90 becomes 270. A
  // pitch of 350 becomes -10, which fits the signed vertical limits.
  _currentXAngle = std::fmod(x, 360.0f);
  if (_currentXAngle < 0) _currentXAngle += 360;
  _currentYAngle = std::fmod(y, 360.0f);
  if (_currentYAngle > 180) _currentYAngle -= 360;
}

void TransformRotation::DropOldInputs() {
  _oldHorizontalInput = 0;
  _oldVerticalInput = 0;
}

void TransformRotation::SetDefaultPosition(engine::Transform& camera) const {
  // The false drops the world pose; the local pose is set outright below.
  camera.SetParent(_parent.Get(), false);
  camera.SetLocalPosition(math::kZero);
  camera.SetLocalRotation(math::Identity());
}

}  // namespace game
