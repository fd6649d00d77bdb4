// The antagonist's state machine, its facade, the continuous-interaction changer
// and the chase record on the farm's content.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/antagonist/antagonist_stats.h"
#include "game/antagonist/catch_player.h"
#include "game/composition/scenes/travel.h"
#include "game/player/continuous/continuous_control.h"
#include "tests/support/game/fake_continuous.h"
#include "tests/support/game/farm_antagonist.h"

namespace game {
namespace {

using engine::LogLevel;

class StateMachine : public FarmAntagonist {
protected:
  // Every OnStateChanged with the machine's state at that moment.
  void Record() {
    Machine().OnStateChanged.Subscribe([this](EnemyState s) { events.emplace_back(s, Machine().CurrentState()); });
  }
  std::vector<std::pair<EnemyState, EnemyState>> events;
};

TEST_F(StateMachine, ANestedTransitionRaisesEachStateOnceInOrderNamingTheCurrentOne) {
  PlaceAntagonist({0, 0, 10});
  PlacePlayer({12.5f, 2.0f, 0});  // on the tower, off the walkable mesh
  Record();
  Machine().MoveToState(EnemyState::Chase);
  using P = std::pair<EnemyState, EnemyState>;
  EXPECT_EQ(events, (std::vector<P>{{EnemyState::Chase, EnemyState::Chase}, {EnemyState::LookAround, EnemyState::LookAround}}));
  // Re-entering the current state raises it again.
  events.clear();
  Machine().MoveToState(EnemyState::LookAround);
  EXPECT_EQ(events, (std::vector<P>{{EnemyState::LookAround, EnemyState::LookAround}}));
  EXPECT_EQ(LogCount("Enter LookAround"), 3);
}

TEST_F(StateMachine, AnUnknownStateIsAnErrorAndChangesNothing) {
  Record();
  Machine().MoveToState(static_cast<EnemyState>(7));
  EXPECT_TRUE(log_->Contains(LogLevel::Error, "State does not exist"));
  EXPECT_EQ(State(), EnemyState::LookAround);
  EXPECT_TRUE(events.empty());
}

TEST_F(StateMachine, DisabledHidesTheBodyTwiceOverAndAnyOtherStateShowsItAgain) {
  Machine().MoveToState(EnemyState::Disabled);
  Machine().MoveToState(EnemyState::Disabled);
  EXPECT_FALSE(Body().IsActive);
  EXPECT_FALSE(Body().IsBodyEnabled());
  EXPECT_FALSE(Facade().IsActive());
  // While disabled, movement is ignored.
  const engine::Vector3 at = Body().Position();
  Body().MoveTo(engine::Vector3{5, 0, 5});
  engine_->RunFrames(30);
  EXPECT_EQ(Body().Position(), at);
  Machine().MoveToState(EnemyState::MoveToPoint);
  EXPECT_TRUE(Body().IsActive);
  EXPECT_TRUE(Body().IsBodyEnabled());
}

// The scene starts its antagonist in Disabled without an event, and the
// attentiveness update hears every state change before anything else does.
TEST_F(StateMachine, TheAttentivenessUpdateIsTheFirstSubscriberOfStateChanges) {
  EXPECT_TRUE(log_->Contains("Antagonist Disabled"));
  auto& stats = SceneService<AntagonistStats>();
  std::vector<AttentivenessType> seen;
  Machine().OnStateChanged.Subscribe([&](EnemyState) { seen.push_back(stats.AttentivenessType()); });
  Facade().OnStateChanged.Subscribe([&](EnemyState) { seen.push_back(stats.AttentivenessType()); });
  PlaceAntagonist({0, 0, 10});
  PlacePlayer({0, 0, 19});
  Machine().MoveToState(EnemyState::Chase);  // Low leads to Chasing on Chase
  EXPECT_EQ(seen, (std::vector<AttentivenessType>{AttentivenessType::Chasing, AttentivenessType::Chasing}));
}

// ---- the changer

class Changer : public FarmAntagonist {
protected:
  ContinuousControl& Control() { return SceneService<ContinuousControl>(); }
  // A modal interaction that allows the antagonist or not.
  struct Modal : player_test::FakeContinuous {
    explicit Modal(bool allows) { Allow(allows); }
    void Allow(bool allows) { data.ChangeData(this, this, this, true, allows, false, false, false, false); }
  };
  void Start(Modal& m) { Control().EnterContinious(m); }
  void End(Modal& m) {
    m.exit.Raise();
    Control().ExitContinious(m);
  }
};

TEST_F(Changer, AForbiddingInteractionDisablesAndItsEndRestores) {
  Modal cut(false);
  Start(cut);
  EXPECT_EQ(State(), EnemyState::Disabled);
  End(cut);
  EXPECT_EQ(State(), EnemyState::LookAround);
}

TEST_F(Changer, APlotDisabledAntagonistStaysDisabled) {
  Machine().MoveToState(EnemyState::Disabled);
  Modal cut(false);
  Start(cut);
  End(cut);
  EXPECT_EQ(State(), EnemyState::Disabled);
}

TEST_F(Changer, APlotDisableDuringAnAllowingInteractionStays) {
  Modal look(true);
  Start(look);
  Machine().MoveToState(EnemyState::Disabled);
  End(look);
  EXPECT_EQ(State(), EnemyState::Disabled);
}

TEST_F(Changer, APermissionChangeThatForbidsDisablesAndTheEndRestores) {
  Modal look(true);
  Start(look);
  look.Allow(false);
  Control().OnContiniousChanged.Raise(look);
  EXPECT_EQ(State(), EnemyState::Disabled);
  look.Allow(true);  // allowing again does nothing
  Control().OnContiniousChanged.Raise(look);
  EXPECT_EQ(State(), EnemyState::Disabled);
  End(look);
  EXPECT_EQ(State(), EnemyState::LookAround);
}

TEST_F(Changer, AChainOfTwoForbiddingInteractionsRestoresAtTheEnd) {
  Modal first(false), second(false);
  Start(first);
  Start(second);  // interrupts the first
  EXPECT_EQ(State(), EnemyState::Disabled);
  End(second);
  EXPECT_EQ(State(), EnemyState::LookAround);
}

TEST_F(Changer, NothingIsRestoredAfterTravel) {
  Modal cut(false);
  Start(cut);
  SceneService<Travel>().OnTravel.Raise();
  End(cut);
  EXPECT_EQ(State(), EnemyState::Disabled);
}

// ---- the chase record

class ChaseRecord : public FarmAntagonist {
protected:
  void SetUp() override {
    FarmAntagonist::SetUp();
    // Unseen for good, so that only the test moves the machine into Chase.
    SceneService<GameState>().SetCanSeePlayer(false);
    PlaceAntagonist({0, 0, 10});
    PlacePlayer({0, 0, 19});
    auto& chase = SceneService<Chase>();
    chase.OnChaseStarted.Subscribe([this] { events += "started "; });
    chase.OnChaseEnding.Subscribe([this] { events += "ending "; });
    chase.OnChaseResume.Subscribe([this] { events += "resume "; });
    chase.OnChaseEnded.Subscribe([this] { events += "ended "; });
  }
  std::string events;
};

TEST_F(ChaseRecord, StartsEndsAfterItsDelayAndResumes) {
  auto& chase = SceneService<Chase>();
  Machine().MoveToState(EnemyState::Chase);
  EXPECT_TRUE(chase.IsChase());
  Machine().MoveToState(EnemyState::MoveToPoint);  // the chase goes on
  Machine().MoveToState(EnemyState::LookAround);
  Machine().MoveToState(EnemyState::Chase);
  EXPECT_EQ(events, "started ending resume ");
  Machine().MoveToState(EnemyState::LookAround);
  engine_->RunFrames(60 * 4);
  EXPECT_TRUE(chase.IsChase());
  engine_->RunFrames(70);
  EXPECT_FALSE(chase.IsChase());
  EXPECT_EQ(events, "started ending resume ending ended ");
}

TEST_F(ChaseRecord, TimeOnALinkDoesNotCountTowardTheEnd) {
  auto& chase = SceneService<Chase>();
  Machine().MoveToState(EnemyState::Chase);
  Machine().MoveToState(EnemyState::LookAround);
  Machine().MoveToState(EnemyState::Linking);
  engine_->RunFrames(60 * 6);
  EXPECT_TRUE(chase.IsChase());
}

TEST_F(ChaseRecord, EveryCatchEndEndsItAlsoWithoutAChase) {
  Machine().MoveToState(EnemyState::Chase);
  Machine().MoveToState(EnemyState::CatchPlayer);
  // The catch's own end, when its cut-scene has played, ends the chase before
  // its countdown would.
  ASSERT_TRUE(engine_->RunUntil([&] { return !SceneService<Chase>().IsChase(); }, 60 * 4));
  EXPECT_EQ(events, "started ending ended ");
  // Another catch end ends it again, with no chase running.
  SceneService<CatchPlayer>().OnCatchAnimationEnd().Raise();
  EXPECT_EQ(events, "started ending ended ended ");
}

}  // namespace
}  // namespace game
