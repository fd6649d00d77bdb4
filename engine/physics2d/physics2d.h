#pragma once
// Physics2D: the 2D queries game code calls, over the running engine's 2D world.
// A query first brings the world up to date with moved transforms. Layer masks
// are bit sets of layer indices; the default mask leaves out "Ignore Raycast".
// Triggers are hit; a ray never reports a collider that contains its origin.
#include <cstdint>
#include <limits>

#include "engine/core/math.h"
#include "engine/physics2d/physics2d_types.h"

namespace engine {

class Physics2D {
public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Every layer but "Ignore Raycast".
  static std::uint32_t DefaultRaycastLayers();

  // The closest hit along the ray; false (and an empty hit) when there is none.
  static bool Raycast(const Vector2& origin, const Vector2& direction, RaycastHit2D& hit,
                      float distance = kInfinity, std::uint32_t layerMask = DefaultRaycastLayers());

  static Vector2 Gravity();
  static void SetGravity(const Vector2& gravity);
};

}  // namespace engine
