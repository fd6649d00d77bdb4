#pragma once
// Values that navigation queries hand out: a sampled point (NavMeshHit) and a
// computed path (NavMeshPath) with its status and corners.
#include <cstdint>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };
ENGINE_ENUM(NavMeshPathStatus, PathComplete, PathPartial, PathInvalid)

// The nearest point of the mesh found by NavMesh::SamplePosition.
struct NavMeshHit {
  Vector3 position{0, 0, 0};
  float distance = 0;  // from the sampled point to `position`
  int mask = 0;        // the area bit of the polygon hit (1 << area index)
  bool hit = false;
};

// A path over the navigation mesh: the corners from start to end, with the
// status of the search. Complete reaches the target; partial ends at the point
// nearest to it that can be reached; invalid has no corners.
class NavMeshPath {
public:
  NavMeshPathStatus Status() const { return status_; }
  const std::vector<Vector3>& Corners() const { return corners_; }
  // Drops the corners and marks the path invalid.
  void ClearCorners();

private:
  friend class TiledNavMesh;
  friend class NavMeshAgent;

  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> corners_;
  std::vector<std::uint32_t> polygons_;  // the polygon corridor, start first
  Vector3 end_{0, 0, 0};                 // the reachable end of the corridor
  Vector3 target_{0, 0, 0};              // the point that was asked for
};

}  // namespace engine
