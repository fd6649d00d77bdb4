#pragma once
// TransformRotation: the look pivot. It turns its target transform by a yaw and
// a pitch within its borders, from per-frame look inputs (degrees per unit of
// input per frame, no frame-time factor), optionally smoothed. Its Parent is the
// camera's mount.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/camera/camera_borders.h"

namespace game {

class TransformRotation : public engine::Component {
public:
  engine::Transform* Parent() const { return _parent.Get(); }
  const CameraBorders& Borders() const { return _borders; }
  engine::Transform* Target() const { return _target.Get(); }
  // Setting the target drops the smoothed inputs.
  void SetTarget(engine::Transform* target);

  // Turns the target, when there is one.
  void UpdateRotation(float horizontalAxis, float verticalAxis);
  // Borders, and the yaw's wrap range AngleXOrigin +- 180.
  void SetBorders(const CameraBorders& borders);
  // Yaw x and pitch y in degrees, stored as 0 <= yaw < 360 and -360 < pitch <= 180;
  // shown at the next look update.
  void SetRotation(float x, float y);
  void DropOldInputs();
  // Puts the camera on the mount: parented to it at local zero, unrotated.
  void SetDefaultPosition(engine::Transform& camera) const;

  float CurrentXAngle() const { return _currentXAngle; }
  float CurrentYAngle() const { return _currentYAngle; }

  template <class V>
  void Fields(V& v) {
    v("_parent", _parent);
    v("_cameraSpeed", _cameraSpeed);
    v("_smoothCameraRotation", _smoothCameraRotation);
    v("_cameraSmoothingFactor", _cameraSmoothingFactor);
    v("_borders", _borders);
    v("_target", _target);
  }

private:
  void RotateCamera(float horizontal, float vertical);

  engine::Ref<engine::Transform> _parent;
  float _cameraSpeed = 0.25f;
  bool _smoothCameraRotation = false;
  float _cameraSmoothingFactor = 25;
  CameraBorders _borders;
  engine::Ref<engine::Transform> _target;
  float _currentXAngle = 0;
  float _currentYAngle = 0;
  float _oldHorizontalInput = 0;
  float _oldVerticalInput = 0;
  float _maxHorizontalAngle = 180;
  float _minHorizontalAngle = -180;
};

}  // namespace game
