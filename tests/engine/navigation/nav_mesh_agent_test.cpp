// The agent: walking, stopping, links, placement and replanning.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/off_mesh_link.h"
#include "tests/engine/navigation/navigation_fixture.h"

namespace engine {
namespace {

using namespace navigation_testing;

// Runs agents over small baked levels and checks where they stand, what path they hold and how
// their object's transform follows. A test first loads its level, then sets a destination, warps
// or changes the scene, and steps the engine until a condition holds. The fixture owns the engine
// and scene, so the lookups work only after Load. Arrival is judged by a shared halt condition
// that needs a path, a remaining distance within the stopping distance and a velocity of exactly
// zero.
class AgentTest : public NavigationTest {
protected:
  NavMeshAgent& Walker() { return ComponentOf<NavMeshAgent>("Walker"); }
  // A path must still be held, so an agent that never got one, or lost it to a warp, does not
  // count as arrived. The distance check tells arrival from a pause on the way, such as waiting at
  // a link.
  bool Halted() {
    NavMeshAgent& a = Walker();
    return a.HasPath() && a.RemainingDistance() <= a.StoppingDistance() && a.Velocity() == Vector3(0, 0, 0);
  }
  // The limit turns an agent that never arrives into a failed assertion instead of an endless
  // loop. At 60 steps a second, 1200 steps are 20 seconds of walking.
  bool WalkUntilHalted() {
    return Get().RunUntil([&] { return Halted(); }, 1200);
  }
};

class Stopping : public AgentTest, public ::testing::WithParamInterface<float> {};

// The two floors form an L, so the walk includes a turn. Both bounds matter: with a stopping
// distance of 1.5 the agent must end between 1.4 and 1.55 from the destination, so overshooting
// fails as well as stopping early. With 0 the lower bound is negative and only the upper one tests
// anything.
TEST_P(Stopping, WalksTheCorridorAndHaltsWithinItsStoppingDistance) {
  const float stop = GetParam();
  Load({Floor("Along", 0, 0, 10, 2), Floor("Up", 8, 2, 10, 10),
        Agent("Walker", {1, 0, 1}, fmt::format(R"({{"stoppingDistance": {}}})", stop))});
  const Vector3 destination{9, 0, 9};
  ASSERT_TRUE(Walker().SetDestination(destination));
  EXPECT_EQ(Walker().PathStatus(), NavMeshPathStatus::PathComplete);
  ASSERT_TRUE(WalkUntilHalted());
  const float left = math::Distance(Walker().Position(), destination);
  EXPECT_LE(left, stop + 0.05f);
  EXPECT_GE(left, stop - 0.1f);
  EXPECT_TRUE(Near(Find("Walker").transform().Position(), Walker().Position(), 1e-4f));
  // It faces the way it went up the second leg (+z).
  EXPECT_TRUE(Near(Find("Walker").transform().Forward(), {0, 0, 1}, 0.05f));
  const Vector3 halted = Walker().Position();
  // Half a second more shows that the halt is stable: the agent neither creeps nor jitters around
  // its stopping point.
  Get().RunFrames(30);
  EXPECT_TRUE(Near(Walker().Position(), halted, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(Distances, Stopping, ::testing::Values(0.0f, 1.5f));

TEST_F(AgentTest, ItSpeedsUpAtItsAccelerationUpToItsSpeed) {
  Load({Floor("Floor", 0, 0, 30, 4), Agent("Walker", {1, 0, 2}, R"({"speed": 3, "acceleration": 6})")});
  ASSERT_TRUE(Walker().SetDestination({29, 0, 2}));
  Get().Step();
  // One step lasts 1/60 s, so an acceleration of 6 gives 0.1 after the first step. Full speed 3
  // takes 30 steps, which the 60 steps below exceed, and the floor is long enough that braking has
  // not begun by then.
  EXPECT_NEAR(math::Magnitude(Walker().Velocity()), 6.0f / 60, 1e-4f);
  Get().RunFrames(60);
  EXPECT_NEAR(math::Magnitude(Walker().Velocity()), 3.0f, 1e-4f);
}

TEST_F(AgentTest, AtALinkItStopsReportsItsObjectAndAfterCompletionStandsAtTheEnd) {
  std::vector<std::string> level = LinkLevel(true);
  level.push_back(Agent("Walker", {2, 0, 2}));
  Load(level);
  ASSERT_TRUE(Walker().SetDestination({18, 0, 2}));
  ASSERT_TRUE(Get().RunUntil([&] { return Walker().IsOnOffMeshLink(); }, 600));
  // Kept as a local value because the agent's own link data turns invalid on completion, while the
  // end position is still needed for the checks after it.
  const OffMeshLinkData link = Walker().CurrentOffMeshLinkData();
  ASSERT_TRUE(link.valid);
  EXPECT_TRUE(link.activated);
  // The owner is the object that carries the link component, not either of the two objects that
  // mark its ends.
  EXPECT_EQ(link.owner.Get(), &Find("Ladder"));
  EXPECT_EQ(link.offMeshLink.Get(), &ComponentOf<OffMeshLink>("Ladder"));
  EXPECT_TRUE(Near(link.startPos, {9.4f, 0, 2}, 0.1f));
  EXPECT_TRUE(Near(link.endPos, {12.6f, 0, 2}, 0.1f));
  EXPECT_TRUE(Near(Walker().Position(), link.startPos, 1e-4f));
  EXPECT_EQ(Walker().Velocity(), Vector3(0, 0, 0));

  Get().RunFrames(30);  // it waits for the game
  EXPECT_TRUE(Walker().IsOnOffMeshLink());
  EXPECT_TRUE(Near(Walker().Position(), link.startPos, 1e-4f));

  // Completion takes effect within the call: the agent and its transform are checked at the far
  // end with no step in between. The walk to x = 18 then continues on the same request.
  Walker().CompleteOffMeshLink();
  EXPECT_FALSE(Walker().IsOnOffMeshLink());
  EXPECT_FALSE(Walker().CurrentOffMeshLinkData().valid);
  EXPECT_TRUE(Near(Walker().Position(), link.endPos, 1e-4f));
  EXPECT_TRUE(Near(Find("Walker").transform().Position(), link.endPos, 1e-4f));
  ASSERT_TRUE(WalkUntilHalted());
  EXPECT_TRUE(Near(Walker().Position(), {18, 0, 2}, 0.05f));
}

TEST_F(AgentTest, WarpOrReEnablingEndsTheLinkState) {
  std::vector<std::string> level = LinkLevel(true);
  level.push_back(Agent("Walker", {2, 0, 2}));
  Load(level);
  // Used twice because both a warp and a disable take the agent off the link. It returns void, as
  // the ASSERT macros require of the function they are used in.
  auto reachLink = [&] {
    ASSERT_TRUE(Walker().SetDestination({18, 0, 2}));
    ASSERT_TRUE(Get().RunUntil([&] { return Walker().IsOnOffMeshLink(); }, 600));
  };
  reachLink();
  ASSERT_TRUE(Walker().Warp({3, 0, 2}));
  EXPECT_FALSE(Walker().IsOnOffMeshLink());
  EXPECT_FALSE(Walker().HasPath());
  EXPECT_TRUE(Near(Walker().Position(), {3, 0, 2}, 0.01f));

  reachLink();
  Walker().SetEnabled(false);
  EXPECT_FALSE(Walker().IsOnNavMesh());
  Walker().SetEnabled(true);
  EXPECT_TRUE(Walker().IsOnNavMesh());
  EXPECT_FALSE(Walker().IsOnOffMeshLink());
}

TEST_F(AgentTest, ASwitchedOffLinkIsNotUsed) {
  std::vector<std::string> level = LinkLevel(false);
  level.push_back(Agent("Walker", {2, 0, 2}));
  Load(level);
  ASSERT_TRUE(Walker().SetDestination({18, 0, 2}));
  // Setting the destination still succeeds when the far floor cannot be reached; only the status
  // tells that the path stops short. The agent then halts at the end of that partial path, on the
  // near side of the gap that starts at x = 10.
  EXPECT_EQ(Walker().PathStatus(), NavMeshPathStatus::PathPartial);
  ASSERT_TRUE(WalkUntilHalted());
  EXPECT_FALSE(Walker().IsOnOffMeshLink());
  EXPECT_LT(Walker().Position().x, 10.0f);
}

TEST_F(AgentTest, ALinkSwitchedOffOnTheWayIsNotTaken) {
  std::vector<std::string> level = LinkLevel(true);
  level.push_back(Agent("Walker", {2, 0, 2}));
  Load(level);
  ASSERT_TRUE(Walker().SetDestination({18, 0, 2}));
  // At the default speed of 3.5, half a second covers at most 1.75, so the agent is no further
  // than x = 3.75 and well short of the link at 9.4 when it goes away. The path must then turn
  // partial without a new request.
  Get().RunFrames(30);
  Find("Ladder").SetActive(false);
  ASSERT_TRUE(WalkUntilHalted());
  EXPECT_FALSE(Walker().IsOnOffMeshLink());
  EXPECT_EQ(Walker().PathStatus(), NavMeshPathStatus::PathPartial);
}

TEST_F(AgentTest, WarpAndReEnableSnapToTheMesh) {
  Load({Floor("Floor", 0, 0, 10, 10), Agent("Walker", {1, 0.3f, 1})});
  EXPECT_TRUE(Walker().IsOnNavMesh());
  EXPECT_TRUE(Near(Find("Walker").transform().Position(), {1, 0, 1}, 0.05f));

  ASSERT_TRUE(Walker().Warp({7, 0.3f, 7}));
  EXPECT_TRUE(Near(Walker().Position(), {7, 0, 7}, 0.05f));
  EXPECT_TRUE(Near(Find("Walker").transform().Position(), Walker().Position(), 1e-5f));
  {
    ScopedLogCapture log;
    // The point lies far outside the 10 by 10 floor. A refused warp must leave the agent at its
    // last place, which is checked after the capture ends.
    EXPECT_FALSE(Walker().Warp({40, 0, 40}));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "cannot warp"));
  }
  EXPECT_TRUE(Near(Walker().Position(), {7, 0, 7}, 0.05f));

  Walker().SetEnabled(false);
  EXPECT_FALSE(Walker().IsOnNavMesh());
  // Moved while the agent is disabled, so enabling it must snap from the transform's new place and
  // not return to the old one at (7, 0, 7).
  Find("Walker").transform().SetPosition({3, 0.4f, 3});
  Walker().SetEnabled(true);
  EXPECT_TRUE(Walker().IsOnNavMesh());
  EXPECT_TRUE(Near(Walker().Position(), {3, 0, 3}, 0.05f));
  EXPECT_TRUE(Near(Find("Walker").transform().Position(), Walker().Position(), 1e-5f));
}

TEST_F(AgentTest, AnInactiveAgentIsPlacedByItsObjectAndSnapsWhenActivated) {
  std::string walker = Entry("Walker", {1, 0, 1}, R"({"type": "NavMeshAgent"})", R"(, "active": false)");
  Load({Floor("Floor", 0, 0, 10, 10), walker});
  // With its object inactive the agent is not on the mesh, so the warp succeeds by writing the
  // point to the transform as given. The height of 0.2 stays until activation snaps it to the
  // floor.
  EXPECT_TRUE(Walker().Warp({6, 0.2f, 6}));
  EXPECT_FALSE(Walker().IsOnNavMesh());
  EXPECT_TRUE(Near(Find("Walker").transform().Position(), {6, 0.2f, 6}, 1e-5f));
  Find("Walker").SetActive(true);
  EXPECT_TRUE(Walker().IsOnNavMesh());
  EXPECT_TRUE(Near(Walker().Position(), {6, 0, 6}, 0.05f));
}

TEST_F(AgentTest, AnAgentOfAnAdditiveSceneWaitsForTheBakeOfItsScene) {
  ScopedLogCapture log;
  // This callback runs after the fixture has written its empty Scenes/B, so it replaces that file.
  // The yard starts at x = 20, 10 beyond the first floor, so the agent can only be placed once its
  // own scene is baked.
  Load({Floor("Floor", 0, 0, 10, 10)}, testing_support::DefaultProjectJson(), [](const testing_support::TempDir& dir) {
    dir.Write("Scenes/B.json",
              "{\"objects\": [" + Floor("Yard", 20, 0, 30, 10) + ", " + Agent("Walker", {22, 0.3f, 2}) + "]}");
  });
  Scene* extra = Get().Scenes().LoadScene("Scenes/B", LoadSceneMode::Additive);
  ASSERT_NE(extra, nullptr);
  // Looked up through the added scene, since the fixture's helpers search only the scene that Load
  // opened.
  NavMeshAgent& agent = *extra->Find("Walker")->GetComponent<NavMeshAgent>();
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_TRUE(Near(agent.Position(), {22, 0, 2}, 0.05f));
  EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

TEST_F(AgentTest, AFailedSetDestinationLeavesTheAgentWhereItStands) {
  Load({Floor("Floor", 0, 0, 10, 10), Agent("Walker", {2, 0, 2})});
  const Vector3 start = Walker().Position();
  EXPECT_FALSE(Walker().SetDestination({40, 0, 40}));
  EXPECT_FALSE(Walker().HasPath());
  Get().RunFrames(30);
  EXPECT_TRUE(Near(Walker().Position(), start, 1e-5f));

  // Walking, a failed request keeps the path it had.
  ASSERT_TRUE(Walker().SetDestination({8, 0, 8}));
  Get().RunFrames(10);
  EXPECT_FALSE(Walker().SetDestination({40, 0, 40}));
  EXPECT_TRUE(Walker().HasPath());
  EXPECT_EQ(Walker().Destination(), Vector3(8, 0, 8));
}

TEST_F(AgentTest, AStoppedAgentBrakesAndKeepsItsPath) {
  Load({Floor("Floor", 0, 0, 20, 4), Agent("Walker", {1, 0, 2})});
  ASSERT_TRUE(Walker().SetDestination({19, 0, 2}));
  Get().RunFrames(60);
  Walker().SetStopped(true);
  // Stopping is not instant, so the test waits for the velocity to reach zero. The halt condition
  // would not do here, because most of the way is still left.
  ASSERT_TRUE(Get().RunUntil([&] { return Walker().Velocity() == Vector3(0, 0, 0); }, 120));
  EXPECT_TRUE(Walker().HasPath());
  const Vector3 held = Walker().Position();
  Get().RunFrames(10);
  EXPECT_TRUE(Near(Walker().Position(), held, 1e-5f));
  Walker().SetStopped(false);
  ASSERT_TRUE(WalkUntilHalted());
  EXPECT_TRUE(Near(Walker().Position(), {19, 0, 2}, 0.05f));
}

TEST_F(AgentTest, UpdateFlagsKeepTheTransformWhereItIs) {
  Load({Floor("Floor", 0, 0, 20, 4), Agent("Walker", {1, 0, 2}, R"({"updatePosition": false, "updateRotation": false})")});
  Transform& t = Find("Walker").transform();
  const Vector3 placed = t.Position();
  const Quaternion facing = t.Rotation();
  // The way leads along +x and slightly sideways, so an agent that drove its transform would both
  // move and turn it. The exact comparisons below catch the smallest write.
  ASSERT_TRUE(Walker().SetDestination({10, 0, 0.6f}));
  Get().RunFrames(30);
  EXPECT_GT(Walker().Position().x, 1.5f);
  EXPECT_EQ(t.Position(), placed);
  EXPECT_EQ(t.Rotation(), facing);
  // Turning the flag back on moves the transform to the agent at once, without a step.
  Walker().SetUpdatePosition(true);
  EXPECT_TRUE(Near(t.Position(), Walker().Position(), 1e-5f));
}

TEST_F(AgentTest, ATransformMovedFromOutsideIsFollowed) {
  Load({Floor("Floor", 0, 0, 20, 4), Agent("Walker", {1, 0, 2})});
  ASSERT_TRUE(Walker().SetDestination({19, 0, 2}));
  Get().RunFrames(10);
  Find("Walker").transform().SetPosition({12, 0, 3});
  Get().Step();
  // The tolerance leaves room for the walking done in the same step, at most 3.5 / 60, or about
  // 0.06.
  EXPECT_NEAR(Walker().Position().x, 12.0f, 0.1f);
  EXPECT_TRUE(Walker().HasPath());
  ASSERT_TRUE(WalkUntilHalted());
  EXPECT_TRUE(Near(Walker().Position(), {19, 0, 2}, 0.05f));
}

TEST_F(AgentTest, AGivenPathIsFollowedAgainAfterAWarp) {
  Load({Floor("Floor", 0, 0, 20, 4), Agent("Walker", {1, 0, 2})});
  ASSERT_TRUE(Walker().SetDestination({19, 0, 2}));
  Get().RunFrames(20);
  const NavMeshPath path = Walker().Path();
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
  ASSERT_FALSE(path.Corners().empty());
  EXPECT_TRUE(Near(path.Corners().front(), Walker().Position(), 1e-4f));
  EXPECT_TRUE(Near(path.Corners().back(), {19, 0, 2}, 0.05f));

  // The warp drops the path and puts the agent off its line, at z = 3 instead of 2. Setting the
  // saved path must still lead it to the same end, though the path's first corner is now
  // elsewhere.
  ASSERT_TRUE(Walker().Warp({5, 0, 3}));
  EXPECT_FALSE(Walker().HasPath());
  ASSERT_TRUE(Walker().SetPath(path));
  EXPECT_TRUE(Near(Walker().PathEndPosition(), {19, 0, 2}, 0.05f));
  ASSERT_TRUE(WalkUntilHalted());
  EXPECT_TRUE(Near(Walker().Position(), {19, 0, 2}, 0.05f));
}

TEST_F(AgentTest, ItWalksAroundADoorThatOpensAcrossItsWay) {
  // Beside the wall on the forward side; the door opens forward across the agent's way.
  std::vector<std::string> level = DoorLevel(0, true);
  level.push_back(Agent("Walker", {2, 0, 6}));
  Load(level);
  ASSERT_TRUE(Walker().SetDestination({8, 0, 6}));
  // Opened only after the path was planned straight along z = 6. The leaf then reaches from the
  // hinge at z = 5 to z = 7, and the 0.5 agent radius pushes the way round its end to about 7.5,
  // hence the 7.2 bound.
  Find("Door").transform().SetLocalEulerAngles({0, -90, 0});
  float farthest = 0;
  ASSERT_TRUE(Get().RunUntil(
      [&] {
        farthest = std::max(farthest, Walker().Position().z);
        return Halted();
      },
      1200));
  EXPECT_GT(farthest, 7.2f);
  EXPECT_TRUE(Near(Walker().Position(), {8, 0, 6}, 0.05f));
}

TEST_F(AgentTest, ItGoesOnWhenADoorwayObstacleIsDisabled) {
  std::vector<std::string> level = DoorLevel(0, false);
  level.push_back(Entry("Boards", {5, 1, 5}, R"({"type": "NavMeshObstacle", "fields": {"size": [2, 2, 0.2]}})"));
  level.push_back(Agent("Walker", {5, 0, 2}));
  Load(level);
  ASSERT_TRUE(Walker().SetDestination({5, 0, 8}));
  EXPECT_EQ(Walker().PathStatus(), NavMeshPathStatus::PathPartial);
  ASSERT_TRUE(WalkUntilHalted());
  EXPECT_LT(Walker().Position().z, 5.0f);
  // The agent has already halted at the end of its partial path. Freeing the doorway must make it
  // replan to the destination it was first given, within one step.
  ComponentOf<NavMeshObstacle>("Boards").SetEnabled(false);
  Get().Step();
  EXPECT_EQ(Walker().PathStatus(), NavMeshPathStatus::PathComplete);
  ASSERT_TRUE(WalkUntilHalted());
  EXPECT_TRUE(Near(Walker().Position(), {5, 0, 8}, 0.05f));
}

TEST_F(AgentTest, BadAgentSettingsInContentAreLoggedAndDefaulted) {
  ScopedLogCapture log;
  Load({Floor("Floor", 0, 0, 4, 4), Agent("Walker", {1, 0, 1}, R"({"speed": -2, "areaMask": ["Walkable", "Lava"]})")});
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Walker: NavMeshAgent.speed cannot be -2; using 3.5"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Walker: NavMeshAgent.areaMask: there is no navigation area \"Lava\""));
  EXPECT_EQ(Walker().Speed(), 3.5f);
  // The unknown area is skipped and the known one kept: Walkable is area 0, so the mask is 1 << 0
  // = 1. Content errors fall back this way, while the same bad speed set from code throws.
  EXPECT_EQ(Walker().AreaMask(), 1);
  EXPECT_THROW(Walker().SetSpeed(-1), std::invalid_argument);
}

}  // namespace
}  // namespace engine
