// The catch and the abduction on the game's content: every game scene holds its
// catch cut-scenes; the end of a catch reaches the modal control, the chase
// record and the lives decision in that order; a farm catch with lives left
// plays a pose cut-scene and goes to the abduction scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/timeline/playable_director.h"
#include "game/antagonist/antagonist_state_machine.h"
#include "game/antagonist/catch_cutscene_manager.h"
#include "game/antagonist/chase.h"
#include "game/antagonist/get_interest.h"
#include "game/antagonist/player_abduction.h"
#include "game/antagonist/points_of_interest.h"
#include "game/composition/abduction/cage_abduction.h"
#include "game/player/continuous/hide_player.h"
#include "game/core/end/end_game_variants.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/player/continuous/continuous_control.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

using CatchPose = AgentAnimator::CatchPose;

class CatchContent : public ContentRun {
protected:
  // A new game on the farm (on `difficulty` when given), past its opening.
  void StartRun(const char* difficulty = nullptr) {
    ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
    if (difficulty) {
      engine::GameObject* button = engine_->GetWorld().FindObject(difficulty);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(engine::ui::EventSystem::Get().Click(*button), engine::ui::ClickResult::Ok);
    }
    ClickNewGame();
    ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
    ASSERT_TRUE(RunUntilAntagonistLooksAround());
  }
  // The way points of the lair's patrol zone `path`.
  std::vector<WayPoint*> ZonePoints(const std::string& path) {
    std::vector<WayPoint*> points;
    for (const engine::Ref<WayPoint>& point :
         engine_->GetWorld().FindObject(path)->GetComponent<PatrolChangeTrigger>()->GetPoints())
      points.push_back(point.Get());
    return points;
  }
  // The pose whose cut-scene plays now, if any.
  std::vector<CatchPose> PlayingPoses() {
    std::vector<CatchPose> playing;
    for (const auto& [pose, cutscene] : SceneService<CatchCutsceneManager>().Cutscenes())
      if (cutscene && cutscene->Director()->IsPlaying()) playing.push_back(pose);
    return playing;
  }
};

TEST_F(CatchContent, EveryGameSceneHoldsItsCatchCutscenes) {
  StartRun();
  for (const char* scene : {"Scenes/Farm", "Scenes/Lair", "Scenes/Treehouse", "Scenes/School", "Scenes/Sawmill"}) {
    SCOPED_TRACE(scene);
    if (ActiveScene() != scene) {
      Project().Resolve<SceneTransfer>().Load(scene);
      ASSERT_TRUE(RunUntilScene(scene));
      engine_->RunFrames(2);
    }
    auto& manager = SceneService<CatchCutsceneManager>();
    ASSERT_NE(manager.LookAt(), nullptr);
    std::vector<CatchPose> needed = {CatchPose::Catch, CatchPose::Chock, CatchPose::Hit};
    if (!engine_->GetWorld().FindObjectsOfType<CrouchInterest>(true).empty()) needed.push_back(CatchPose::Sit);
    if (!CurrentScene()->Container()->ResolveAll<IShelter>().empty())
      needed.push_back(CatchPose::Barrel);
    std::vector<TimelineAnimation*> cutscenes = {manager.LookAt()};
    for (CatchPose pose : needed) {
      const auto found = manager.Cutscenes().find(pose);
      ASSERT_TRUE(found != manager.Cutscenes().end() && found->second) << engine::EnumName(pose);
      cutscenes.push_back(found->second);
    }
    // Each one ends: its timeline does not hold or loop.
    for (TimelineAnimation* cutscene : cutscenes) {
      ASSERT_NE(cutscene->Director(), nullptr) << cutscene->gameObject().Path();
      EXPECT_EQ(cutscene->Director()->ExtrapolationMode(), engine::DirectorWrapMode::None) << cutscene->gameObject().Path();
    }
  }
  EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "Exception"));
}

// The control interrupts before the chase ends, and both before the lives decision:
// a place the abduction makes current must not be the one interrupted.
TEST_F(CatchContent, TheCatchEndReachesTheControlThenTheChaseThenTheLivesDecision) {
  StartRun("Canvas/Play/Hard");  // one life: the decision is the game over
  std::vector<std::string> order;
  auto& chase = SceneService<Chase>();
  auto& variants = SceneService<EndGameVariants>();
  SceneService<ContinuousControl>().OnContiniousEnd.Subscribe(
      [&] { order.push_back(engine::Format("control: chase {0}, over {1}", chase.IsChase(), variants.GameEnded)); });
  chase.OnChaseEnded.Subscribe([&] { order.push_back(engine::Format("chase: over {0}", variants.GameEnded)); });
  variants.OnGameEnd().Subscribe([&] { order.push_back("game over"); });
  auto& machine = SceneService<AntagonistStateMachine>();
  machine.MoveToState(EnemyState::Chase);
  machine.MoveToState(EnemyState::CatchPlayer);
  ASSERT_TRUE(engine_->RunUntil([&] { return order.size() >= 3; }, 300));
  EXPECT_EQ(order, (std::vector<std::string>{"control: chase True, over False", "chase: over False", "game over"}));
}

