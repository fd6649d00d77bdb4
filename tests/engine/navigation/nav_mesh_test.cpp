// Bake and queries: paths, sampling, areas, links and carving obstacles.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "tests/engine/navigation/navigation_fixture.h"

namespace engine {
namespace {

using namespace navigation_testing;

const int kWalkable = 1 << 0;  // the default areas: Walkable, Not Walkable, Jump
const int kJump = 1 << 2;

bool Reaches(const Vector3& from, const Vector3& to, NavMeshPath& path) {
  return NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path) && path.Status() == NavMeshPathStatus::PathComplete;
}

TEST_F(NavigationTest, LShapedCorridorGivesACompletePathAroundTheInnerCorner) {
  // Two 2 m wide legs; with a 0.5 m agent radius the walkable strip's inner corner is (8.5, 1.5).
  Load({Floor("Along", 0, 0, 10, 2), Floor("Up", 8, 2, 10, 10)});
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({1, 0, 1}, {9, 0, 9}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
  // Start, the turn (erosion bevels the inner corner into one or two corners), end.
  const std::vector<Vector3>& corners = path.Corners();
  ASSERT_GE(corners.size(), 3u);
  ASSERT_LE(corners.size(), 4u);
  EXPECT_TRUE(Near(corners.front(), {1, 0, 1}, 0.05f));
  EXPECT_TRUE(Near(corners.back(), {9, 0, 9}, 0.05f));
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) EXPECT_TRUE(Near(corners[i], {8.5f, 0, 1.5f}, 0.6f));
}

// A target on another island is found on the mesh, but no corridor reaches it:
// the path is partial, a usable one that ends at the shore nearest the target.
TEST_F(NavigationTest, AnIslandGivesAPartialPathEndingOnTheStartSide) {
  Load({Floor("Shore", 0, 0, 5, 5), Floor("Island", 10, 0, 15, 5)});
  NavMeshPath path;
  EXPECT_TRUE(NavMesh::CalculatePath({1, 0, 1}, {12, 0, 2}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
  ASSERT_GE(path.Corners().size(), 2u);
  EXPECT_TRUE(Near(path.Corners().front(), {1, 0, 1}, 0.05f));
  // The shore's walkable strip ends at x = 4.5 with the 0.5 m agent radius.
  EXPECT_TRUE(Near(path.Corners().back(), {4.5f, 0, 2}, 0.1f));
}

TEST_F(NavigationTest, PathsFromOrToPointsFarFromTheMeshAreInvalid) {
  Load({Floor("Floor", 0, 0, 10, 10)});
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({5, 0, 5}, {40, 0, 40}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.Corners().empty());
  EXPECT_FALSE(NavMesh::CalculatePath({5, 10, 5}, {2, 0, 2}, NavMesh::AllAreas, path));
}

struct SampleCase {
  const char* name;
  Vector3 point;
  float maxDistance;
  int mask;
  bool hits;
};

class Sampling : public NavigationTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(Sampling, FindsTheFloorWithinTheRadiusOnTheMaskedAreas) {
  // A walkable floor, and a "Jump" pad to its side.
  Load({Floor("Floor", 0, 0, 10, 10), Box("Pad", {15, -0.1f, 5}, {4, 0.2f, 4}, R"(, "area": "Jump")")});
  const SampleCase& c = GetParam();
  NavMeshHit hit;
  EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, c.mask), c.hits);
  EXPECT_EQ(hit.hit, c.hits);
  if (c.hits) {
    EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
    EXPECT_NEAR(hit.distance, math::Distance(c.point, hit.position), 1e-4f);
    EXPECT_NE(hit.mask & c.mask, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sampling,
    ::testing::Values(SampleCase{"Within", {5, 0.2f, 5}, 0.25f, NavMesh::AllAreas, true},
                      SampleCase{"TwoMetresAbove", {5, 2, 5}, 0.25f, NavMesh::AllAreas, false},
                      SampleCase{"BesideTheEdgeWithinReach", {0.2f, 0, 5}, 0.5f, NavMesh::AllAreas, true},
                      SampleCase{"WalkableMaskOnFloor", {5, 0, 5}, 0.25f, kWalkable, true},
                      SampleCase{"JumpMaskOnFloor", {5, 0, 5}, 0.25f, kJump, false},
                      SampleCase{"JumpMaskOnPad", {15, 0, 5}, 0.25f, kJump, true},
                      SampleCase{"WalkableMaskOnPad", {15, 0, 5}, 0.25f, kWalkable, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, AreasComeFromTheProjectByName) {
  Load({Floor("Floor", 0, 0, 4, 4)},
       R"({"scenes": ["Scenes/A"], "navigationAreas": ["Walkable", "Not Walkable", "Jump", "Water"]})");
  EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
  EXPECT_EQ(NavMesh::GetAreaFromName("Water"), 3);
  EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
}

TEST_F(NavigationTest, NotWalkableGeometryBlocksWithoutBeingWalkedOn) {
  // Two 1 m blocks on a floor: the walkable one has a walkable top, the other none.
  Load({Floor("Floor", 0, 0, 10, 10), Box("Crate", {3, 0.5f, 5}, {2, 1, 2}),
        Box("Machine", {7, 0.5f, 5}, {2, 1, 2}, R"(, "area": "Not Walkable")")});
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({3, 1, 5}, hit, 0.2f, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::SamplePosition({7, 1, 5}, hit, 0.2f, NavMesh::AllAreas));
  NavMeshPath path;
  ASSERT_TRUE(Reaches({7, 0, 1}, {7, 0, 9}, path));
  for (const Vector3& c : path.Corners()) EXPECT_FALSE(c.x > 6 && c.x < 8 && c.z > 4 && c.z < 6);
}

TEST_F(NavigationTest, MeshAssetsBakeLikeBoxes) {
  Load({Entry("Ground", {0, 0, 0},
               R"({"type": "NavMeshSource", "fields": {"shape": "Mesh", "mesh": {"$asset": "Ground"}}})")},
       testing_support::DefaultProjectJson(), [](const testing_support::TempDir& dir) {
         // Two triangles over [0, 8] x [0, 8], clockwise seen from above.
         dir.Write("assets/Ground.json", R"({"type": "Mesh", "fields": {
           "vertices": [[0, 0, 0], [0, 0, 8], [8, 0, 8], [8, 0, 0]], "subMeshes": [[0, 1, 2, 0, 2, 3]]}})");
       });
  NavMeshPath path;
  EXPECT_TRUE(Reaches({1, 0, 1}, {7, 0, 7}, path));
}

TEST_F(NavigationTest, BadNavigationSettingsAreLoggedAndTheDefaultsKept) {
  ScopedLogCapture log;
  Load({Floor("Floor", 0, 0, 4, 4)}, R"({"scenes": ["Scenes/A"], "navigation": {"agentRadius": -1, "tileSize": 32}})");
  EXPECT_TRUE(log->Contains(LogLevel::Error, "project.json: navigation.agentRadius"));
  EXPECT_EQ(NavigationWorld::Get().Settings().agentRadius, 0.5f);
  EXPECT_EQ(NavigationWorld::Get().Settings().tileSize, 32);
  NavMeshPath path;
  EXPECT_TRUE(Reaches({1, 0, 1}, {3, 0, 3}, path));
}

// --- off-mesh links

TEST_F(NavigationTest, ALinkJoinsTheFloorsOneWay) {
  Load(LinkLevel(true));
  NavMeshPath path;
  EXPECT_TRUE(Reaches({2, 0, 2}, {18, 0, 2}, path));
  EXPECT_FALSE(Reaches({18, 0, 2}, {2, 0, 2}, path));
}

TEST_F(NavigationTest, ALinkFollowsTheActivationOfItsObject) {
  Load(LinkLevel(false));
  NavMeshPath path;
  EXPECT_FALSE(Reaches({2, 0, 2}, {18, 0, 2}, path));
  Find("Ladder").SetActive(true);
  EXPECT_TRUE(Reaches({2, 0, 2}, {18, 0, 2}, path));
  Find("Ladder").SetActive(false);
  EXPECT_FALSE(Reaches({2, 0, 2}, {18, 0, 2}, path));
}

TEST_F(NavigationTest, LinksAndTheirStateSurviveReCarves) {
  std::vector<std::string> level = LinkLevel(false);
  level.push_back(Entry("Crate", {8, 0.5f, 3.5f}, R"({"type": "NavMeshObstacle"})"));
  Load(level);
  auto recarve = [&](float x) {
    Find("Crate").transform().SetPosition({x, 0.5f, 3.5f});
    Get().RunFrames(2);  // moved, then at rest
  };
  NavMeshPath path;
  recarve(7);
  EXPECT_FALSE(Reaches({2, 0, 2}, {18, 0, 2}, path));
  Find("Ladder").SetActive(true);
  recarve(6);
  EXPECT_TRUE(Reaches({2, 0, 2}, {18, 0, 2}, path));
}

TEST_F(NavigationTest, ALinkMovedWhileOffIsRebuiltAtItsNewEndsWhenSwitchedOn) {
  Load(LinkLevel(false));
  // The ends are read again when the link switches on: now it joins the floors at z = 1.
  Find("LinkStart").transform().SetPosition({9.4f, 0, 1});
  Find("LinkEnd").transform().SetPosition({12.6f, 0, 1});
  Find("Ladder").SetActive(true);
  Get().Step();
  NavMeshPath path;
  ASSERT_TRUE(Reaches({2, 0, 1}, {18, 0, 1}, path));
  const bool crossesAtOne = std::any_of(path.Corners().begin(), path.Corners().end(),
                                        [](const Vector3& c) { return Near(c, {9.4f, 0, 1}, 0.3f); });
  EXPECT_TRUE(crossesAtOne);
}

// --- obstacles

float FarthestZ(const NavMeshPath& path, float side) {
  float farthest = 5;
  for (const Vector3& c : path.Corners()) farthest = side > 0 ? std::max(farthest, c.z) : std::min(farthest, c.z);
  return farthest;
}

struct SwingCase {
  const char* name;
  float yaw;   // -90 swings the leaf forward (+z), 90 backward (-z)
  float side;  // +1 or -1: the side of the wall the leaf lies on
};

class DoorSwing : public NavigationTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(DoorSwing, TheOpenLeafBlocksTheAreaItSwingsIntoAndPathsGoAround) {
  const SwingCase& c = GetParam();
  Load(DoorLevel(0, true));
  // Closed, the leaf fills the doorway: no way through.
  NavMeshPath path;
  EXPECT_FALSE(Reaches({5, 0, 2}, {5, 0, 8}, path));

  Find("Door").transform().SetLocalEulerAngles({0, c.yaw, 0});
  Get().RunFrames(2);
  // Beside the wall on the leaf's side, from one side of the leaf to the other.
  const Vector3 from{3, 0, 5 + c.side}, to{5, 0, 5 + c.side};
  ASSERT_TRUE(Reaches(from, to, path));
  // The leaf reaches 2 m from the wall; the path rounds its free end.
  EXPECT_GT((FarthestZ(path, c.side) - 5) * c.side, 2.0f);
  EXPECT_TRUE(Reaches({5, 0, 2}, {5, 0, 8}, path));  // the doorway itself is free now
}

INSTANTIATE_TEST_SUITE_P(Cases, DoorSwing,
                         ::testing::Values(SwingCase{"Forward", -90, 1}, SwingCase{"Backward", 90, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, AMovingObstacleCarvesOnlyOnceAtRest) {
  Load(DoorLevel(-90, true));
  NavMeshPath path;
  ASSERT_TRUE(Reaches({5, 0, 2}, {5, 0, 8}, path));
  // Swinging shut over several frames: the carve stays where the leaf last rested.
  for (float yaw = -80; yaw <= 0; yaw += 10) {
    Find("Door").transform().SetLocalEulerAngles({0, yaw, 0});
    Get().Step();
    EXPECT_TRUE(Reaches({5, 0, 2}, {5, 0, 8}, path)) << "at " << yaw;
  }
  Get().Step();
  EXPECT_FALSE(Reaches({5, 0, 2}, {5, 0, 8}, path));
}

TEST_F(NavigationTest, AnObstacleEnabledAsItStartsMovingCarvesWhereItComesToRest) {
  Load(DoorLevel(0, true));
  NavMeshObstacle& leaf = ComponentOf<NavMeshObstacle>("Door/Leaf");
  leaf.SetEnabled(false);
  Get().Step();
  NavMeshPath path;
  ASSERT_TRUE(Reaches({5, 0, 2}, {5, 0, 8}, path));
  // The door opens: the obstacle is enabled at the closed pose, which it leaves at once.
  leaf.SetEnabled(true);
  for (float yaw = -10; yaw >= -90; yaw -= 10) {
    Find("Door").transform().SetLocalEulerAngles({0, yaw, 0});
    Get().Step();
    EXPECT_TRUE(Reaches({5, 0, 2}, {5, 0, 8}, path)) << "at " << yaw;
  }
  Get().Step();
  ASSERT_TRUE(Reaches({3, 0, 6}, {5, 0, 6}, path));
  EXPECT_GT(FarthestZ(path, 1), 7.0f);
}

TEST_F(NavigationTest, ADoorwayObstacleBlocksUntilDisabled) {
  std::vector<std::string> level = DoorLevel(0, false);
  level.push_back(Entry("Boards", {5, 1, 5}, R"({"type": "NavMeshObstacle", "fields": {"size": [2, 2, 0.2]}})"));
  Load(level);
  NavMeshPath path;
  EXPECT_FALSE(Reaches({5, 0, 2}, {5, 0, 8}, path));
  ComponentOf<NavMeshObstacle>("Boards").SetEnabled(false);
  Get().Step();
  EXPECT_TRUE(Reaches({5, 0, 2}, {5, 0, 8}, path));
  ComponentOf<NavMeshObstacle>("Boards").SetEnabled(true);
  Get().Step();
  EXPECT_FALSE(Reaches({5, 0, 2}, {5, 0, 8}, path));
}

TEST_F(NavigationTest, GeometryProvidersFeedTheBake) {
  Load({Entry("Empty", {0, 0, 0}, "")});
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({2, 0, 2}, hit, 0.25f, NavMesh::AllAreas));
  NavigationWorld::Get().AddGeometryProvider([](Scene& scene, NavMeshBuildInput& input) {
    if (scene.Path() == "Scenes/A") input.AddBox(Matrix4(1.0f), {2, -0.1f, 2}, {4, 0.2f, 4}, 0);
  });
  NavigationWorld::Get().Bake();
  EXPECT_TRUE(NavMesh::SamplePosition({2, 0, 2}, hit, 0.25f, NavMesh::AllAreas));
}

TEST_F(NavigationTest, UnloadingTheSceneDropsItsMesh) {
  Load({Floor("Floor", 0, 0, 4, 4)});
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({2, 0, 2}, hit, 0.25f, NavMesh::AllAreas));
  Get().Scenes().LoadScene("Scenes/B");
  EXPECT_FALSE(NavMesh::SamplePosition({2, 0, 2}, hit, 0.25f, NavMesh::AllAreas));
}

}  // namespace
}  // namespace engine
