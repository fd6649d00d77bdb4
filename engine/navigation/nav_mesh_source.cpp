#include "engine/navigation/nav_mesh_source.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_build.h"
#include "engine/navigation/navigation_world.h"
#include "engine/scene/game_object.h"

namespace engine {

void NavMeshSource::Awake() {
  // The bake runs in the navigation system: make sure it exists when the scene starts.
  NavigationWorld::Get();
}

void NavMeshSource::AddTo(NavMeshBuildInput& input, int areaIndex) const {
  const Matrix4 toWorld = transform().LocalToWorldMatrix();
  if (shape == NavMeshSourceShape::Box) {
    input.AddBox(toWorld, center, glm::abs(size), areaIndex);
    return;
  }
  const Mesh* geometry = mesh.Get();
  if (!geometry) {
    Log::Error("Navigation: {0} has no usable mesh; it is left out of the navigation mesh", gameObject().Path());
    return;
  }
  try {
    input.AddMesh(toWorld, geometry->Vertices(), geometry->Triangles(), areaIndex);
  } catch (const std::invalid_argument& e) {
    // Vertices replaced after the triangles were set can leave indices behind.
    Log::Error("Navigation: {0} has no usable mesh ({1}); it is left out of the navigation mesh",
               gameObject().Path(), e.what());
  }
}

}  // namespace engine
