// The catch sequence on the farm's content, played by a catch of the test's own
// (the scene's is disposed) over its own hiding record: the form table, the pose
// choice, a second catch, a pose without a cut-scene; the stoppable players on a
// catch and on travel.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/async/task_completion_source.h"
#include "engine/core/random.h"
#include "engine/timeline/playable_director.h"
#include "game/antagonist/catch_cutscene_manager.h"
#include "game/antagonist/catch_player.h"
#include "game/antagonist/hiding/shelter.h"
#include "game/composition/scenes/animations_ender.h"
#include "game/composition/scenes/travel.h"
#include "game/player/player_bindings.h"
#include "tests/support/game/catch_doubles.h"
#include "tests/support/game/fake_continuous.h"
#include "tests/support/game/farm_antagonist.h"
#include "tests/support/game/test_doubles.h"

namespace game {
namespace {

using CatchPose = AgentAnimator::CatchPose;
namespace math = engine::math;

// A shelter whose part of the catch lasts until the test ends it.
class HeldShelter : public player_test::FakeShelter {
public:
  engine::Vector3 Position() const override { return {2, 0, 4}; }
  engine::Quaternion Rotation() const override { return math::Euler({0, 90, 0}); }
  engine::Task<> PlayCatchAnimation(IBarrelCatch& manager, engine::CancellationToken token) override {
    ++plays;
    played = &manager;
    this->token = token;
    auto run = part;
    co_await run->GetTask();
  }
  int plays = 0;
  IBarrelCatch* played = nullptr;
  engine::CancellationToken token;
  std::shared_ptr<engine::TaskCompletionSource<>> part = std::make_shared<engine::TaskCompletionSource<>>();
};

class CatchSequence : public FarmAntagonist {
protected:
  void SetUp() override {
    FarmAntagonist::SetUp();
    if (HasFatalFailure()) return;
    SceneService<CatchPlayer>().Dispose();  // only the test's catch hears the state machine
    hide_ = std::make_unique<HidePlayer>(abduction_, std::vector<IShelter*>{&shelter_});
    const auto& scene = SceneService<CatchCutsceneManager>();
    MakeCatch(scene.LookAt(), scene.Cutscenes());
  }
  void TearDown() override {
    if (catch_) catch_->Dispose();
    if (hide_) hide_->Dispose();
    FarmAntagonist::TearDown();
  }
  void MakeCatch(LookAtCutscene* lookAt, const CatchCutscenes& cutscenes) {
    if (catch_) catch_->Dispose();
    catch_.reset();
    manager_ = std::make_unique<CatchCutsceneManager>(SceneService<AntagonistBindings>(), SceneService<AgentAnimator>(),
                                                      PlayerService(), SceneService<AgentGrab>(), lookAt, cutscenes);
    catch_ = std::make_unique<CatchPlayer>(Body(), Machine(), PlayerService(), SceneService<CameraMotion>(),
                                           SceneService<Interactor>(), SceneService<VisualSettings>(),
                                           SceneService<OtherGameSettings>(), *manager_, *hide_);
    catch_->OnCatch().Subscribe([this] { log_events.Add("catch"); });
    catch_->OnCatchAnimationEnd().Subscribe([this] { log_events.Add("end"); });
  }
  // The poses whose cut-scenes play now.
  std::vector<CatchPose> Playing() {
    std::vector<CatchPose> playing;
    for (const auto& [pose, cutscene] : manager_->Cutscenes())
      if (cutscene->Director()->IsPlaying()) playing.push_back(pose);
    return playing;
  }
  engine::Camera& Camera() { return SceneService<CameraMotion>().Camera(); }
  // How far the antagonist's view is from facing the player, in degrees.
  float AngleToPlayer() {
    const engine::Quaternion facing = CatchPlayer::GetRotation(Body().Position(), PlayerService().Position());
    return math::Angle(math::Forward(Body().Rotation()), math::Forward(facing));
  }

