/*
 * Gathers geometry, links and obstacles from the scenes into one navigation mesh and keeps that
 * mesh in step with the components. Bake collects sources, links and provider geometry, records
 * the boxes of the enabled obstacles and builds last, because the build takes in what was recorded
 * before it. Between bakes the components report switches, which change the link and obstacle
 * lists. EndOfFrame drops dead links, looks at obstacle poses and then lets the mesh rebuild its
 * tiles, in that order. The mesh's revision number decides whether the agents are told of a
 * change.
 */
#include "engine/navigation/navigation_world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/off_mesh_link.h"
#include "engine/runtime/engine.h"

namespace engine {

NavigationWorld::NavigationWorld(Engine& engine) : engine_(engine) {
  const nlohmann::ordered_json& raw = engine.Project().Raw();
  // The key is tested first because indexing a const json object with a missing key is undefined;
  // without it the settings are read from a null value.
  settings_ = NavMeshBuildSettings::FromJson(raw.contains("navigation") ? raw["navigation"] : nlohmann::ordered_json());
  const auto& areas = engine.Project().NavigationAreas();
  if (areas.size() > static_cast<std::size_t>(kMaxNavigationAreas))
    Log::Error("project.json: navigationAreas: only the first {0} areas can be used; \"{1}\" and later are ignored",
               kMaxNavigationAreas, areas[kMaxNavigationAreas]);
}

NavigationWorld::~NavigationWorld() = default;

NavigationWorld& NavigationWorld::Get() { return Engine::Get().System<NavigationWorld>(); }

NavigationWorld* NavigationWorld::Find() {
  Engine* engine = Engine::Current();
  return engine ? engine->FindSystem<NavigationWorld>() : nullptr;
}

int NavigationWorld::AreaIndex(std::string_view name) const { return NavMesh::GetAreaFromName(name); }

// "Not Walkable" is matched before the project's areas are searched. An unknown name falls back to
// "Walkable", or to area 0 when the project lacks that too: max(0, -1) is 0. The fallback needs at
// least one project area.
int NavigationWorld::ResolveArea(const std::string& name, const Object& owner) const {
  if (name == "Not Walkable") return kNotWalkableArea;
  const int index = AreaIndex(name);
  if (index >= 0) return index;
  const int walkable = std::max(0, AreaIndex("Walkable"));
  Log::Error("Navigation: {0}: there is no navigation area \"{1}\"; using \"{2}\"", owner, name,
             engine_.Project().NavigationAreas()[static_cast<std::size_t>(walkable)]);
  return walkable;
}

// --- bake

bool NavigationWorld::HasNavigationContent(Scene& scene) const {
  // A provider may add geometry for any scene, so having one is enough to bake.
  if (!providers_.empty()) return true;
  for (GameObject* go : scene.ObjectsDepthFirst())
    if (go->GetComponent<NavMeshSource>() || go->GetComponent<OffMeshLink>()) return true;
  return false;
}

void NavigationWorld::Bake(const Scene* unloading) {
  NavMeshBuildInput input;
  // The old links go before the scenes are walked, since AddLink skips a link that is already in
  // the list.
  mesh_.ClearLinks();
  links_.clear();
  contributingScenes_.clear();
  World& world = engine_.GetWorld();
  std::vector<Scene*> scenes{&world.PersistentScene()};
  for (Scene* s : world.LoadedScenes()) scenes.push_back(s);
  for (Scene* scene : scenes) {
    if (scene == unloading) continue;
    const std::size_t pieces = input.Pieces().size(), links = links_.size();
    for (GameObject* go : scene->ObjectsDepthFirst()) {
      for (const auto& component : go->Components()) {
        if (auto* source = dynamic_cast<NavMeshSource*>(component.get())) {
          if (go->ActiveInHierarchy() && source->Enabled()) source->AddTo(input, ResolveArea(source->area, *go));
        } else if (auto* link = dynamic_cast<OffMeshLink*>(component.get())) {
          // Links that are off are added too, without an area flag, so switching one on later
          // rebuilds no tile unless its ends have moved.
          AddLink(*link);
        }
      }
    }
    for (const GeometryProvider& provider : providers_) provider(*scene, input);
    if (input.Pieces().size() > pieces || links_.size() > links) contributingScenes_.push_back(scene->Handle());
  }
  // Enabled obstacles go into the bake where they stand.
  for (ObstacleEntry& e : obstacles_) {
    e.lastSeen = e.obstacle->CarveShape(settings_.agentRadius, settings_.agentHeight);
    // This only records the box; the build below hands it to the new tile cache.
    CarveObstacle(e, e.lastSeen);
  }
  mesh_.Build(input, settings_);
  NotifyAgents(true);
}

void NavigationWorld::SceneStarted(Scene& scene) {
  if (HasNavigationContent(scene)) {
    Bake(nullptr);
    return;
  }
  // Without a new bake, the scene's agents go onto the mesh that is there.
  const std::vector<NavMeshAgent*> agents = agents_;
  for (NavMeshAgent* agent : agents)
    if (&agent->gameObject().GetScene() == &scene && !agent->IsOnNavMesh()) agent->MeshRebuilt();
}

void NavigationWorld::SceneUnloading(Scene& scene) {
  if (std::find(contributingScenes_.begin(), contributingScenes_.end(), scene.Handle()) != contributingScenes_.end())
    Bake(&scene);
}

// --- links

NavigationWorld::LinkEntry* NavigationWorld::FindLink(const OffMeshLink& link) {
  for (LinkEntry& e : links_)
    if (e.key == &link) return &e;
  return nullptr;
}

void NavigationWorld::AddLink(OffMeshLink& link) {
  if (FindLink(link)) return;
  LinkEntry entry{Ref<OffMeshLink>(link), &link, 0, {}, {}};
  if (!link.HasEnds()) {
    // Kept without a mesh link so that the error shows once.
    Log::Error("Navigation: the off-mesh link {0} needs a start and an end transform", link.gameObject().Path());
  } else {
    if (!(link.radius > 0)) {
      Log::Error("Navigation: the off-mesh link {0} has radius {1}; using 1", link.gameObject().Path(), link.radius);
      link.radius = 1;
    }
    entry.start = link.StartPosition();
    entry.end = link.EndPosition();
    entry.id = mesh_.AddLink(entry.start, entry.end, link.radius, ResolveArea(link.area, link.gameObject()),
                             link.Activated());
  }
  links_.push_back(entry);
}

void NavigationWorld::LinkSwitched(OffMeshLink& link) {
  LinkEntry* entry = FindLink(link);
  if (!entry) {
    if (link.Activated()) AddLink(link);
    return;
  }
  // An entry without an id lacked an end when it was added, and it stays ignored until a bake
  // makes a new entry.
  if (!entry->id) return;
  if (link.Activated() && link.HasEnds()) {
    const Vector3 start = link.StartPosition(), end = link.EndPosition();
    if (start != entry->start || end != entry->end) {
      entry->start = start;
      entry->end = end;
      mesh_.MoveLink(entry->id, start, end);
    }
  }
  mesh_.SetLinkActive(entry->id, link.Activated());
}

void NavigationWorld::LinkDestroyed(OffMeshLink& link) {
  if (LinkEntry* entry = FindLink(link)) {
    if (entry->id) mesh_.RemoveLink(entry->id);
    links_.erase(links_.begin() + (entry - links_.data()));
  }
}

OffMeshLink* NavigationWorld::LinkComponent(std::uint32_t linkId) const {
  // Entries with a missing end hold id 0, so without this check id 0 would find one of them.
  if (!linkId) return nullptr;
  for (const LinkEntry& e : links_)
    if (e.id == linkId) return e.link.Get();
  return nullptr;
}

// --- obstacles and agents

void NavigationWorld::ObstacleSwitched(NavMeshObstacle& obstacle, bool enabled) {
  if (enabled) {
    // It carves once it is seen at rest (or at the next bake).
    const NavMeshObstacleShape shape = obstacle.CarveShape(settings_.agentRadius, settings_.agentHeight);
    // The id of 0, not the carved shape, tells UpdateObstacles that nothing is carved yet.
    obstacles_.push_back({&obstacle, 0, shape, shape});
    return;
  }
  for (auto it = obstacles_.begin(); it != obstacles_.end(); ++it) {
    if (it->obstacle != &obstacle) continue;
    if (it->id) mesh_.RemoveObstacle(it->id);
    obstacles_.erase(it);
    return;
  }
}

void NavigationWorld::CarveObstacle(ObstacleEntry& entry, const NavMeshObstacleShape& shape) {
  if (entry.id)
    mesh_.MoveObstacle(entry.id, shape);
  else
    entry.id = mesh_.AddObstacle(shape);
  entry.carved = shape;
}

void NavigationWorld::UpdateObstacles() {
  for (ObstacleEntry& e : obstacles_) {
    const NavMeshObstacleShape shape = e.obstacle->CarveShape(settings_.agentRadius, settings_.agentHeight);
    // lastSeen is left alone while the pose is within tolerance, so a slow drift adds up until it
    // counts as a move.
    if (!shape.SameAs(e.lastSeen))
      e.lastSeen = shape;  // still moving
    else if (!e.id || !shape.SameAs(e.carved))
      CarveObstacle(e, shape);
  }
}

void NavigationWorld::AgentSwitched(NavMeshAgent& agent, bool enabled) {
  std::erase(agents_, &agent);
  if (enabled) agents_.push_back(&agent);
}

void NavigationWorld::NotifyAgents(bool rebuilt) {
  // The revision is noted before the calls, so a mesh change made during them is still reported at
  // the end of the frame.
  agentsSeenRevision_ = mesh_.Revision();
  // A copy, because an agent switched on or off during the calls changes agents_.
  const std::vector<NavMeshAgent*> agents = agents_;
  for (NavMeshAgent* agent : agents) {
    if (rebuilt)
      agent->MeshRebuilt();
    else
      agent->MeshChanged();
  }
}

void NavigationWorld::EndOfFrame() {
  // Links that went without their OnDestroy (never awoken) leave with their object.
  for (std::size_t i = links_.size(); i-- > 0;) {
    // The index runs down, so erasing an entry makes the loop skip none.
    if (links_[i].link) continue;
    if (links_[i].id) mesh_.RemoveLink(links_[i].id);
    links_.erase(links_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  UpdateObstacles();
  mesh_.Update();
  if (mesh_.Revision() != agentsSeenRevision_) NotifyAgents(false);
}

}  // namespace engine
