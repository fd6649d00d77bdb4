/*
 * Checks loaded triangle data and turns the first problem found into an exception, so a bake never
 * has to index past the vertices; an empty mesh passes.
 */
#include "engine/navigation/nav_mesh_geometry.h"

#include <stdexcept>

namespace engine {

std::string NavMeshGeometry::Problem() const {
  if (triangles.size() % 3 != 0) return "triangles: the count is no multiple of three";
  for (std::size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size())
      return "triangles[" + std::to_string(i) + "]: no vertex " + std::to_string(triangles[i]);
  return {};
}

void NavMeshGeometry::OnLoaded() {
  if (std::string problem = Problem(); !problem.empty()) throw std::runtime_error(problem);
}

}  // namespace engine
