#include "engine/navigation/nav_mesh_source.h"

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
  const NavMeshGeometry* geometry = mesh.Get();
  if (!geometry || !geometry->Problem().empty()) {
    Log::Error("Navigation: {0} has no usable mesh; it is left out of the navigation mesh", gameObject().Path());
    return;
  }
  input.AddMesh(toWorld, geometry->vertices, geometry->triangles, areaIndex);
}

}  // namespace engine