TEST_F(CatchContent, AFarmCatchWithLivesLeftPlaysAPoseThenLoadsTheAbductionScene) {
  StartRun();
  auto& abduction = SceneService<PlayerAbduction>();
  int events = 0;
  abduction.OnAbductedInCurrentScene().Subscribe([&](AbductionType) { ++events; });
  abduction.OnAbduct().Subscribe([&](AbductionType) { ++events; });
  abduction.OnAbductAnimationEnd().Subscribe([&] { ++events; });
  SceneService<AntagonistStateMachine>().MoveToState(EnemyState::CatchPlayer);
  // The camera already sits at the player's camera point: one pose of the three
  // plays at once.
  ASSERT_EQ(PlayingPoses().size(), 1u);
  const CatchPose pose = PlayingPoses()[0];
  EXPECT_TRUE(pose == CatchPose::Catch || pose == CatchPose::Chock || pose == CatchPose::Hit) << engine::EnumName(pose);
  ASSERT_TRUE(RunUntilScene("Scenes/Abduction", 300));
  EXPECT_EQ(events, 0);  // no place here: none of the abduction's events
  EXPECT_EQ(Project().Resolve<GameState>().Lifes(), 2);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The lair's places: seen, chased and caught there with lives left, the player is
// abducted to one of them, the save coming first; the cage, entered by the abduction, stays the
// current modal interaction; the last life ends in the game-over view.
TEST_F(CatchContent, LairCatchesAbductToItsPlacesUntilTheLastLife) {
  StartRun();
  Project().Resolve<SceneTransfer>().Load("Scenes/Lair");
  ASSERT_TRUE(RunUntilScene("Scenes/Lair"));
  engine_->RunFrames(240);  // the lair's own start
  auto& abduction = SceneService<PlayerAbduction>();
  auto& control = SceneService<ContinuousControl>();
  auto& machine = SceneService<AntagonistStateMachine>();
  GameState& record = Project().Resolve<GameState>();
  std::vector<AbductionType> places;
  bool ended = false;
  std::string savedAtStart;
  abduction.OnAbduct().Subscribe([&](AbductionType type) {
    places.push_back(type);
    savedAtStart = SavedRunRecord();
  });
  abduction.OnAbductAnimationEnd().Subscribe([&] { ended = true; });
  bool bySenses = true;
  while (record.Lifes() > 1) {
    const int lifes = record.Lifes();
    ended = false;
    if (bySenses) {
      // The first catch by the real senses: the player stands in the antagonist's view.
      bySenses = false;
      // In the second zone first, so that the abduction has a zone to leave.
      SceneService<Player>().SetPosition({-14, 0, -4});
      ASSERT_TRUE(engine_->RunUntil(
          [&] { return SceneService<GetInterest>().CurrentPoints() == ZonePoints("Patrol/SouthZone"); }, 60));
      SceneService<Antagonist>().SetPositionAndRotation({0, 0, 8}, engine::math::LookRotation({0, 0, -1}));
      // Within the delay-see distance: seen at once, before the patrol turns it away.
      SceneService<Player>().SetPosition({0, 0, 4});
      ASSERT_TRUE(engine_->RunUntil([&] { return machine.CurrentState() == EnemyState::Chase; }, 300));
      ASSERT_TRUE(engine_->RunUntil([&] { return machine.CurrentState() == EnemyState::CatchPlayer; }, 600));
    } else {
      machine.MoveToState(EnemyState::CatchPlayer);
    }
    ASSERT_TRUE(engine_->RunUntil([&] { return ended; }, 600)) << "catch with " << lifes << " lives";
    EXPECT_EQ(record.Lifes(), lifes - 1);
    EXPECT_NE(savedAtStart.find(R"("IsAbducted":true)"), std::string::npos) << savedAtStart;
    EXPECT_NE(savedAtStart.find(engine::Format("\"AbductionType\":{0}", static_cast<int>(places.back()))),
              std::string::npos)
        << savedAtStart;
    EXPECT_EQ(machine.CurrentState(), EnemyState::LookAround);
    EXPECT_FALSE(SceneService<HidePlayer>().IsHid());
    EXPECT_EQ(SceneService<GetInterest>().CurrentPoints(), ZonePoints("Patrol/Zone")) << "the first patrol zone";
    if (places.back() == AbductionType::Cage) {
      EXPECT_NE(dynamic_cast<CageAbduction*>(control.CurrentContinuous()), nullptr);
    }
  }
  // Two lives were taken by the two abductions, the last by the game over.
  EXPECT_EQ(places.size(), 2u) << record.Lifes();
  machine.MoveToState(EnemyState::CatchPlayer);
  ASSERT_TRUE(engine_->RunUntil([&] { return SceneService<EndGameVariants>().GameEnded; }, 600));
  EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "Exception"));
}

}  // namespace
}  // namespace game
