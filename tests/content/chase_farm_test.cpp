// The antagonist on the farm's content under the engine's fixed seed: the player
// walks into its view and stands still out of hearing; it sees, chases and catches.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/input/input_source.h"
#include "game/antagonist/antagonist.h"
#include "game/antagonist/chase.h"
#include "game/player/player.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

using engine::LogLevel;

class ChaseFarm : public ContentRun {
protected:
  void SetUp() override {
    ContentRun::SetUp();
    source_ = std::make_unique<engine::input::InputSource>();
    ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
    ClickNewGame();
    ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  }
  void TearDown() override {
    source_.reset();
    EXPECT_FALSE(log_->Contains(LogLevel::Error, "Exception"));
    ContentRun::TearDown();
  }
  std::unique_ptr<engine::input::InputSource> source_;
};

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

}  // namespace
}  // namespace game
