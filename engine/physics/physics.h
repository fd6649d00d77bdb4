#pragma once
// Physics: the queries and settings game code calls, over the running engine's
// physics world. Every query first brings the world up to date with moved
// transforms. Layer masks are bit sets of layer indices; the default mask
// leaves out "Ignore Raycast". A ray never reports a collider whose volume
// contains its origin; a sphere cast ignores colliders it overlaps at its start.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Physics {
public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
  // Every layer but "Ignore Raycast".
  static std::uint32_t DefaultRaycastLayers();

  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      std::uint32_t layerMask = DefaultRaycastLayers(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      std::uint32_t layerMask = DefaultRaycastLayers(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity,
                                            std::uint32_t layerMask = DefaultRaycastLayers(),
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, std::uint32_t layerMask = DefaultRaycastLayers(),
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders overlapping the volume, in world order.
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                              std::uint32_t layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = math::Identity(),
                                           std::uint32_t layerMask = kAllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vector3& position, float radius, std::uint32_t layerMask = kAllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The layer collision matrix (starts as project.json's "ignoreCollisions").
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);

  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);
  // Whether queries with UseGlobal report triggers (true unless changed).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
