// The attentiveness levels and the numbers they scale, over a table of levels
// made in the test and the farm's run record and state machine.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "game/antagonist/antagonist_stats.h"
#include "game/antagonist/attentiveness.h"
#include "tests/support/game/farm_antagonist.h"

namespace game {
namespace {

// The table refers to the fixture's own levels and does not copy them, as the comparison with &low
// in the first test shows, so a test can still change a level after SetUp and even after Make.
class Levels : public FarmAntagonist {
protected:
  void SetUp() override {
    FarmAntagonist::SetUp();
    // Low goes to Chasing on Chase, Chasing to Searching on LookAround or after 2 s, and Searching
    // to Low after 0 s.
    low.TransitionsByEnemy().Set(EnemyState::Chase, AttentivenessType::Chasing);
    chasing.SetTimer(true, 2, AttentivenessType::Searching);
    chasing.TransitionsByEnemy().Set(EnemyState::LookAround, AttentivenessType::Searching);
    searching.SetTimer(true, 0, AttentivenessType::Low);
    table.Set(AttentivenessType::Low, low);
    table.Set(AttentivenessType::Chasing, chasing);
    table.Set(AttentivenessType::Searching, searching);
    stats = std::make_unique<AntagonistStats>(SceneService<GameState>(), SceneService<AntagonistEyesData>());
  }
  void TearDown() override {
    // Null in a test that does not call Make. The update goes before the base TearDown because it
    // was built on that fixture's machine.
    if (update) update->Dispose();
    FarmAntagonist::TearDown();
  }
  void Make() { update = std::make_unique<AntagonistStats::Update>(*stats, table, Machine()); }
  // The enemy state as the machine announces it.
  void Announce(EnemyState state) { Machine().OnStateChanged.Raise(state); }
  // `seconds` of frames, each ticking the update once.
  void Seconds(float seconds) {
    // Rounds to the nearest whole frame at 60 a second: 1.05 s gives 63 frames even if the float
    // product lands just below 63.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      engine_->RunFrames(1);
      update->Tick();
    }
  }

  Attentiveness low, chasing, searching;
  AttentivenessStates table;
  std::unique_ptr<AntagonistStats> stats;
  std::unique_ptr<AntagonistStats::Update> update;
};

TEST_F(Levels, StartAtLowAndFollowTheEnemyStateMap) {
  Make();
  EXPECT_EQ(stats->AttentivenessType(), AttentivenessType::Low);
  EXPECT_EQ(stats->GetAttentiveness(), &low);
  Announce(EnemyState::Chase);
  EXPECT_EQ(stats->AttentivenessType(), AttentivenessType::Chasing);
  EXPECT_TRUE(log_->Contains("Move to attentivenrss state Chasing"));
}

TEST_F(Levels, AStateTheMapLacksKeepsTheLevelAndItsTimer) {
  Make();
  Announce(EnemyState::Chase);
  Seconds(1);
  Announce(EnemyState::MoveToPoint);  // not in Chasing's map
  EXPECT_EQ(stats->AttentivenessType(), AttentivenessType::Chasing);
  // 60 + 63 = 123 frames pass the 120 of the timer. Had the unmapped state restarted it, only 63
  // would count and the level would still be Chasing.
  Seconds(1.05f);  // the level's 2 s are up; Searching's 0 s end at its first tick
  EXPECT_EQ(stats->AttentivenessType(), AttentivenessType::Low);
  // The level is Low again by now, so the log is what shows that Searching was passed through.
  EXPECT_TRUE(log_->Contains("Move to attentivenrss state Searching"));
}

TEST_F(Levels, ALevelWithoutItsTimerNeverTimesOut) {
  low.SetTimer(false, 0.5f, AttentivenessType::Searching);
  Make();
  Seconds(3);
  EXPECT_EQ(stats->AttentivenessType(), AttentivenessType::Low);
}

TEST_F(Levels, AMoveToTheSameLevelRestartsItsTimer) {
  chasing.TransitionsByEnemy().Set(EnemyState::Chase, AttentivenessType::Chasing);
  Make();
  Announce(EnemyState::Chase);
  Seconds(1.5f);
  // 1.5 s + 1 s is beyond the 2 s limit, so Chasing can only still hold at the end if this second
  // announcement set the timer back to zero.
  Announce(EnemyState::Chase);
  Seconds(1);
  EXPECT_EQ(stats->AttentivenessType(), AttentivenessType::Chasing);
}

TEST_F(Levels, ATableWithoutLowCannotStart) {
  AttentivenessStates empty;
  empty.Set(AttentivenessType::Chasing, chasing);
  try {
    AntagonistStats::Update broken(*stats, empty, Machine());
    // Reached only if the constructor did not throw; an exception of another type would escape the
    // handler and fail the test as well.
    FAIL() << "made without Low";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Cannot get state by type Low");
  }
}

TEST_F(Levels, SpeedIsClampedToTheChaseSpeed) {
  Make();
  GameState& game = SceneService<GameState>();
  struct Case {
    float multiplier, expected;
  };
  // The cases hit the plain product, the upper clamp and the lower clamp at 0. The level is read
  // on each call, so new multipliers count without another Make.
  for (Case c : {Case{1, game.AntagonisSpeed()}, Case{100, game.AntagonisMaxSpeed()}, Case{-1, 0}}) {
    low.SetMultipliers(c.multiplier, 1, 1, 1, 1);
    EXPECT_FLOAT_EQ(stats->Speed(), c.expected) << c.multiplier;
  }
  // Five different multipliers, so that two of them swapped would show in the products below.
  low.SetMultipliers(1, 2, 3, 4, 0.5f);
  EXPECT_FLOAT_EQ(stats->HearDistance(), game.HearDistance() * 2);
  EXPECT_FLOAT_EQ(stats->LookDistance(), game.LookDistance() * 3);
  EXPECT_FLOAT_EQ(stats->SigthSpeed(), game.SigthSpeed() * 4);
  EXPECT_FLOAT_EQ(stats->SphereRadius(), SceneService<AntagonistEyesData>().PatrolSphere() * 0.5f);
}

// The shipped table: every level the maps and timers reach exists.
TEST_F(Levels, TheShippedTableReachesOnlyLevelsItHas) {
  auto states = SceneService<AttentivenessStates>().GetStates();
  ASSERT_NE(states.TryGet(AttentivenessType::Low), nullptr);
  for (const auto& [type, level] : states) {
    ASSERT_NE(level, nullptr);
    if (level->UpdateTimer()) {
      EXPECT_NE(states.TryGet(level->EndTimeTransition()), nullptr) << engine::EnumName(type);
    }
    for (EnemyState state : engine::EnumValues<EnemyState>()) {
      // Holds a value only after TryTransitionBy returned true, so it is read inside the branch
      // alone.
      AttentivenessType next;
      if (level->TryTransitionBy(state, next)) {
        EXPECT_NE(states.TryGet(next), nullptr) << engine::EnumName(type);
      }
    }
  }
}

}  // namespace
}  // namespace game
