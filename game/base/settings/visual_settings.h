#pragma once
// Visual tuning: a plain record held by the other-settings installer. The
// changeable materials take the shader of the graphics level; the catch times
// say how the catch moves the view.
#include <span>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/ref.h"

namespace game {

class VisualSettings {
public:
  std::span<const engine::Ref<engine::Material>> ChangeableMaterials() const { return _changeableMaterials; }
  // Seconds the antagonist takes to turn and face the caught player.
  float CatchCameraTime() const { return _catchCameraTime; }
  // Seconds the camera takes back to the player's camera point.
  float CatchCameraReturn() const { return _catchCameraReturn; }
  // Seconds a message sender shows its subtitle when it does not set its own time.
  float DefaultMessageTime() const { return _defaultMessageTime; }

  template <class V>
  void Fields(V& v) {
    v("_changeableMaterials", _changeableMaterials);
    v("_catchCameraTime", _catchCameraTime);
    v("_catchCameraReturn", _catchCameraReturn);
    v("_defaultMessageTime", _defaultMessageTime);
  }

private:
  std::vector<engine::Ref<engine::Material>> _changeableMaterials;
  float _catchCameraTime = 0.15f;
  float _catchCameraReturn = 0.5f;
  float _defaultMessageTime = 3.5f;
};

}  // namespace game