  testing_support::FakeAbduction abduction_;
  HeldShelter shelter_;
  std::unique_ptr<HidePlayer> hide_;
  std::unique_ptr<CatchCutsceneManager> manager_;
  std::unique_ptr<CatchPlayer> catch_;
  testing_support::EventLog log_events;
};

TEST_F(CatchSequence, TheFormIsChosenByTheLinkTheHidingAndTheCamerasPlace) {
  PlaceAntagonist({0, 0, 8}, {1, 0, 0});  // looking away from the player
  PlacePlayer({0, 0, 0});
  struct Row {
    const char* name;
    bool hidden;
    bool cameraAway;
  };
  for (Row row : {Row{"pose, the camera at its point", false, false}, Row{"pose, the camera away", false, true},
                  Row{"hidden", true, false}}) {
    SCOPED_TRACE(row.name);
    PlaceAntagonist({0, 0, 8}, {1, 0, 0});
    if (row.hidden) shelter_.enter.Raise();
    if (row.cameraAway) Camera().transform().SetLocalPosition({0, 0.3f, 0});
    const float turnBefore = AngleToPlayer();
    Machine().MoveToState(EnemyState::CatchPlayer);
    EXPECT_EQ(log_events.Take(), "catch");
    EXPECT_FALSE(SceneService<Interactor>().IsActive());
    if (row.hidden) {
      EXPECT_EQ(shelter_.plays, 1);
      EXPECT_EQ(shelter_.played, manager_.get());
      EXPECT_TRUE(Playing().empty());
      engine_->RunFrames(33);  // past _setPositionDuration: on the catch start point
      EXPECT_LT(math::Distance(Body().Position(), shelter_.Position()), 0.01f);
      EXPECT_LT(math::Angle(math::Forward(Body().Rotation()), math::Forward(shelter_.Rotation())), 1.0f);
      EXPECT_EQ(log_events.Take(), "");  // the shelter's part still runs
      shelter_.part->TrySetResult();
      shelter_.exit.Raise();
    } else if (row.cameraAway) {
      // The camera returns over 0.5 s while the antagonist turns over 0.15 s; then the pose.
      EXPECT_TRUE(Playing().empty());
      engine_->RunFrames(12);
      EXPECT_LT(AngleToPlayer(), 1.0f);
      EXPECT_TRUE(Playing().empty());
      ASSERT_TRUE(engine_->RunUntil([&] { return !Playing().empty(); }, 30));
      EXPECT_LT(math::Distance(Camera().transform().LocalPosition(), math::kZero), 1e-4f);
    } else {
      // Nothing to return: the pose plays at once and the antagonist does not turn.
      EXPECT_EQ(Playing().size(), 1u);
      engine_->RunFrames(12);
      EXPECT_NEAR(AngleToPlayer(), turnBefore, 0.5f);
    }
    ASSERT_TRUE(engine_->RunUntil([&] { return log_events.Take() == "end"; }, 180));
    EXPECT_TRUE(SceneService<Interactor>().IsActive());
    EXPECT_TRUE(Playing().empty());
    Machine().MoveToState(EnemyState::LookAround);
  }
}

TEST_F(CatchSequence, ThePoseIsSitWhileCrouchLookingElseASeededOneOfThree) {
  auto& animator = SceneService<AgentAnimator>();
  animator.LookAroundSit = true;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(manager_->ChoosePose(), CatchPose::Sit);
  animator.LookAroundSit = false;
  auto draw = [&] {
    std::vector<CatchPose> poses;
    for (int i = 0; i < 30; ++i) poses.push_back(manager_->ChoosePose());
    return poses;
  };
  engine::Random::Seed(12);
  const std::vector<CatchPose> first = draw();
  engine::Random::Seed(12);
  EXPECT_EQ(draw(), first);
  EXPECT_EQ(std::set<CatchPose>(first.begin(), first.end()),
            (std::set<CatchPose>{CatchPose::Catch, CatchPose::Chock, CatchPose::Hit}));
}

TEST_F(CatchSequence, ASecondCatchCancelsTheFirstsEndStep) {
  PlacePlayer({0, 0, 0});
  Machine().MoveToState(EnemyState::CatchPlayer);
  engine_->RunFrames(60);
  Machine().MoveToState(EnemyState::CatchPlayer);
  EXPECT_EQ(log_events.Take(), "catch, catch");
  // The first cut-scene would end a second from now: the first run ends quietly.
  engine_->RunFrames(80);
  EXPECT_EQ(log_events.Take(), "");
  engine_->RunFrames(60);
  EXPECT_EQ(log_events.Take(), "end");
  engine_->RunFrames(120);
  EXPECT_EQ(log_events.Take(), "");
}

TEST_F(CatchSequence, APoseWithoutACutsceneEndsTheCatchWithoutItsEndStep) {
  MakeCatch(nullptr, {});
  Machine().MoveToState(EnemyState::CatchPlayer);
  engine_->RunFrames(240);
  EXPECT_EQ(log_events.Take(), "catch");
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, " catch cutscene"));
  EXPECT_FALSE(SceneService<Interactor>().IsActive());
  log_->Clear();  // the failure is the one expected
}

