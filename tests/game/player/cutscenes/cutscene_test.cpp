/*
 * Runs a cut-scene through ProbeCutscene and checks the order of its hooks, the camera brain's
 * switch and the return of the lens. Most tests start Play(), step the engine by frames and
 * compare the hook log, which TakeHooks() empties so that each check sees only what is new. A full
 * play stops an old extension, switches the brain on, runs the one-second timeline, switches the
 * brain off, then runs the end hook and the extension before OnEnd. The rig has to be made before
 * the cut-scene, which takes its camera motion and settings from it.
 */
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "tests/game/player/cutscenes/cutscene_fixture.h"

namespace game::player_test {
namespace {

using Hooks = std::vector<std::string>;

class CutsceneTest : public CutsceneFixture {};

// The brain hooks run before the switch they announce: the activation hook still sees the brain
// off and the deactivation hook still sees it on.
TEST_F(CutsceneTest, OnePlaySwitchesTheBrainAroundTheTimelineThenRunsItsEndAndExtension) {
  MakeCameraRig();
  auto& cutscene = MakeCutscene<ProbeCutscene>(brain_);
  cutscene.brain = brain_;
  cutscene.OnStart.Subscribe([] { g_hooks.push_back("OnStart"); });
  cutscene.OnEnd.Subscribe([] { g_hooks.push_back("OnEnd"); });
  // Starts from the middle so that a time of 0 after Play() proves the rewind.
  director_->SetTime(0.5);
  // Everything up to the timeline's start happens inside this call, so the checks that follow need
  // no frame.
  engine::Task<> play = cutscene.Play();
  EXPECT_EQ(director_->Time(), 0) << "the timeline starts over";
  EXPECT_TRUE(director_->IsPlaying());
  EXPECT_EQ(TakeHooks(), (Hooks{"OnStart", "OnExtentionStoped", "OnBrainActivated (brain off)"}));
  EXPECT_TRUE(brain_->Enabled());

  // Puts the director's stop into the log, which shows that the brain is switched back with the
  // stop and not a frame later.
  director_->stopped.Subscribe([this](engine::PlayableDirector&) { g_hooks.push_back("stopped"); });
  // 120 frames are two seconds at 1/60 s, twice the timeline, so a timeline that never ends fails
  // here instead of hanging.
  ASSERT_TRUE(engine_->RunUntil([&] { return !director_->IsPlaying(); }, 120));
  EXPECT_EQ(TakeHooks(), (Hooks{"OnBrainDeactivated (brain on)", "stopped"}));
  EXPECT_FALSE(brain_->Enabled());
  // The play itself goes on one frame after the timeline stops, and only then come the end hook
  // and the extension.
  Frames(1);
  EXPECT_EQ(TakeHooks(), (Hooks{"OnCutSceneEnd (brain off)", "ExtentionAnimation"}));
  EXPECT_FALSE(play.IsCompleted());
  // Finishing the extension resumes the play within this call, so OnEnd is logged without another
  // frame.
  cutscene.FinishExtension();
  EXPECT_EQ(TakeHooks(), (Hooks{"OnEnd"}));
  EXPECT_TRUE(play.IsCompletedSuccessfully());
}

TEST_F(CutsceneTest, ASkipWhileTheTimelinePlaysLandsOneFrameBeforeItsEndAndEndsNormally) {
  MakeCameraRig();
  // Early, and already past the landing point (it steps back that little).
  for (bool late : {false, true}) {
    SCOPED_TRACE(late ? "late" : "early");
    auto& cutscene = MakeCutscene<ProbeCutscene>(brain_);
    bool ended = false;
    cutscene.OnEnd.Subscribe([&] { ended = true; });
    engine::Task<> play = cutscene.Play();
    Frames(5);
    if (late) director_->SetTime(0.99);
    // Drops the hooks of the start, leaving only what the skip leads to.
    TakeHooks();
    cutscene.Skip();
    EXPECT_DOUBLE_EQ(director_->Time(), 1 - TimelineAnimation::kSkipBeforeEnd);
    // Two frames of 1/60 s reach the end; the next frame's check ends the timeline.
    Frames(2);
    EXPECT_FALSE(director_->IsPlaying());
    EXPECT_EQ(TakeHooks(), (Hooks{"OnBrainDeactivated"}));
    Frames(1);
    EXPECT_EQ(TakeHooks(), (Hooks{"OnCutSceneEnd", "ExtentionAnimation"}));
    // During the extension a skip or a stop does nothing.
    cutscene.Skip();
    cutscene.Stop();
    EXPECT_FALSE(play.IsCompleted());
    EXPECT_TRUE(TakeHooks().empty());
    cutscene.FinishExtension();
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_TRUE(ended);
    engine::Destroy(cutscene.gameObject());
    Frames(1);
  }
}

TEST_F(CutsceneTest, AStopEndsThePlayAtOnceWithTheBrainOffAndTheLensBackButNoEndOrExtension) {
  testing_support::PlayerRig& rig = MakeCameraRig();
  auto& cutscene = MakeCutscene<ProbeCutscene>(brain_);
  cutscene.brain = brain_;
  bool ended = false;
  cutscene.OnEnd.Subscribe([&] { ended = true; });
  engine::Task<> play = cutscene.Play();
  Frames(10);
  // A value unlike the settings, so the restored far plane can be told from one that was never
  // touched.
  rig.camera->SetFarClipPlane(1000);
  TakeHooks();
  cutscene.Stop();
  EXPECT_FALSE(brain_->Enabled());
  EXPECT_EQ(rig.camera->FarClipPlane(), settings().ClippingPlanesFar()) << "the lens is restored inside the call";
  EXPECT_EQ(TakeHooks(), (Hooks{"OnBrainDeactivated (brain on)"}));
  Frames(1);
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  // OnEnd still fires after a stop. Code that waits for it cannot take it as a sign that the
  // timeline ran to its end.
  EXPECT_TRUE(ended);
  EXPECT_TRUE(TakeHooks().empty()) << "no OnCutSceneEnd, no extension";
  cutscene.Stop();  // nothing plays: nothing happens
  EXPECT_TRUE(TakeHooks().empty());
}

// Two plays share one director here. The first gives way and finishes a frame later, raising OnEnd
// but no end hook, so OnEnd fires twice in all.
TEST_F(CutsceneTest, ASecondPlayRestartsTheTimelineAndTheFirstPlayEndsWithoutItsEnd) {
  MakeCameraRig();
  auto& cutscene = MakeCutscene<ProbeCutscene>(brain_);
  int ends = 0;
  cutscene.OnEnd.Subscribe([&] { ++ends; });
  engine::Task<> first = cutscene.Play();
  Frames(30);
  TakeHooks();
  engine::Task<> second = cutscene.Play();
  // No deactivation appears between the plays: the brain is handed over switched on.
  EXPECT_EQ(TakeHooks(), (Hooks{"OnExtentionStoped", "OnBrainActivated"}));
  EXPECT_EQ(director_->Time(), 0);
  Frames(1);
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(TakeHooks().empty()) << "the first play ran no OnCutSceneEnd";
  // The probe creates its extension only when the extension starts, so a non-null pointer means
  // the second timeline is over.
  ASSERT_TRUE(engine_->RunUntil([&] { return cutscene.extension != nullptr; }, 120));
  EXPECT_EQ(TakeHooks(), (Hooks{"OnBrainDeactivated", "OnCutSceneEnd", "ExtentionAnimation"}));
  cutscene.FinishExtension();
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_EQ(ends, 2);
}

TEST_F(CutsceneTest, TheFieldOfViewTweensBackInScaledTimeAndTheClipPlanesAreSetAtOnce) {
  testing_support::PlayerRig& rig = MakeCameraRig();
  auto& cutscene = MakeCutscene<ProbeCutscene>(brain_);
  const float fow = settings().Fow();
  // The frame counts below rest on this: half a second is 30 frames at 1/60 s.
  ASSERT_EQ(settings().ChangeDuration(), 0.5f);
  engine::Task<> play = cutscene.Play();
  Frames(5);
  rig.camera->SetFieldOfView(30);
  rig.camera->SetNearClipPlane(0.5f);
  rig.camera->SetFarClipPlane(50);
  cutscene.Stop();
  EXPECT_EQ(rig.camera->NearClipPlane(), settings().ClippingPlanesNear());
  EXPECT_EQ(rig.camera->FarClipPlane(), settings().ClippingPlanesFar());
  EXPECT_EQ(rig.camera->FieldOfView(), 30) << "the tween starts with the next tween step";
  Frames(15);  // a quarter of a second
  float quarter = rig.camera->FieldOfView();
  EXPECT_GT(quarter, 30);
  EXPECT_LT(quarter, fow);
  // With the time scale at 0, 60 frames would be twice the whole tween if it ran in unscaled time.
  engine_->SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(rig.camera->FieldOfView(), quarter) << "a pause holds the tween";
  engine_->SetTimeScale(1);
  // 15 + 14 = 29 frames are just short of the tween's 30; two more make 31 and reach the target
  // exactly.
  Frames(14);
  EXPECT_LT(rig.camera->FieldOfView(), fow);
  Frames(2);
  EXPECT_EQ(rig.camera->FieldOfView(), fow);

  // Already there: no tween, the clip planes still set; a later change of the
  // field of view is not undone.
  play = cutscene.Play();
  Frames(5);
  rig.camera->SetFarClipPlane(50);
  cutscene.Stop();
  EXPECT_EQ(rig.camera->FarClipPlane(), settings().ClippingPlanesFar());
  rig.camera->SetFieldOfView(45);
  // 40 frames outlast the tween's 30, so a tween started by the stop would have overwritten 45.
  Frames(40);
  EXPECT_EQ(rig.camera->FieldOfView(), 45);
}

TEST_F(CutsceneTest, ANewPlayKillsTheRunningLensTween) {
  testing_support::PlayerRig& rig = MakeCameraRig();
  auto& cutscene = MakeCutscene<ProbeCutscene>(brain_);
  engine::Task<> play = cutscene.Play();
  Frames(5);
  rig.camera->SetFieldOfView(30);
  cutscene.Stop();
  Frames(10);
  float reached = rig.camera->FieldOfView();
  play = cutscene.Play();
  // The killed tween had about 20 of its 30 frames left, so 40 would have finished it. They also
  // stay below the timeline's 60, so the new play does not yet start a tween of its own.
  Frames(40);
  EXPECT_EQ(rig.camera->FieldOfView(), reached);
}

TEST_F(CutsceneTest, WithoutABrainOnlyTheTimelinePlaysAndWithoutARigTheLensIsLeftAlone) {
  struct Case {
    const char* name;
    bool rig, brain, useBrain;
    Hooks hooks;
  };
  const Hooks timelineOnly{"OnExtentionStoped", "OnCutSceneEnd", "ExtentionAnimation"};
  for (const Case& c : {Case{"no rig, no brain", false, false, true, timelineOnly},
                        Case{"no brain", true, false, true, timelineOnly},
                        Case{"brain not used", true, true, false, timelineOnly},
                        Case{"no rig", false, true, true,
                             {"OnExtentionStoped", "OnBrainActivated", "OnBrainDeactivated", "OnCutSceneEnd",
                              "ExtentionAnimation"}}}) {
    SCOPED_TRACE(c.name);
    engine::CameraBrain* brain = nullptr;
    engine::Camera* camera = nullptr;
    if (c.rig) {
      camera = MakeCameraRig().camera;
      brain = brain_;
    } else {
      brain = &engine_->GetWorld().CreateGameObject("Brain").AddComponent<engine::CameraBrain>();
      brain->SetEnabled(false);
    }
    auto& cutscene = MakeCutscene<ProbeCutscene>(c.brain ? brain : nullptr);
    SetField(cutscene, "_useCameraBrain", c.useBrain);
    EXPECT_EQ(cutscene.UseCameraBrain(), c.useBrain);
    if (camera) camera->SetFarClipPlane(50);
    engine::Task<> play = cutscene.Play();
    // The brain is watched even when the cut-scene was not given it or is told not to use it; then
    // it has to stay off.
    EXPECT_EQ(brain->Enabled(), c.brain && c.useBrain);
    ASSERT_TRUE(engine_->RunUntil([&] { return cutscene.extension != nullptr; }, 120));
    cutscene.FinishExtension();
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_FALSE(brain->Enabled());
    EXPECT_EQ(TakeHooks(), c.hooks);
    if (camera) {
      // The lens follows the use flag and not the brain: without a brain but with the flag set the
      // far plane is still restored, and with the flag off it stays at 50.
      EXPECT_EQ(camera->FarClipPlane(), c.useBrain ? settings().ClippingPlanesFar() : 50);
    }
    engine::Destroy(cutscene.gameObject());
    // The rig's brain goes with the rig, while the separate one has its own object to destroy.
    if (c.rig)
      DropRig();
    else
      engine::Destroy(brain->gameObject());
    Frames(1);
  }
}

TEST_F(CutsceneTest, WithoutADirectorAPlayLogsAndEnds) {
  MakeCameraRig();
  auto& cutscene = MakeCutscene<ProbeCutscene>(brain_);
  // Clears the director after the cut-scene was set up. Play() then has to complete inside the
  // call, and the later Skip() and Stop() have to cope with the empty reference.
  SetField(cutscene, "_playableDirector", engine::Ref<engine::PlayableDirector>());
  engine::Task<> play = cutscene.Play();
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Cutscene has no timeline director to play"));
  EXPECT_FALSE(brain_->Enabled());
  cutscene.Skip();
  cutscene.Stop();
}

}  // namespace
}  // namespace game::player_test
