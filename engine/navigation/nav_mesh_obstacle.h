#pragma once
// NavMeshObstacle: a box (center and size in the object's space) that carves the
// navigation mesh while the component is enabled on an active object. It carves
// where it is at rest: enabled during a scene's start it is in the scene's bake;
// enabled later, or moved, the carve follows once its pose is the same at the
// end of two frames in a row (the pose at enabling counts as the first). The
// navigation world re-carves at most once a frame, at the end of the frame. The carve is widened by the agent
// radius and reaches an agent height below the box, so an agent never stands
// under it.
#include "engine/core/math.h"
#include "engine/navigation/tiled_nav_mesh.h"
#include "engine/scene/component.h"

namespace engine {

class NavMeshObstacle : public Component {
public:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};

  template <class V>
  void Fields(V& v) {
    v("center", center);
    v("size", size);
  }

  // The world box this obstacle carves for an agent of the given size.
  NavMeshObstacleShape CarveShape(float agentRadius, float agentHeight) const;

protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
