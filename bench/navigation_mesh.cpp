// Navigation: the bake of a 100 m x 100 m level with 200 boxes, 1,000 path
// queries and one agent update (each beside the same Detour calls made
// directly), and one re-carve after a door moved.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/navigation/register_navigation_types.h"
#include "engine/runtime/engine.h"

namespace {

using engine::Vector3;

// The label in BM_BakeLevel repeats this number as text, so change both together.
constexpr int kBoxes = 200;
constexpr int kQueries = 1000;

// A fixed sequence so that every run bakes and queries the same level.
struct Sequence {
  std::uint32_t state = 12345;
  float Next(float lo, float hi) {
    // The unsigned arithmetic wraps at 32 bits, which is well defined and part of the sequence.
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the fraction runs from 0
    // to just under 1. A shifted value of 2^23 gives 0.5, and Next(2, 98) then returns 50.
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

// Returns one scene object as JSON, with `c` as its position. The doubled braces are fmt's escape
// for single ones.
std::string Source(const std::string& name, const Vector3& c, const Vector3& size) {
  return fmt::format(R"({{"name": "{}", "position": [{}, {}, {}], "components": [{{"type": "NavMeshSource", "fields": {{"size": [{}, {}, {}]}}}}]}})",
                     name, c.x, c.y, c.z, size.x, size.y, size.z);
}

// The level as a content folder with one scene, loaded by an engine.
class Level {
public:
  Level() {
    // mkdtemp writes the final name over the X's, so the pattern must be a writable array.
    char pattern[] = "/tmp/grimfield-bench-navXXXXXX";
    root_ = mkdtemp(pattern);
    std::filesystem::create_directories(root_ / "content/Scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // engine reads it.
    std::ofstream(root_ / "content/project.json") << R"({"scenes": ["Scenes/Level"]})";
    // The floor spans 0 to 100 in x and z, and its top lies at -0.1 + 0.1 = 0.
    std::vector<std::string> objects{Source("Floor", {50, -0.1f, 50}, {100, 0.2f, 100})};
    Sequence random;
    for (int i = 0; i < kBoxes; ++i) {
      // Braced lists are evaluated left to right, which keeps the order of the Next calls, and so
      // the level, fixed.
      const Vector3 size{random.Next(0.5f, 3), random.Next(0.5f, 2.5f), random.Next(0.5f, 3)};
      // Half the height as y stands the box on the floor. With centres from 2 to 98 and half sizes
      // up to 1.5, no box reaches over the floor's edge.
      objects.push_back(Source(fmt::format("Box{}", i), {random.Next(2, 98), size.y / 2, random.Next(2, 98)}, size));
    }
    objects.push_back(
        R"({"name": "Door", "position": [50, 0, 50], "components": [{"type": "NavMeshObstacle", "fields": {"center": [1, 1, 0], "size": [2, 2, 0.1]}}]})");
    objects.push_back(R"({"name": "Walker", "position": [1, 0, 1], "components": [{"type": "NavMeshAgent"}]})");
    std::ofstream(root_ / "content/Scenes/Level.json") << "{\"objects\": [" << fmt::format("{}", fmt::join(objects, ",\n"))
                                                        << "]}";
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{(root_ / "content").string(), (root_ / "data").string()});
    engine::RegisterNavigationTypes(engine_->Types());
    engine_->Boot();
    engine_->Step();
  }
  ~Level() {
    // The engine must be gone before its content and data folders are deleted.
    engine_.reset();
    std::filesystem::remove_all(root_);
  }
  engine::Engine& Get() { return *engine_; }
  // This is the global instance, so it is reached through a Level to be sure that an engine
  // exists.
  engine::NavigationWorld& World() { return engine::NavigationWorld::Get(); }

private:
  std::filesystem::path root_;
  std::unique_ptr<engine::Engine> engine_;
};

// Built on the first call and kept until the program ends. All benchmarks share it, so one that
// adds an agent or an obstacle has to take it out again.
Level& SharedLevel() {
  static Level level;
  return level;
}

// Uses its own seed, so both path benchmarks get the same pairs, whatever else has run.
std::vector<std::pair<Vector3, Vector3>> QueryPairs() {
  Sequence random;
  random.state = 777;
  std::vector<std::pair<Vector3, Vector3>> pairs;
  for (int i = 0; i < kQueries; ++i)
    pairs.push_back({{random.Next(1, 99), 0, random.Next(1, 99)}, {random.Next(1, 99), 0, random.Next(1, 99)}});
  return pairs;
}

void BM_BakeLevel(benchmark::State& state) {
  Level& level = SharedLevel();
  for (auto _ : state) level.World().Bake();
  state.SetLabel("100 m x 100 m, 200 boxes");
}
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond);

void BM_PathQueries(benchmark::State& state) {
  // Called only so that the level exists before the static NavMesh calls below.
  SharedLevel();
  const auto pairs = QueryPairs();
  engine::NavMeshPath path;
  int found = 0;
  for (auto _ : state) {
    // Cleared in each pass, so the counter shows the paths of one pass, at most 1,000, and can be
    // compared with the Detour version.
    found = 0;
    for (const auto& [from, to] : pairs) {
      found += engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, path);
      benchmark::DoNotOptimize(path.Corners().data());
    }
  }
  state.counters["paths"] = found;
}
BENCHMARK(BM_PathQueries)->Unit(benchmark::kMillisecond);

// The same searches through Detour alone.
void BM_PathQueriesDetour(benchmark::State& state) {
  const engine::TiledNavMesh& mesh = SharedLevel().World().Mesh();
  dtNavMeshQuery& query = *mesh.Query();
  dtQueryFilter filter;
  const Vector3 extents = mesh.SnapExtents();
  const auto pairs = QueryPairs();
  std::vector<dtPolyRef> polys(engine::TiledNavMesh::kMaxPathPolygons);
  std::vector<float> straight;
  std::vector<unsigned char> flags;
  std::vector<dtPolyRef> refs;
  std::vector<Vector3> corners;
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (const auto& [from, to] : pairs) {
      dtPolyRef startRef = 0, endRef = 0;
      float start[3], end[3];
      // Detour reads three floats from the address of x, so Vector3 has to keep x, y and z next to
      // each other. The nearest point on the mesh comes back in `start`.
      query.findNearestPoly(&from.x, &extents.x, &filter, &startRef, start);
      query.findNearestPoly(&to.x, &extents.x, &filter, &endRef, end);
      // A reference of 0 means that no polygon lies within the extents; such a pair is not
      // counted.
      if (!startRef || !endRef) continue;
      int count = 0;
      const dtStatus status = query.findPath(startRef, endRef, start, end, &filter, polys.data(), &count,
                                             engine::TiledNavMesh::kMaxPathPolygons);
      if (!count) continue;
      // When the search stops short of the goal's polygon, the end is moved to the closest point
      // on the last polygon reached, so that the straight path ends inside the corridor that was
      // found.
      if (dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef) {
        float clamped[3];
        query.closestPointOnPoly(polys[count - 1], end, clamped, nullptr);
        dtVcopy(end, clamped);
      }
      const int maxCorners = count * 2 + 4;
      // The size of `flags` stands for all three buffers, so they must be resized together. They
      // only grow; ten polygons ask for 24 corners and 72 floats.
      if (static_cast<int>(flags.size()) < maxCorners) {
        straight.resize(maxCorners * 3);
        flags.resize(maxCorners);
        refs.resize(maxCorners);
      }
      int cornerCount = 0;
      query.findStraightPath(start, end, polys.data(), count, straight.data(), flags.data(), refs.data(), &cornerCount,
                             maxCorners);
      corners.clear();
      for (int i = 0; i < cornerCount; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
      found += cornerCount > 0;
      benchmark::DoNotOptimize(corners.data());
    }
  }
  state.counters["paths"] = found;
}
BENCHMARK(BM_PathQueriesDetour)->Unit(benchmark::kMillisecond);

// Exposes the agent's frame update to the benchmark.
class BenchAgent : public engine::NavMeshAgent {
public:
  using engine::NavMeshAgent::Update;
};

const Vector3 kWalkFrom{2, 0, 2}, kWalkTo{98, 0, 98};

void BM_AgentUpdate(benchmark::State& state) {
  Level& level = SharedLevel();
  engine::GameObject& go = level.Get().GetWorld().CreateGameObject("BenchWalker");
  go.transform().SetPosition(kWalkFrom);
  BenchAgent& agent = go.AddComponent<BenchAgent>();
  agent.SetDestination(kWalkTo);
  bool forth = true;
  for (auto _ : state) {
    // Update is called directly, so the loop holds none of the engine's other frame work.
    agent.Update();
    // Within 1 m of the current goal the agent is sent back to the other end, so that it never
    // stands idle. The SetDestination call is kept out of the measured time.
    if (engine::math::Distance(agent.Position(), forth ? kWalkTo : kWalkFrom) < 1) {
      state.PauseTiming();
      forth = !forth;
      agent.SetDestination(forth ? kWalkTo : kWalkFrom);
      state.ResumeTiming();
    }
  }
  engine::Destroy(go);
  // Runs a frame after Destroy, so that the walker is gone before another benchmark uses the
  // level.
  level.Get().Step();
}
BENCHMARK(BM_AgentUpdate);

// The agent's Detour work and steering, on a bare path corridor.
void BM_AgentUpdateDetour(benchmark::State& state) {
  const engine::TiledNavMesh& mesh = SharedLevel().World().Mesh();
  dtNavMeshQuery& query = *mesh.Query();
  dtQueryFilter filter;
  dtPathCorridor corridor;
  corridor.init(engine::TiledNavMesh::kMaxPathPolygons + 1);
  const float dt = 1.0f / 60, speed = 3.5f, acceleration = 8;
  Vector3 position, velocity{0, 0, 0};
  bool forth = true;
  const Vector3 extents = mesh.SnapExtents();
  // Snaps both ends to the mesh, searches a path and loads it into the corridor. The snapped start
  // is written to `position`, the state that the loop moves.
  auto plan = [&](const Vector3& from, const Vector3& to) {
    dtPolyRef ref = 0;
    query.findNearestPoly(&from.x, &extents.x, &filter, &ref, &position.x);
    // reset sets the corridor's own position; setCorridor below replaces only the target and the
    // polygons.
    corridor.reset(ref, &position.x);
    std::vector<dtPolyRef> polys(engine::TiledNavMesh::kMaxPathPolygons);
    dtPolyRef endRef = 0;
    float end[3];
    query.findNearestPoly(&to.x, &extents.x, &filter, &endRef, end);
    int count = 0;
    query.findPath(ref, endRef, &position.x, end, &filter, polys.data(), &count, engine::TiledNavMesh::kMaxPathPolygons);
    corridor.setCorridor(end, polys.data(), count);
  };
  plan(kWalkFrom, kWalkTo);
  float verts[4 * 3];
  unsigned char flags[4];
  dtPolyRef polys[4];
  for (auto _ : state) {
    const int n = corridor.findCorners(verts, flags, polys, 4, &query, &filter);
    // Adds up the ground distance through the corners found, ignoring height.
    float along = 0;
    Vector3 from = position;
    for (int i = 0; i < n; ++i) {
      const Vector3 c{verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]};
      along += std::hypot(c.x - from.x, c.z - from.z);
      from = c;
    }
    float v = speed;
    // The end flag means that the goal is among the corners, so `along` is the whole distance
    // left. The speed is then capped at what can still be braked to zero: 0.25 m left gives sqrt(2
    // * 8 * 0.25) = 2 m/s, and the cap takes hold below about 0.77 m.
    if (n && (flags[n - 1] & DT_STRAIGHTPATH_END)) v = std::min(v, std::sqrt(2 * acceleration * along));
    const Vector3 to{verts[0] - position.x, 0, verts[2] - position.z};
    const Vector3 desired = engine::math::Normalize(to) * v;
    // The velocity changes by at most 8 / 60, about 0.13 m/s, in a step, so reaching 3.5 from rest
    // takes 27 steps.
    velocity += engine::math::ClampMagnitude(desired - velocity, acceleration * dt);
    const Vector3 target = position + velocity * dt;
    corridor.movePosition(&target.x, &query, &filter);
    // The corridor keeps the move on the mesh and may stop short of `target`, so the position is
    // read back from it.
    position = {corridor.getPos()[0], corridor.getPos()[1], corridor.getPos()[2]};
    benchmark::DoNotOptimize(position);
    if (engine::math::Distance(position, forth ? kWalkTo : kWalkFrom) < 1) {
      state.PauseTiming();
      forth = !forth;
      plan(position, forth ? kWalkTo : kWalkFrom);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_AgentUpdateDetour);

// The door swings between shut and open; each iteration re-carves once.
void BM_RecarveAfterDoorMoved(benchmark::State& state) {
  engine::TiledNavMesh& mesh = SharedLevel().World().Mesh();
  engine::NavMeshObstacleShape shut;
  shut.oriented = true;
  shut.center = {51, 0, 50};
  shut.halfExtents = {1.5f, 2, 0.55f};
  engine::NavMeshObstacleShape open = shut;
  // The hinge is at (50, 0, 50). Shut, the centre lies 1 m from it along x; a turn of -90 degrees
  // carries it to 1 m along z.
  open.center = {50, 0, 51};
  open.yawDegrees = -90;
  const std::uint32_t door = mesh.AddObstacle(shut);
  // Carves the shut door once before the timing starts.
  mesh.Update();
  bool isOpen = false;
  for (auto _ : state) {
    // Switching every time makes each move a real change of place.
    isOpen = !isOpen;
    mesh.MoveObstacle(door, isOpen ? open : shut);
    mesh.Update();
  }
  mesh.RemoveObstacle(door);
  // Carves the removal, so the shared mesh is left without this door.
  mesh.Update();
}
BENCHMARK(BM_RecarveAfterDoorMoved)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
