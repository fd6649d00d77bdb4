#pragma once
// AntagonistEyesData: the geometry of the antagonist's sight rays and of the
// patrol's searches, one data asset per game scene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/asset.h"
#include "engine/scene/project_settings.h"

namespace game {

class AntagonistEyesData : public engine::Asset {
public:
  // The layers the sight rays can hit (names in content).
  std::uint32_t Mask() const {
    std::uint32_t mask = 0;
    for (const std::string& name : _mask) {
      int layer = engine::LayerMask::NameToLayer(name);
      if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
  }
  float DeltaRayH() const { return _deltaRayH; }
  float DeltaRayV() const { return _deltaRayV; }
  float DeltaRayY() const { return _deltaRayY; }
  float SmoothAimTime() const { return _smoothAimTime; }
  float PatrolSphere() const { return _patrolSphere; }
  float FrustumAddition() const { return _frustumAddition; }
  int LookRays() const { return _lookRays; }

  void SetMask(std::vector<std::string> mask) { _mask = std::move(mask); }
  void SetLookRays(int rays) { _lookRays = rays; }
  void SetPatrolSphere(float radius) { _patrolSphere = radius; }

  template <class V>
  void Fields(V& v) {
    v("_mask", _mask);
    v("_deltaRayH", _deltaRayH);
    v("_deltaRayV", _deltaRayV);
    v("_deltaRayY", _deltaRayY);
    v("_smoothAimTime", _smoothAimTime);
    v("_patrolSphere", _patrolSphere);
    v("_frustumAddition", _frustumAddition);
    v("_lookRays", _lookRays);
  }

private:
  std::vector<std::string> _mask;
  float _deltaRayH = 12;       // degrees
  float _deltaRayV = 0.6f;     // metres at the player
  float _deltaRayY = 0.75f;    // metres added to the aim
  float _smoothAimTime = 0.4f; // seconds
  float _patrolSphere = 20;    // metres
  float _frustumAddition = 8;  // metres
  int _lookRays = 2;
};

}  // namespace game
