/*
 * Switches a camera brain on for a timeline and, once the director stops, restores the player
 * camera's lens and switches the brain off. RestoreLens makes its own checks, so it can run even
 * when no brain object is set. The field of view is carried by a single tween, _fowTween, which is
 * killed before another starts.
 */
#include "game/player/cutscenes/cutscene.h"

#include "engine/tween/tweens.h"

namespace game {

void Cutscene::Construct(CameraSettings& settings, CameraMotion* cameraMotion) {
  _cameraSettings = &settings;
  _cameraMotion = cameraMotion;
  if (cameraMotion) _camera = &cameraMotion->Camera();
}

void Cutscene::OnCutSceneStart() {
  if (!HasBrain()) return;
  OnBrainActivated();
  _cameraBrain->SetEnabled(true);
}

void Cutscene::PlayableStopped(engine::PlayableDirector&) {
  RestoreLens();
  if (!HasBrain()) return;
  OnBrainDeactivated();
  _cameraBrain->SetEnabled(false);
}

void Cutscene::RestoreLens() {
  engine::Camera* camera = _camera.Get();
  if (!_useCameraBrain || !_cameraMotion || !camera || !_cameraSettings) return;
  const float fow = _cameraSettings->Fow();
  // With settings at 60 and the camera at 40, a tween runs from 40 to 60; at equal values none
  // starts.
  if (camera->FieldOfView() != fow) {
    _fowTween.Kill();
    engine::Ref<engine::Camera> target(camera);
    _fowTween = engine::Tweens::To<float>([target] { return target->FieldOfView(); },
                                          [target](const float& v) { target->SetFieldOfView(v); }, fow,
                                          _cameraSettings->ChangeDuration(), *camera);
  }
  camera->SetFarClipPlane(_cameraSettings->ClippingPlanesFar());
  camera->SetNearClipPlane(_cameraSettings->ClippingPlanesNear());
}

void Cutscene::StopExtention() {
  _fowTween.Kill();
  OnExtentionStoped();
}

void Cutscene::DestroyExtensions() { _fowTween.Kill(); }

}  // namespace game
