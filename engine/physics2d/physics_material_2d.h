#pragma once
// PhysicsMaterial2D: friction and bounciness of a 2D collider's surface, shared
// by reference. Its instance id is what the collision package maps.
#include "engine/scene/asset.h"

namespace engine {

class PhysicsMaterial2D : public Asset {
public:
  PhysicsMaterial2D() = default;

  float friction = 0.4f;
  float bounciness = 0;

  template <class V>
  void Fields(V& v) {
    v("friction", friction);
    v("bounciness", bounciness);
  }
};

}  // namespace engine
