// The antagonist's agent movement and animator on the farm's content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/antagonist/agent_animator.h"
#include "tests/support/game/farm_antagonist.h"

namespace game {
namespace {

class Agent : public FarmAntagonist {
protected:
  void SetUp() override {
    FarmAntagonist::SetUp();
    PlacePlayer({0, 0, -15});
    PlaceAntagonist({0, 0, 10});
    HoldStill();  // holds still and ignores everything
  }
  AgentAnimator& Animator() { return SceneService<AgentAnimator>(); }
  float SpeedParameter() { return Animator().AnimatorComponent()->GetFloat("Speed"); }
  bool RunParameter() { return Animator().AnimatorComponent()->GetBool("Run"); }
  // A scripted move at `speed`, far enough not to end during the test.
  void MoveBySpeed(float speed) { Body().ChangePositionBySpeed({0, 0, -10}, speed, {}).Forget(); }
};

TEST_F(Agent, TheAnimatorSpeedFollowsTheCurveSmoothlyAndRunHasItsThreshold) {
  Body().SetSpeed(5);
  ASSERT_EQ(SpeedParameter(), Animator().SpeedValue());
  // Rising from rest toward the curve's top (1.4 at 3.6 m/s and above): a fraction 1.5 * dt each frame.
  const float before = Animator().SpeedValue();
  MoveBySpeed(4);
  engine_->RunFrames(1);
  EXPECT_NEAR(Animator().SpeedValue(), before + (1.4f - before) * 1.5f / 60, 1e-3f);
  EXPECT_TRUE(RunParameter());
  struct Step {
    float speed;
    bool run;
  };
  for (Step step : {Step{3.65f, true}, Step{3.6f, false}, Step{3.61f, true}, Step{1.0f, false}}) {
    MoveBySpeed(step.speed);
    engine_->RunFrames(1);
    EXPECT_EQ(RunParameter(), step.run) << step.speed;
  }
  // Falling toward the curve's bottom (0.6 at 1.5 m/s and below): a fraction 1 * dt each frame.
  MoveBySpeed(4);
  engine_->RunFrames(120);
  MoveBySpeed(1);
  const float high = Animator().SpeedValue();
  ASSERT_GT(high, 0.6f);
  engine_->RunFrames(1);
  EXPECT_NEAR(Animator().SpeedValue(), high + (0.6f - high) * 1.0f / 60, 1e-3f);
}

TEST_F(Agent, AnArrivalRaisesOnePathComplete) {
  int completes = 0;
  Body().OnPathComplete.Subscribe([&] { ++completes; });
  Body().MoveTo(engine::Vector3{3, 0, 10});
  ASSERT_TRUE(engine_->RunUntil([&] { return completes > 0; }, 300));
  engine_->RunFrames(30);
  EXPECT_EQ(completes, 1);
  EXPECT_LE(engine::math::Distance(Body().Position(), {3, 0, 10}), Body().StoppingDistance() + 1e-3f);
}

TEST_F(Agent, APlaceOffTheMeshIsRefused) {
  const engine::Vector3 at = Body().Position();
  Facade().SetPosition({60, 0, 60});
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "Cant move agent"));
  EXPECT_EQ(Body().Position(), at);
}

TEST_F(Agent, AChaseRePathsToTheTargetEveryUpdateDelay) {
  auto* agent = Body().gameObject().GetComponent<engine::NavMeshAgent>();
  PlacePlayer({2, 0, -3});
  Machine().MoveToState(EnemyState::Chase);
  ASSERT_EQ(State(), EnemyState::Chase);
  EXPECT_NEAR(engine::math::Distance(agent->Destination(), PlayerService().Position()), 0, 0.3f);
  PlacePlayer({-5, 0, -3}, 6);  // 0.1 s: the next re-path is not due
  EXPECT_GT(engine::math::Distance(agent->Destination(), PlayerService().Position()), 5);
  engine_->RunFrames(8);  // past 200 ms
  EXPECT_NEAR(engine::math::Distance(agent->Destination(), PlayerService().Position()), 0, 0.3f);
}

}  // namespace
}  // namespace game
