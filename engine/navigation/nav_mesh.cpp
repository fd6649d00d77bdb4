/*
 * Forwards static mesh queries to the navigation world if there is one, and looks up area names in
 * the project settings.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/navigation/navigation_world.h"
#include "engine/scene/project_settings.h"

namespace engine {

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
  if (const NavigationWorld* world = NavigationWorld::Find())
    return world->Mesh().SamplePosition(source, maxDistance, areaMask, hit);
  // Clears the caller's result, so a miss leaves no old hit behind.
  hit = NavMeshHit{};
  return false;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
  if (const NavigationWorld* world = NavigationWorld::Find())
    return world->Mesh().CalculatePath(source, target, areaMask, path);
  path.ClearCorners();
  return false;
}

int NavMesh::GetAreaFromName(std::string_view name) {
  const auto& areas = ProjectSettings::Current().NavigationAreas();
  // Names past the area limit are not found, because a mask has no bit for them.
  for (std::size_t i = 0; i < areas.size() && i < static_cast<std::size_t>(kMaxNavigationAreas); ++i)
    if (areas[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
