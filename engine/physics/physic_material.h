#pragma once
// PhysicMaterial: friction and bounciness of a collider's surface, shared by
// reference. Its instance id is what the collision package maps to its materials.
#include "engine/core/enum_names.h"
#include "engine/scene/asset.h"

namespace engine {

// When two materials meet, the mode of higher rank wins: Average < Minimum < Multiply < Maximum.
enum class PhysicMaterialCombine { Average = 0, Minimum = 2, Multiply = 1, Maximum = 3 };
ENGINE_ENUM(PhysicMaterialCombine, Average, Minimum, Multiply, Maximum)

class PhysicMaterial : public Asset {
public:
  PhysicMaterial() = default;

  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  template <class V>
  void Fields(V& v) {
    v("dynamicFriction", dynamicFriction);
    v("staticFriction", staticFriction);
    v("bounciness", bounciness);
    v("frictionCombine", frictionCombine);
    v("bounceCombine", bounceCombine);
  }
};

}  // namespace engine
