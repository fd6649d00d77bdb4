#pragma once
// NavigationWorld: the engine system that owns the navigation mesh of the loaded
// scenes. It bakes when a scene with navigation content starts (and again when
// one unloads), keeps the off-mesh links switched with their objects, carves the
// enabled obstacles and re-carves moved ones at the end of the frame (at most
// once a frame), and tells the agents when the mesh under them changed.
//
// Agents move in their own Update (the components' update pass of the frame).
// Obstacle carves and link rebuilds happen in EndOfFrame, so the next frame's
// agents and queries see them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/navigation/nav_mesh_build.h"
#include "engine/navigation/tiled_nav_mesh.h"
#include "engine/runtime/engine_system.h"
#include "engine/scene/ref.h"

namespace engine {

class Engine;
class NavMeshAgent;
class NavMeshObstacle;
class OffMeshLink;
class Scene;

class NavigationWorld final : public EngineSystem {
public:
  // Adds the navigation geometry of one scene that the bake cannot see as
  // NavMeshSource components (static colliders, generated geometry).
  using GeometryProvider = std::function<void(Scene& scene, NavMeshBuildInput& input)>;

  explicit NavigationWorld(Engine& engine);
  ~NavigationWorld() override;

  // The system of the running engine, created on first use.
  static NavigationWorld& Get();
  // The system of the running engine if it exists.
  static NavigationWorld* Find();

  const NavMeshBuildSettings& Settings() const { return settings_; }
  TiledNavMesh& Mesh() { return mesh_; }
  const TiledNavMesh& Mesh() const { return mesh_; }

  // The index of a named area, -1 when the project has no such area.
  int AreaIndex(std::string_view name) const;

  // Rebuilds the mesh from every loaded scene (a scene built in code calls this
  // itself; content scenes bake when they start).
  void Bake() { Bake(nullptr); }
  void AddGeometryProvider(GeometryProvider provider) { providers_.push_back(std::move(provider)); }

  // --- called by the components
  void AgentSwitched(NavMeshAgent& agent, bool enabled);
  void ObstacleSwitched(NavMeshObstacle& obstacle, bool enabled);
  void LinkSwitched(OffMeshLink& link);
  void LinkDestroyed(OffMeshLink& link);
  // The link component behind a link of the mesh, or null.
  OffMeshLink* LinkComponent(std::uint32_t linkId) const;

  // --- EngineSystem
  void EndOfFrame() override;
  void SceneStarted(Scene& scene) override;
  void SceneUnloading(Scene& scene) override;

private:
  struct LinkEntry {
    Ref<OffMeshLink> link;
    OffMeshLink* key;  // identity, also once the Ref is empty
    std::uint32_t id;
    Vector3 start, end;
  };
  struct ObstacleEntry {
    NavMeshObstacle* obstacle;
    std::uint32_t id;               // 0 until it first carves
    NavMeshObstacleShape lastSeen;  // pose at the previous end of frame
    NavMeshObstacleShape carved;    // what the mesh holds
  };

  void Bake(const Scene* unloading);
  bool HasNavigationContent(Scene& scene) const;
  int ResolveArea(const std::string& name, const Object& owner) const;
  void AddLink(OffMeshLink& link);
  LinkEntry* FindLink(const OffMeshLink& link);
  void UpdateObstacles();
  void CarveObstacle(ObstacleEntry& entry, const NavMeshObstacleShape& shape);
  void NotifyAgents(bool rebuilt);

  Engine& engine_;
  NavMeshBuildSettings settings_;
  std::vector<std::string> areas_;
  TiledNavMesh mesh_;
  std::vector<GeometryProvider> providers_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<ObstacleEntry> obstacles_;
  std::vector<LinkEntry> links_;
  std::vector<int> contributingScenes_;  // handles of scenes the mesh was built from
  std::uint64_t agentsSeenRevision_ = 0;
};

}  // namespace engine
