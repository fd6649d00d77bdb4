/*
 * Checks what DefaultCutScene adds to a play: where its first and last cameras are attached, when
 * the player's mock-up shows, and the return animation played as its extension. Build() sets up
 * the rig, the mock-up and the cut-scene, and State() turns cameras, mock-up and brain into one
 * line of text. Handlers on the director and the return probe log that line at the moment they
 * run, which pins down the order of the changes as well as their result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/runtime/engine.h"
#include "game/base/settings/other_game_settings.h"
#include "game/player/continuous/hide_player.h"
#include "game/player/cutscenes/default_cut_scene.h"
#include "game/player/player_mockup.h"
#include "tests/game/player/cutscenes/cutscene_fixture.h"
#include "tests/support/game/catch_doubles.h"

namespace game::player_test {
namespace {

using Hooks = std::vector<std::string>;

// The return animation: logs its play and stop, and lasts one frame.
class ReturnProbe : public BaseAnimation {
public:
  // Called when the animation starts, so the log keeps the state of that moment. Left empty, the
  // entry has no state part.
  std::function<std::string()> describe;

protected:
  // The entry is written before the wait, so it appears in the frame the return starts and the
  // play ends one frame later.
  engine::Task<> OnPlay() override {
    g_hooks.push_back("return plays" + (describe ? ": " + describe() : std::string()));
    co_await engine::NextFrame();
  }
  void OnSkip() override {}
  void OnStop() override { g_hooks.push_back("return stopped"); }
};

class DefaultCutSceneTest : public CutsceneFixture {
protected:
  // The rig, a mock-up, a return animation, and a cut-scene whose first and last
  // cameras are its children.
  DefaultCutScene& Build(bool withPlayer = true) {
    // Comes first because MakeCutscene() below uses the brain and the camera motion that the rig
    // brings.
    pr_ = &MakeCameraRig();
    mockupObject_ = &engine_->GetWorld().CreateGameObject("Mockup");
    // Starts hidden, so "shown" in State() can only be the cut-scene's doing.
    mockupObject_->SetActive(false);
    hide_ = std::make_unique<HidePlayer>(abduction_, std::vector<IShelter*>{});
    mockup_ = std::make_unique<PlayerMockup>(*pr_->player, *hide_, otherSettings_, mockupObject_->transform());
    start_ = &engine_->GetWorld().CreateGameObject("Start").transform();
    // A pose away from both the origin and the cut-scene's own place at (10, 0, 0), so a camera
    // that copied it is easy to recognise.
    start_->SetPositionAndRotation({5, 2, 1}, engine::math::Euler(0, 90, 0));
    DefaultCutScene& cutscene = MakeCutscene<DefaultCutScene>(brain_);
    cutscene.transform().SetPosition({10, 0, 0});
    // Both cameras start as children of the cut-scene, which State() calls "home" and to which
    // they must return.
    first_ = &engine_->GetWorld().CreateGameObject("First", nullptr, &cutscene.transform()).transform();
    last_ = &engine_->GetWorld().CreateGameObject("Last", nullptr, &cutscene.transform()).transform();
    return_ = &engine_->GetWorld().CreateGameObject("Return").AddComponent<ReturnProbe>();
    SetField(cutscene, "_firstCamera", engine::Ref<engine::Transform>(first_));
    SetField(cutscene, "_lastCamera", engine::Ref<engine::Transform>(last_));
    SetField(cutscene, "_startPosition", engine::Ref<engine::Transform>(start_));
    SetField(cutscene, "_return", engine::Ref<BaseAnimation>(return_));
    SetField(cutscene, "_returnAnimation", true);
    SetField(cutscene, "_moveToPlayer", true);
    SetField(cutscene, "_enablePlayerMockup", true);
    // Without a player the three-argument Construct() still runs, but with nulls, so the cut-scene
    // has no player, mock-up or camera motion to work with.
    if (withPlayer)
      cutscene.Construct(pr_->player.get(), mockup_.get(), pr_->cameraMotion.get());
    else
      cutscene.Construct(nullptr, nullptr, nullptr);
    return cutscene;
  }

  // Where the cameras and the mock-up stand, and the brain.
  std::string State(const DefaultCutScene& cutscene) const {
    // Names a camera's place by its parent, not by its position. The camera point is tested before
    // the look target, so if both are the same transform the answer is "camera point".
    auto place = [&](engine::Transform* t) -> std::string {
      engine::Transform* parent = t->Parent();
      if (parent == &cutscene.transform()) return "home";
      if (parent == pr_->cameraPoint) return "camera point";
      if (parent == pr_->cameraMotion->CameraTarget()) return "look target";
      return parent ? parent->gameObject().Name() : "root";
    };
    return "first " + place(first_) + ", last " + place(last_) + ", mockup " +
           (mockupObject_->ActiveSelf() ? "shown" : "hidden") + ", brain " + (brain_->Enabled() ? "on" : "off");
  }

  testing_support::PlayerRig* pr_ = nullptr;
  testing_support::FakeAbduction abduction_;
  OtherGameSettings otherSettings_;
  std::unique_ptr<HidePlayer> hide_;
  // Built from *hide_ and declared after it, so it is destroyed first.
  std::unique_ptr<PlayerMockup> mockup_;
  engine::GameObject* mockupObject_ = nullptr;
  engine::Transform* start_ = nullptr;
  engine::Transform* first_ = nullptr;
  engine::Transform* last_ = nullptr;
  ReturnProbe* return_ = nullptr;
};

TEST_F(DefaultCutSceneTest, OnePlayPlacesTheCamerasAndMockupThenPutsThemBackAndPlaysTheReturn) {
  DefaultCutScene& cutscene = Build();
  // A narrow angle that the settings' value lies above, so the lens tween shows as growth past 40.
  pr_->camera->SetFieldOfView(40);
  cutscene.OnStart.Subscribe([] { g_hooks.push_back("OnStart"); });
  cutscene.OnEnd.Subscribe([] { g_hooks.push_back("OnEnd"); });
  // Logs the state as the director starts. Cameras, mock-up and brain are all in place by then, so
  // the timeline never plays a frame with the old arrangement.
  director_->played.Subscribe([&](engine::PlayableDirector& d) {
    g_hooks.push_back("played at " + std::to_string(d.Time()) + ": " + State(cutscene));
  });
  // By the time this handler runs the lens and all the places are already restored, which is why
  // the expected text has no half-finished state.
  director_->stopped.Subscribe([&](engine::PlayableDirector&) {
    g_hooks.push_back(std::string("stopped: far plane ") +
                      (pr_->camera->FarClipPlane() == settings().ClippingPlanesFar() ? "set" : "not set") + ", " +
                      State(cutscene));
  });
  return_->describe = [&] { return State(cutscene); };
  pr_->camera->SetFarClipPlane(10);
  engine::Task<> play = cutscene.Play();
  // "return stopped" comes before the timeline: a new play first stops any return that may still
  // run from an earlier one.
  EXPECT_EQ(TakeHooks(), (Hooks{"OnStart", "return stopped",
                                "played at 0.000000: first camera point, last camera point, mockup shown, brain on"}));
  // A local position of zero means the camera sits exactly on the camera point and was not just
  // given it as a parent.
  EXPECT_EQ(first_->LocalPosition(), engine::Vector3(0, 0, 0));
  ASSERT_TRUE(engine_->RunUntil([&] { return !director_->IsPlaying(); }, 120));
  EXPECT_EQ(TakeHooks(), (Hooks{"stopped: far plane set, first home, last home, mockup hidden, brain off"}));
  EXPECT_EQ(first_->Position(), pr_->cameraPoint->Position()) << "back home keeping the world pose";
  Frames(1);
  EXPECT_EQ(TakeHooks(), (Hooks{"return plays: first home, last home, mockup hidden, brain off"}));
  EXPECT_GT(pr_->camera->FieldOfView(), 40) << "the lens tween runs";
  // The return probe waits one frame, and OnEnd follows it.
  Frames(1);
  EXPECT_EQ(TakeHooks(), (Hooks{"OnEnd"}));
  EXPECT_TRUE(play.IsCompletedSuccessfully());
}

TEST_F(DefaultCutSceneTest, AStopPutsEverythingBackAtOnceWithoutTheReturn) {
  DefaultCutScene& cutscene = Build();
  bool ended = false;
  cutscene.OnEnd.Subscribe([&] { ended = true; });
  engine::Task<> play = cutscene.Play();
  Frames(10);
  TakeHooks();
  // No frame passes between this call and the check of the state, so all of it has to be undone
  // inside Stop().
  cutscene.Stop();
  EXPECT_EQ(State(cutscene), "first home, last home, mockup hidden, brain off");
  // Gives the play time to complete, and a return time to start if one were wrongly due. The log
  // also stays free of "return stopped".
  Frames(3);
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_TRUE(ended);
  EXPECT_TRUE(TakeHooks().empty()) << "no return";
}

// For the first camera, Target copies the start pose and leaves it a child of the cut-scene. For
// the last one, Target attaches it to what the rig turns, but only when moving to the player is
// on.
TEST_F(DefaultCutSceneTest, WhereTheCamerasGoByTheirMoveFromFlags) {
  struct Case {
    const char* name;
    DefaultCutScene::MoveFrom first, last;
    bool moveToPlayer;
    const char* state;
  };
  for (const Case& c : {
           Case{"first from the start pose, last on the look target", DefaultCutScene::MoveFrom::Target,
                DefaultCutScene::MoveFrom::Target, true, "first home, last look target"},
           Case{"last stays without move to player", DefaultCutScene::MoveFrom::Player,
                DefaultCutScene::MoveFrom::Player, false, "first camera point, last home"},
       }) {
    SCOPED_TRACE(c.name);
    DefaultCutScene& cutscene = Build();
    SetField(cutscene, "_moveFrom", c.first);
    SetField(cutscene, "_lastFrom", c.last);
    SetField(cutscene, "_moveToPlayer", c.moveToPlayer);
    // The rig turns something other than the camera point.
    engine::GameObject& lookTarget = engine_->GetWorld().CreateGameObject("LookTarget");
    // Separates the look target from the camera point; State() could not tell them apart
    // otherwise.
    pr_->pivot->SetTarget(&lookTarget.transform());
    EXPECT_TRUE(cutscene.DrawStartCameraPosition());
    // The last camera's answer follows the move flag alone: true in the first case, false in the
    // second, whatever its MoveFrom says.
    EXPECT_EQ(cutscene.DrawLastCameraTransform(), c.moveToPlayer);
    engine::Task<> play = cutscene.Play();
    EXPECT_EQ(State(cutscene), std::string(c.state) + ", mockup shown, brain on");
    if (c.first == DefaultCutScene::MoveFrom::Target) {
      // A copy of the pose: the camera does not follow the start point.
      EXPECT_EQ(first_->Position(), start_->Position());
      // The start point moves from (5, 2, 1) to the origin while the camera has to stay behind.
      start_->SetPosition({0, 0, 0});
      EXPECT_NE(first_->Position(), start_->Position());
    }
    cutscene.Stop();
    Frames(2);
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    // Build() makes all of these again for the next case, so the old ones are removed by hand, the
    // rig last.
    engine::Destroy(cutscene.gameObject());
    engine::Destroy(*mockupObject_);
    engine::Destroy(start_->gameObject());
    engine::Destroy(return_->gameObject());
    engine::Destroy(lookTarget);
    DropRig();
  }
}

// The brain belongs to the base play and needs no player, so it still goes on and off while the
// rest stays as built.
TEST_F(DefaultCutSceneTest, WithoutAPlayerNoCameraMovesAndNoMockupShowsButTheBrainSwitches) {
  DefaultCutScene& cutscene = Build(false);
  engine::Task<> play = cutscene.Play();
  EXPECT_EQ(State(cutscene), "first home, last home, mockup hidden, brain on");
  ASSERT_TRUE(engine_->RunUntil([&] { return play.IsCompleted(); }, 120));
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_EQ(State(cutscene), "first home, last home, mockup hidden, brain off");
}

TEST_F(DefaultCutSceneTest, MissingCamerasAndNoReturnAreSkipped) {
  DefaultCutScene& cutscene = Build();
  // Cleared after Build(), so all the flags still ask for cameras and a return that are no longer
  // there.
  SetField(cutscene, "_firstCamera", engine::Ref<engine::Transform>());
  SetField(cutscene, "_lastCamera", engine::Ref<engine::Transform>());
  SetField(cutscene, "_return", engine::Ref<BaseAnimation>());
  engine::Task<> play = cutscene.Play();
  // The mock-up does not depend on the cameras: it still shows for the play and hides after it.
  EXPECT_TRUE(mockupObject_->ActiveSelf());
  ASSERT_TRUE(engine_->RunUntil([&] { return play.IsCompleted(); }, 120));
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_FALSE(mockupObject_->ActiveSelf());
  // The return probe is the only source of log entries here, so an empty log means it was neither
  // played nor stopped.
  EXPECT_TRUE(TakeHooks().empty());
}

}  // namespace
}  // namespace game::player_test
