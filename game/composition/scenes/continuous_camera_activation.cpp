/*
 * Drives the active flag of the view camera's object from interaction and travel events. The start
 * and end handlers go through SetCameraActive, while travel uses DisposeCamera, which also locks
 * the state for good.
 */
#include "game/composition/scenes/continuous_camera_activation.h"

#include "engine/scene/game_object.h"

namespace game {

ContinuousCameraActivation::ContinuousCameraActivation(engine::Camera& viewCamera,
                                                       ContinuousControl& continuousControl, Travel& travel)
    : _viewCamera(viewCamera), _continuousControl(continuousControl), _travel(travel) {
  _startToken = _continuousControl.OnContiniousStart.Subscribe([this](IPermissive&) { SetCameraActive(false); });
  _endToken = _continuousControl.OnContiniousEnd.Subscribe([this] { SetCameraActive(true); });
  _travelToken = _travel.OnTravel.Subscribe([this] { DisposeCamera(); });
}

void ContinuousCameraActivation::SetCameraActive(bool active) {
  if (_isCameraDisposed) return;
  if (engine::Camera* camera = _viewCamera.Get()) camera->gameObject().SetActive(active);
}

void ContinuousCameraActivation::DisposeCamera() {
  // Must come before the flag is set, otherwise the guard in SetCameraActive would return early
  // and leave the camera on.
  SetCameraActive(false);
  _isCameraDisposed = true;
}

void ContinuousCameraActivation::Dispose() {
  _continuousControl.OnContiniousStart.Unsubscribe(_startToken);
  _continuousControl.OnContiniousEnd.Unsubscribe(_endToken);
  _travel.OnTravel.Unsubscribe(_travelToken);
}

}  // namespace game
