// The patrol's targeting and the states' own actions on the farm's content.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "game/antagonist/agent_animator.h"
#include "game/antagonist/antagonist_stats.h"
#include "game/antagonist/check_navmesh.h"
#include "tests/support/game/farm_antagonist.h"

namespace game {
namespace {

// Fixture that starts the pair 16 m apart along z. The distance tests move the player further down
// the same axis, so each distance is the difference of the two z values: 16 and -10 give 26 m.
class PatrolTest : public FarmAntagonist {
protected:
  void SetUp() override {
    FarmAntagonist::SetUp();
    PlaceAntagonist({0, 0, 16});
    PlacePlayer({0, 0, 0});
    HoldStill();  // holds still: only the patrol acts
  }
};

TEST_F(PatrolTest, ThePlayerFarAwayIsTargetedOnceAndANearerPlayerGivesANewPoint) {
  // The three placements walk the distance down through two thresholds. 26 m makes the player the
  // target, 23 m leaves that choice alone, and 19 m replaces it with a point of interest.
  Patrol& patrol = PatrolService();
  int changes = 0;
  patrol.OnPositionChanged.Subscribe([&] { ++changes; });
  PlacePlayer({0, 0, -10}, 2);  // 26 m
  EXPECT_EQ(patrol.TargetPoint(), static_cast<IWayPoint*>(&PlayerService()));
  EXPECT_EQ(patrol.Interest(), nullptr);
  PlacePlayer({0, 0, -7}, 2);  // 23 m: inside the band nothing happens
  // The one change counted is the switch to the player at 26 m. Neither staying far away nor
  // moving to 23 m raised another.
  EXPECT_EQ(changes, 1);
  PlacePlayer({0, 0, -3}, 2);  // 19 m: a new point of interest
  EXPECT_NE(patrol.Interest(), nullptr);
  EXPECT_EQ(patrol.TargetPoint(), static_cast<IWayPoint*>(patrol.Interest()));
  EXPECT_TRUE(log_->Contains("Point recalculated"));
}

TEST_F(PatrolTest, AnUnreachablePlayerFarAwayChangesNothing) {
  Patrol& patrol = PatrolService();
  // Further from the player than the 26 m that makes a reachable player the target, so distance
  // alone cannot explain the unchanged target.
  PlaceAntagonist({-12, 0, 19});
  IWayPoint* before = patrol.TargetPoint();
  PlacePlayer({12.5f, 2, 0}, 8);  // on the tower, 28 m away
  EXPECT_EQ(patrol.TargetPoint(), before);
}

TEST_F(PatrolTest, AShortPathClearsTheTargetButKeepsTheInterest) {
  Patrol& patrol = PatrolService();
  patrol.RecalculatePoint();
  IPointOfInterest* interest = patrol.Interest();
  ASSERT_NE(interest, nullptr);
  // Raised by hand while the body is held still, so the path ends without the interest having been
  // reached.
  Body().OnPathComplete.Raise();  // stopped short of it
  EXPECT_EQ(patrol.TargetPoint(), nullptr);
  EXPECT_EQ(patrol.Interest(), interest);
  EXPECT_TRUE(log_->Contains("Distance "));
}

TEST_F(PatrolTest, WhileChasingNoisesAndPathEndsAreIgnored) {
  Patrol& patrol = PatrolService();
  Machine().MoveToState(EnemyState::Chase);
  // Entering Chase has already made the player the target. This must hold first, or the same
  // comparison after the noise would prove nothing.
  ASSERT_EQ(patrol.TargetPoint(), static_cast<IWayPoint*>(&PlayerService()));
  Ears().OnHearSound.Raise(HearableSound{1, {2, 0, 10}});
  EXPECT_EQ(patrol.TargetPoint(), static_cast<IWayPoint*>(&PlayerService()));
  // The patrol lets a path end pass (the chase state's own row then looks around).
  Body().OnPathComplete.Raise();
  // A count of zero shows that the patrol did not process this path end, although the state
  // machine reacted to the same event.
  EXPECT_EQ(LogCount(", remaining "), 0);
  // Leaving the chase dropped the player as the target.
  EXPECT_EQ(State(), EnemyState::LookAround);
  EXPECT_EQ(patrol.TargetPoint(), nullptr);
}

TEST_F(PatrolTest, EveryNoiseOnTheMeshRetargetsAndOneOffItDoesNot) {
  Patrol& patrol = PatrolService();
  int changes = 0;
  patrol.OnPositionChanged.Subscribe([&] { ++changes; });
  // The same sound is raised twice on purpose. Repeats are not filtered out, so the second one
  // counts as a change too.
  Ears().OnHearSound.Raise(HearableSound{1, {2, 0, 10}});
  Ears().OnHearSound.Raise(HearableSound{1, {2, 0, 10}});
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(patrol.Fake().Position(), (engine::Vector3{2, 0, 10}));
  // Same x and z as the accepted sound; only the height differs, so the refusal comes from the
  // distance to the mesh.
  Ears().OnHearSound.Raise(HearableSound{1, {2, 3, 10}});  // 3 m above the mesh
  EXPECT_EQ(changes, 2);
}

TEST_F(PatrolTest, ThePlayerOnTheMeshIsCheckedEveryFiveFrames) {
  CheckNavmesh& check = SceneService<CheckNavmesh>();
  // The player must start on the mesh. Otherwise the loop below would end after 0 frames and its
  // limit of 5 would pass without a check having run.
  ASSERT_TRUE(check.PlayerAtNavmesh());
  int changes = 0;
  check.OnPositionAtNavmeshChanged.Subscribe([&] { ++changes; });
  PlayerService().SetPosition({12.5f, 2, 0});
  int frames = 0;
  // The cap of 10 keeps the loop finite if the check never notices the move; the limit of 5 then
  // fails.
  while (check.PlayerAtNavmesh() && frames < 10) {
    engine_->RunFrames(1);
    ++frames;
  }
  EXPECT_LE(frames, 5);
  EXPECT_FALSE(check.PlayerAtNavmesh());
  EXPECT_EQ(changes, 1);
}

// ---- the states' own actions

class States : public FarmAntagonist {
protected:
  AgentAnimator& Animator() { return SceneService<AgentAnimator>(); }
};

TEST_F(States, LookAroundPlaysTheFastPoseWhileSearching) {
  PlaceAntagonist({0, 0, 10});
  PlacePlayer({0, 0, 19});
  // Set before the transition, because the pose is read straight after it with no frame run in
  // between.
  SceneService<AntagonistStats>().SetAttentivenessType(AttentivenessType::Searching);
  Machine().MoveToState(EnemyState::LookAround);
  EXPECT_TRUE(Animator().LookAroundFast);
  EXPECT_EQ(Animator().AnimatorComponent()->GetInteger("IdlePose"), 2);
  // Its animation's end event ends the look-around: on to the next point.
  ASSERT_TRUE(engine_->RunUntil([&] { return State() == EnemyState::MoveToPoint; }, 200));
}

TEST_F(States, LookAroundAtTheInterestPlaysItsOwnInteraction) {
  PlacePlayer({0, 0, -1});
  Patrol& patrol = PatrolService();
  ASSERT_TRUE(engine_->RunUntil([&] { return State() == EnemyState::MoveToPoint && patrol.Interest(); }, 400));
  // Remembered while still walking, so the last check concerns the point walked to, whatever the
  // patrol holds after arrival.
  IPointOfInterest* interest = patrol.Interest();
  ASSERT_TRUE(engine_->RunUntil([&] { return State() == EnemyState::LookAround; }, 600));
  EXPECT_FALSE(interest->Available());  // its cool-down began with its interaction
}

TEST_F(States, MoveToPointWithNothingToWalkToLooksAroundAndTriesAgain) {
  PlaceAntagonist({0, 0, 10});
  PlacePlayer({0, 0, 19});
  // Every point of the zone cooling down.
  for (const auto& point : SceneService<GetInterest>().CurrentPoints())
    for (IPointOfInterest* p : point->Weights()) p->Interact(engine::CancellationToken{}).Forget();
  Animator().DropLookProperties();
  engine_->RunFrames(1);
  // The fallback happens inside this call: no frame runs before the checks, yet the machine is
  // already back in LookAround.
  Machine().MoveToState(EnemyState::MoveToPoint);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Cannot get point"));
  EXPECT_EQ(State(), EnemyState::LookAround);
}

TEST_F(States, AStunHoldsItsDelayDuringAPause) {
  PlaceAntagonist({0, 0, 10});
  PlacePlayer({0, 0, 19});
  // Stopped before the stun begins, so none of its delay can elapse early. Three frames at normal
  // speed are enough to finish it below, so the 30 paused frames would have ended it had they
  // counted.
  engine::Time::SetTimeScale(0);
  Machine().MoveToState(EnemyState::Stun);
  engine_->RunFrames(30);
  EXPECT_EQ(State(), EnemyState::Stun);
  engine::Time::SetTimeScale(1);
  engine_->RunFrames(3);
  EXPECT_EQ(State(), EnemyState::LookAround);
}

}  // namespace
}  // namespace game
