#pragma once
// NavMesh: queries over the navigation mesh of the running engine. Area masks
// are masks of area bits: area index i (the position of its name in the
// project's "navigationAreas") is bit 1 << i. Without a baked mesh every query
// misses.
#include <string_view>

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_path.h"

namespace engine {

struct NavMesh {
  static constexpr int AllAreas = -1;

  // The nearest mesh point within maxDistance of source on the masked areas.
  static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
  // A path from the mesh under source to the mesh under target (within about
  // an agent's size of each); true for complete and partial paths.
  static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
  // The index of a named area of the project, -1 when there is none.
  static int GetAreaFromName(std::string_view name);
};

}  // namespace engine