TEST_F(CatchSequence, TheScenesStoppablesStopInOrderOnACatchAndAreDisposedOnTravel) {
  // The scene lists the rig, the fall shake and the camera bounce, in that order.
  const std::vector<IStopable*> scene = CurrentScene()->Container()->ResolveAll<IStopable>();
  auto* fallShake = Camera().gameObject().GetComponent<BaseAnimation>();
  ASSERT_NE(fallShake, nullptr);
  EXPECT_EQ(scene, (std::vector<IStopable*>{&SceneService<CameraMotion>(), fallShake,
                                            SceneService<PlayerBindings>().CameraBounce.Get()}));

  testing_support::EventLog calls;
  struct Recording : IStopable {
    Recording(testing_support::EventLog& log, std::string name) : log(log), name(std::move(name)) {}
    void Skip() override { log.Add("skip " + name); }
    void Stop() override { log.Add("stop " + name); }
    void Dispose() override { log.Add("dispose " + name); }
    testing_support::EventLog& log;
    std::string name;
  } a{calls, "A"}, b{calls, "B"}, c{calls, "C"};
  testing_support::FakeCatchPlayer catchPlayer;
  Travel& travel = SceneService<Travel>();
  AnimationsEnder ender({&a, &b, &c}, travel, catchPlayer);
  catchPlayer.RaiseCatch();
  EXPECT_EQ(calls.Take(), "stop A, stop B, stop C");
  ender.Dispose();
  catchPlayer.RaiseCatch();
  EXPECT_EQ(calls.Take(), "");
  AnimationsEnder second({&a, &b, &c}, travel, catchPlayer);
  travel.OnTravel.Raise();
  EXPECT_EQ(calls.Take(), "dispose A, dispose B, dispose C");
  second.Dispose();
}

// The scene's own catch of a player hidden in the farm's barrel: the shelter's
// barrel part plays the barrel cut-scene with the cap in the antagonist's hand,
// and the cap is back when it ends.
using BarrelCatch = FarmAntagonist;

TEST_F(BarrelCatch, AHiddenPlayerIsCaughtInTheBarrelForm) {
  auto* barrel = engine_->GetWorld().FindObject("Hiding/Barrel")->GetComponent<Shelter>();
  ASSERT_NE(barrel, nullptr);
  PlacePlayer({0, 0, -3});
  barrel->Interact(PlayerService());
  ASSERT_TRUE(SceneService<HidePlayer>().IsHid());
  engine_->RunFrames(60);
  auto& manager = SceneService<CatchCutsceneManager>();
  AbductionCutscene* cutscene = manager.Cutscenes().find(CatchPose::Barrel)->second;
  bool ended = false;
  SceneService<CatchPlayer>().OnCatchAnimationEnd().Subscribe([&] { ended = true; });
  Machine().MoveToState(EnemyState::CatchPlayer);
  ASSERT_TRUE(engine_->RunUntil([&] { return cutscene->Director()->IsPlaying(); }, 120));
  EXPECT_NE(SceneService<AgentGrab>().CurrentGrabbing(), nullptr);
  ASSERT_TRUE(engine_->RunUntil([&] { return ended; }, 240));
  EXPECT_EQ(SceneService<AgentGrab>().CurrentGrabbing(), nullptr);
}

}  // namespace
}  // namespace game
