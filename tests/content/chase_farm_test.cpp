// The antagonist on the farm's content under the engine's fixed seed: the player
// walks into its view and stands still out of hearing; it sees, chases and catches.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input_source.h"
#include "game/antagonist/antagonist.h"
#include "game/antagonist/chase.h"
#include "game/player/player.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/off_mesh_link.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/project_settings.h"
#include "game/world/throwable_item.h"
#include "tests/support/game/content_run.h"
#include "tests/support/game/farm_input_run.h"
#include "tests/support/game/farm_antagonist.h"

namespace game {
namespace {

using engine::LogLevel;

using ChaseFarm = FarmInputRun;

TEST_F(ChaseFarm, ThePlayerStandingInViewIsSeenChasedAndCaught) {
  Antagonist& antagonist = SceneService<Antagonist>();
  Player& player = SceneService<Player>();
  ASSERT_TRUE(engine_->RunUntil([&] { return !player.Locked(); }, 200));
  // A few steps toward the antagonist's spawn, then still: out of hearing, in view.
  source_->SetValue("MovementForward", 1);
  engine_->RunFrames(130);
  source_->SetValue("MovementForward", 0);
  const float distance = engine::math::Distance(player.Position(), antagonist.Position());
  EXPECT_GT(distance, SceneService<AntagonistStats>().HearDistance());

  ASSERT_TRUE(engine_->RunUntil([&] { return antagonist.EnemyState() == EnemyState::Chase; }, 300));
  EXPECT_TRUE(log_->Contains(LogLevel::Info, "VisibleIfLowDistance = False"));
  EXPECT_TRUE(SceneService<Chase>().IsChase());
  EXPECT_FALSE(log_->Contains("soundRadius"));  // seen, not heard

  ASSERT_TRUE(engine_->RunUntil([&] { return antagonist.EnemyState() == EnemyState::CatchPlayer; }, 600));
  EXPECT_TRUE(log_->Contains(LogLevel::Info, "Enter Catch"));
  EXPECT_LT(engine::math::Distance(player.Position(), antagonist.Position()), 2.5f);
  // The catch area's listener shows the catch marker.
  engine::GameObject* marker = engine_->GetWorld().FindObject("Antagonist/Caught");
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->ActiveInHierarchy());
}

class FarmRoad : public FarmAntagonist {
protected:
  // Every state the machine enters from now on.
  void Record() { Machine().OnStateChanged.Subscribe([this](EnemyState s) { states.push_back(s); }); }
  std::vector<EnemyState> states;
};

TEST_F(FarmRoad, PatrolsBetweenWayPointsAndTurnsToANoise) {
  PlacePlayer({0, 0, -1});  // beyond sight and hearing of the way points
  auto& patrol = PatrolService();
  // The look-around ends and the antagonist walks to a way point, then looks around there.
  ASSERT_TRUE(engine_->RunUntil([&] { return State() == EnemyState::MoveToPoint; }, 400));
  ASSERT_NE(patrol.TargetPoint(), nullptr);
  const engine::Vector3 spot = patrol.TargetPoint()->Position();
  ASSERT_TRUE(engine_->RunUntil([&] { return State() == EnemyState::LookAround; }, 600));
  EXPECT_LT(engine::math::Distance(Body().Position(), spot), 0.6f);
  // A noise nearby: the look-around gives way to a walk to where it was heard.
  const engine::Vector3 noise = Body().Position() + engine::Vector3{-4, 0, -3};
  Ears().HearSound(10, 3, noise);
  EXPECT_EQ(State(), EnemyState::MoveToPoint);
  EXPECT_EQ(patrol.TargetPoint(), static_cast<const IWayPoint*>(&patrol.Fake()));
  ASSERT_TRUE(engine_->RunUntil([&] { return State() == EnemyState::LookAround; }, 300));
  EXPECT_LT(engine::math::Distance(Body().Position(), noise), 0.6f);
}

TEST_F(FarmRoad, AThrownBodyStunsIt) {
  PlacePlayer({0, 0, -15});
  PlaceAntagonist({0, 0, 10});
  Record();
  engine::GameObject& stone = engine_->GetWorld().CreateGameObject("Stone");
  stone.SetLayer(engine::LayerMask::NameToLayer("Projectile"));
  stone.transform().SetPosition({0, 1.2f, 7});
  stone.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
  auto& body = stone.AddComponent<engine::Rigidbody>();
  stone.AddComponent<ThrowableItem>();
  body.SetVelocity({0, 1, 8});
  ASSERT_TRUE(engine_->RunUntil([&] { return State() == EnemyState::Stun; }, 60));
  EXPECT_TRUE(log_->Contains("Antagonist Stuned"));
  // Unseen and not in reach when the stun ends: it looks around again.
  ASSERT_TRUE(engine_->RunUntil([&] { return State() != EnemyState::Stun; }, 60));
  EXPECT_EQ(State(), EnemyState::LookAround);
}

TEST_F(FarmRoad, CrossesTheFenceLinkThroughLinking) {
  PlacePlayer({4, 0, 9});  // to the side of the link's end, in the clear
  PlaceAntagonist({-8, 0, 3}, {0, 0, 1});
  Record();
  // A noise beyond the fence: the walk there takes the link over it.
  Ears().HearSound(20, 3, {-8, 0, 11});
  ASSERT_TRUE(engine_->RunUntil([&] { return State() == EnemyState::Linking; }, 300));
  EXPECT_TRUE(log_->Contains(LogLevel::Info, "Linking: Link"));
  // The walk over takes the 4 m at the agent's speed. Unseen at the link's end with a
  // clear line to the player: on to the target (the table's last row).
  ASSERT_TRUE(engine_->RunUntil([&] { return State() != EnemyState::Linking; }, 300));
  EXPECT_EQ(State(), EnemyState::MoveToPoint);
  EXPECT_TRUE(log_->Contains(LogLevel::Info, "Stop linking"));
  EXPECT_GT(Body().Position().z, 7);
}

// A link whose object carries no link component is no crossing: the agent halts at it.
TEST_F(FarmRoad, ALinkWithoutItsComponentStartsNoLinking) {
  engine::World& world = engine_->GetWorld();
  engine::GameObject& bare = world.CreateGameObject("BareLink");
  bare.SetActive(false);
  engine::GameObject& start = world.CreateGameObject("Start", nullptr, &bare.transform());
  start.transform().SetPosition({-14, 0, 5});
  engine::GameObject& end = world.CreateGameObject("End", nullptr, &bare.transform());
  end.transform().SetPosition({-14, 0, 9});
  auto& link = bare.AddComponent<engine::OffMeshLink>();
  link.startTransform = &start.transform();
  link.endTransform = &end.transform();
  link.radius = 0.5f;
  bare.SetActive(true);
  engine_->RunFrames(2);
  PlacePlayer({4, 0, 9});
  PlaceAntagonist({-14, 0, 3}, {0, 0, 1});
  Record();
  Ears().HearSound(20, 3, {-14, 0, 11});
  auto* agent = Body().gameObject().GetComponent<engine::NavMeshAgent>();
  ASSERT_TRUE(engine_->RunUntil([&] { return agent->IsOnOffMeshLink(); }, 300));
  engine_->RunFrames(60);
  EXPECT_TRUE(agent->IsOnOffMeshLink());
  EXPECT_EQ(State(), EnemyState::MoveToPoint);
  EXPECT_FALSE(log_->Contains(LogLevel::Info, "Linking: "));
}

}  // namespace
}  // namespace game
