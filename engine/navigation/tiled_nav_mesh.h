#pragma once
// TiledNavMesh: a navigation mesh kept as tiles of Detour's tile cache, with its
// off-mesh links and carving box obstacles, and the queries over it. It knows no
// scenes or components; NavigationWorld feeds it.
//
// Areas: area index i (0..15) is Recast area id i + 1 and polygon flag 1 << i, so
// an area mask is a mask of flags. A switched-off link keeps its area and has no
// flags, so no filter lets a path through it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_build.h"
#include "engine/navigation/nav_mesh_path.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtTileCache;

namespace engine {

// A box that carves the mesh: yaw-rotated when `oriented`, else axis-aligned.
// The extents are already widened by the agent radius and lowered by its height.
struct NavMeshObstacleShape {
  Vector3 center{0, 0, 0};
  Vector3 halfExtents{0, 0, 0};
  float yawDegrees = 0;
  bool oriented = false;
  // Equal within a tolerance far below a voxel.
  bool SameAs(const NavMeshObstacleShape& other) const;
};

struct NavMeshLinkInfo {
  std::uint32_t id = 0;
  Vector3 start{0, 0, 0}, end{0, 0, 0};
  float radius = 0;
  int area = 0;
  bool active = false;
};

class TiledNavMesh {
public:
  // Polygons a path may cross; longer searches end partial.
  static constexpr int kMaxPathPolygons = 4096;

  TiledNavMesh();
  ~TiledNavMesh();
  TiledNavMesh(const TiledNavMesh&) = delete;
  TiledNavMesh& operator=(const TiledNavMesh&) = delete;

  // Builds every tile from the input with the current links and obstacles. On
  // failure logs an error and leaves no mesh. An empty input leaves no mesh.
  bool Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
  void Clear();
  bool IsBuilt() const { return navMesh_ != nullptr; }
  const NavMeshBuildSettings& Settings() const { return settings_; }
  // Half extents of the box in which a point finds the polygon under it.
  Vector3 SnapExtents() const;

  // The nearest mesh point within maxDistance of source on the masked areas.
  bool SamplePosition(const Vector3& source, float maxDistance, int areaMask, NavMeshHit& hit) const;
  // A path between the polygons under `from` and `to`; false (and an invalid
  // path) when either point is off the mesh.
  bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) const;

  // --- off-mesh links (one-way). Changes of the set or of positions rebuild
  // the tiles concerned at the next Update; switching on or off is immediate.
  std::uint32_t AddLink(const Vector3& start, const Vector3& end, float radius, int area, bool active);
  void SetLinkActive(std::uint32_t id, bool active);
  void MoveLink(std::uint32_t id, const Vector3& start, const Vector3& end);
  void RemoveLink(std::uint32_t id);
  void ClearLinks();
  const NavMeshLinkInfo* FindLink(std::uint32_t id) const;

  // --- carving obstacles; changes apply at the next Update.
  std::uint32_t AddObstacle(const NavMeshObstacleShape& shape);
  void MoveObstacle(std::uint32_t id, const NavMeshObstacleShape& shape);
  void RemoveObstacle(std::uint32_t id);

  // Applies pending obstacle and link changes as one batch of tile rebuilds.
  // True when tiles were rebuilt.
  bool Update();
  // Counts changes of the mesh: builds, rebuilt tiles and link switches.
  std::uint64_t Revision() const { return revision_; }

  // --- for the agent, which drives Detour's path corridor itself
  dtNavMesh* Mesh() const { return navMesh_.get(); }
  dtNavMeshQuery* Query() const { return query_.get(); }
  static void SetUpFilter(dtQueryFilter& filter, int areaMask);
  // The polygon under p (0 when none) and the nearest point on it; `reach`
  // scales the search box.
  std::uint32_t FindNearestPolygon(const Vector3& p, const dtQueryFilter& filter, Vector3& nearest,
                                   float reach = 1) const;
  // Plans from a known polygon; fills `path` like CalculatePath.
  bool PlanPath(std::uint32_t startRef, const Vector3& start, const Vector3& to, const dtQueryFilter& filter,
                NavMeshPath& path) const;
  // The link of an off-mesh connection polygon, or null.
  const NavMeshLinkInfo* LinkOfPolygon(std::uint32_t polygon) const;
  // The corners of a corridor from `from` to `to`, across links, into `corners`
  // when given; returns their summed length (0 and no corners on failure).
  float StraightPath(const Vector3& from, const Vector3& to, const std::uint32_t* polygons, int count,
                     std::vector<Vector3>* corners) const;

private:
  struct Obstacle {
    std::uint32_t id = 0;
    NavMeshObstacleShape shape;
    unsigned cacheRef = 0;  // 0 while not in the tile cache
    bool wanted = true;     // false once removed; dropped after its removal is processed
    bool dirty = true;
  };
  struct Detour;
  class MeshProcess;
  // Frees Detour's objects with Detour's own functions.
  struct DetourDeleter {
    void operator()(dtNavMesh* mesh) const;
    void operator()(dtNavMeshQuery* query) const;
    void operator()(dtTileCache* cache) const;
  };

  NavMeshLinkInfo* LinkById(std::uint32_t id);
  void MarkLinkTiles(const NavMeshLinkInfo& link);
  void ApplyLinkFlags(const NavMeshLinkInfo& link);
  bool SubmitObstacles();
  void ReleaseMesh();

  NavMeshBuildSettings settings_;
  std::unique_ptr<Detour> detour_;
  // The query reads the mesh: it is declared after it, so that it goes first.
  std::unique_ptr<dtNavMesh, DetourDeleter> navMesh_;
  std::unique_ptr<dtNavMeshQuery, DetourDeleter> query_;
  std::vector<NavMeshLinkInfo> links_;  // by id, ascending
  std::vector<Obstacle> obstacles_;     // by id, ascending
  std::vector<std::pair<int, int>> dirtyTiles_;
  std::uint32_t nextLinkId_ = 1;
  std::uint32_t nextObstacleId_ = 1;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
