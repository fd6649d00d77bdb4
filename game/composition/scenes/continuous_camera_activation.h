#pragma once
// ContinuousCameraActivation: the view camera's object is off while a modal
// interaction is current and on again when it ends; once travel has begun it
// stays off for the rest of the scene. Permission changes do not affect it.
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/render/camera.h"
#include "engine/scene/ref.h"
#include "game/composition/scenes/travel.h"
#include "game/player/continuous/continuous_control.h"

namespace game {

class ContinuousCameraActivation : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<engine::Camera&, ContinuousControl&, Travel&>;
  ContinuousCameraActivation(engine::Camera& viewCamera, ContinuousControl& continuousControl, Travel& travel);

  void Dispose() override;

private:
  void SetCameraActive(bool active);
  void DisposeCamera();

  engine::Ref<engine::Camera> _viewCamera;
  ContinuousControl& _continuousControl;
  Travel& _travel;
  bool _isCameraDisposed = false;
  engine::EventToken _startToken, _endToken, _travelToken;
};

}  // namespace game
