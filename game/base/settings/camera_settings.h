#pragma once
// The camera values the camera rig and the cut-scenes return to.
#include "engine/scene/asset.h"

namespace game {

class CameraSettings : public engine::Asset {
public:
  float Fow() const { return _fow; }
  float ClippingPlanesNear() const { return _clippingPlanesNear; }
  float ClippingPlanesFar() const { return _clippingPlanesFar; }
  float ChangeDuration() const { return _changeDuration; }

  template <class V>
  void Fields(V& v) {
    v("_fow", _fow);
    v("_clippingPlanesNear", _clippingPlanesNear);
    v("_clippingPlanesFar", _clippingPlanesFar);
    v("_changeDuration", _changeDuration);
  }

private:
  float _fow = 60;  // degrees
  float _clippingPlanesNear = 0.01f;
  float _clippingPlanesFar = 200;
  float _changeDuration = 0.5f;  // seconds
};

}  // namespace game
