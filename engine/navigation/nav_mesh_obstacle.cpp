/*
 * Turns an obstacle's box into the volume to carve, grown by the agent's size, and tells the
 * navigation world when the obstacle is enabled or disabled.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include <cmath>

#include "engine/navigation/navigation_world.h"
#include "engine/scene/transform.h"

namespace engine {

NavMeshObstacleShape NavMeshObstacle::CarveShape(float agentRadius, float agentHeight) const {
  const Transform& t = transform();
  const Quaternion rotation = t.Rotation();
  const Vector3 half = glm::abs(size * t.LossyScale()) * 0.5f;
  NavMeshObstacleShape shape;
  shape.center = t.TransformPoint(center);
  if ((rotation * math::kUp).y > 0.9999f) {
    // Turned about the vertical only: the tile cache carves it as a turned box.
    const Vector3 forward = rotation * math::kForward;
    shape.oriented = true;
    shape.yawDegrees = std::atan2(forward.x, forward.z) * math::kRad2Deg;
    shape.halfExtents = half;
  } else {
    // Tilted: carve the upright box around it.
    shape.halfExtents = glm::abs(rotation * Vector3{half.x, 0, 0}) + glm::abs(rotation * Vector3{0, half.y, 0}) +
                        glm::abs(rotation * Vector3{0, 0, half.z});
  }
  shape.halfExtents.x += agentRadius;
  shape.halfExtents.z += agentRadius;
  // Lowers the bottom by a full agent height and keeps the top, so floor without headroom beneath
  // is carved too: y 0..2 with height 2 becomes -2..2.
  shape.center.y -= agentHeight * 0.5f;
  shape.halfExtents.y += agentHeight * 0.5f;
  return shape;
}

void NavMeshObstacle::OnEnable() { NavigationWorld::Get().ObstacleSwitched(*this, true); }
void NavMeshObstacle::OnDisable() { NavigationWorld::Get().ObstacleSwitched(*this, false); }

}  // namespace engine
