#pragma once
// NavMeshSource: marks static geometry of its object for the navigation bake: a
// box (center and size in the object's space) or a Mesh asset (every sub-mesh;
// front faces clockwise seen from outside), with the navigation area its
// walkable surfaces get ("Walkable" by default; "Not Walkable" makes the
// geometry block without being walked on). The bake reads
// sources on active objects when a scene starts; moving one later changes
// nothing until the next bake.
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class NavMeshBuildInput;

enum class NavMeshSourceShape { Box = 0, Mesh = 1 };
ENGINE_ENUM(NavMeshSourceShape, Box, Mesh)

class NavMeshSource : public Component {
public:
  NavMeshSourceShape shape = NavMeshSourceShape::Box;
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};
  Ref<Mesh> mesh;
  std::string area = "Walkable";

  template <class V>
  void Fields(V& v) {
    v("shape", shape);
    v("center", center);
    v("size", size);
    v("mesh", mesh);
    v("area", area);
  }

  // Adds the source's triangles, in world space, with the given area index.
  // A mesh source without a usable mesh logs an error and adds nothing.
  void AddTo(NavMeshBuildInput& input, int areaIndex) const;

protected:
  void Awake() override;
};

}  // namespace engine
