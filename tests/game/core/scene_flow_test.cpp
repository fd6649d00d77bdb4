/*
 * Tests changes of scene, from a request on the scene transfer through its optional animation and
 * callback to the replacement of the old scene. The game ender, the scene exit and a skipped
 * cut-scene are checked by the changes they start on that transfer, while the asynchronous loader
 * is tried on its own. Two records must be kept apart: log lists the events of a change in order,
 * and log_ holds the logger's messages. Scenes load over several frames, so the tests step the
 * engine before they look at the active scene.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"

#include <string>
#include <vector>

#include "engine/async/task_completion_source.h"
#include "engine/scene/world.h"
#include "game/composition/scenes/travel.h"
#include "game/core/end/exit_scene.h"
#include "game/core/end/game_ender.h"
#include "game/core/scenes/isolated_cutscene.h"
#include "game/core/scenes/scene_transfer.h"
#include "tests/support/game/core_fixture.h"
#include "tests/support/game/fake_input.h"
#include "tests/support/game/scene_flow_fixture.h"

namespace game {
namespace {

using core_test::HeldAnimation;
using core_test::SceneFlowTest;
using engine::LogLevel;

TEST_F(SceneFlowTest, TheMenuIsNoGameSceneAndTheCallbackRunsBeforeTheCurrentSceneChanges) {
  EXPECT_EQ(transfer_->CurrentScene(), "Scenes/Menu");
  HeldAnimation animation(log);
  // The callback notes the current scene at the moment it runs, which shows on which side of the
  // change it falls.
  transfer_->Load("Scenes/Game", &animation, [this] { log.push_back("callback in " + transfer_->CurrentScene()); });
  // These three are recorded inside Load itself, before a frame has run.
  EXPECT_EQ(log, (std::vector<std::string>{"loading", "game scene loading", "animation"}));
  Engine().RunFrames(3);
  EXPECT_EQ(ActiveScene(), "Scenes/Menu");  // nothing loads before the animation ends
  // The callback and the change of CurrentScene both follow at once, without a frame. From here
  // until the load is done, CurrentScene names the target while the menu is still active.
  animation.Finish();
  EXPECT_EQ(log.back(), "callback in Scenes/Menu");
  EXPECT_EQ(transfer_->CurrentScene(), "Scenes/Game");
  ASSERT_TRUE(RunUntilLoaded("Scenes/Game"));

  log.clear();
  transfer_->Load(Asset<ScenesData>("ScenesData").Menu());
  ASSERT_TRUE(RunUntilLoaded("Scenes/Menu"));
  // The menu raises no game scene loading entry, unlike the change to Scenes/Game above.
  EXPECT_EQ(log, (std::vector<std::string>{"loading", "loaded Scenes/Menu"}));
}

TEST_F(SceneFlowTest, ASecondLoadIsRefusedBeforeItDoesAnything) {
  HeldAnimation animation(log);
  transfer_->Load("Scenes/Game", &animation);
  // Emptied after the first request, so an event raised by a refused one would stand out.
  log.clear();
  int callbacks = 0;
  // Refused while the first change plays its animation, and while its scene loads.
  transfer_->Load("Scenes/Other", &animation, [&] { ++callbacks; });
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(animation.plays, 1);
  animation.Finish();
  EXPECT_TRUE(transfer_->IsLoading());
  transfer_->Load("Scenes/Other", &animation, [&] { ++callbacks; });
  EXPECT_EQ(log, (std::vector<std::string>{}));
  EXPECT_EQ(transfer_->CurrentScene(), "Scenes/Game");
  // One error per refused request; the first change keeps its target and goes on.
  EXPECT_EQ(log_->Count(LogLevel::Error), 2);
  EXPECT_TRUE(log_->Contains(LogLevel::Error, "The scene is already loading"));

  ASSERT_TRUE(RunUntilLoaded("Scenes/Game"));
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(transfer_->IsLoading());
  transfer_->Load("Scenes/Other");  // free again once the old scene was replaced
  ASSERT_TRUE(RunUntilLoaded("Scenes/Other"));
}

TEST_F(SceneFlowTest, AFailedAnimationEndsTheChangeAndFreesTheTransfer) {
  HeldAnimation animation(log);
  transfer_->Load("Scenes/Game", &animation);
  // The animation's task ends with an exception instead of a result. The transfer logs it and
  // becomes free, and CurrentScene is still the menu because it changes after a successful
  // animation.
  animation.end.TrySetException(std::make_exception_ptr(std::runtime_error("broken cut-scene")));
  EXPECT_FALSE(transfer_->IsLoading());
  EXPECT_EQ(transfer_->CurrentScene(), "Scenes/Menu");
  EXPECT_TRUE(log_->Contains(LogLevel::Error, "broken cut-scene"));
}

TEST_F(SceneFlowTest, AnUnknownSceneIsRefused) {
  transfer_->Load("Scenes/Nowhere");
  // The name is checked before an event is raised, so listeners do not prepare for a change that
  // will not come.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(transfer_->IsLoading());
  EXPECT_TRUE(log_->Contains(LogLevel::Error, "Cannot load the scene Scenes/Nowhere"));
}

TEST_F(SceneFlowTest, TheLoaderReportsProgressAndIsBusyUntilTheOldSceneIsUnloaded) {
  auto& go = Engine().GetWorld().CreateGameObject("LoadScreen");
  auto& slider = go.AddComponent<SliderExtension>();
  auto& screen = go.AddComponent<LoadScreen>();
  // The slider sits on the same object as the screen, so the reference names LoadScreen itself.
  engine::Json fields = {{"_slider", {{"$ref", "LoadScreen"}}}};
  ReadFields(screen, fields);
  // A load in Single mode unloads the old scene. The screen must outlive that to receive the last
  // progress value.
  Engine().GetWorld().MakePersistent(go);

  AsyncSceneLoader loader;
  std::vector<float> reported;
  // A value outside the slider's progress range, so the 0 found before the first step must have
  // come from Load.
  slider.SetValue(-1);
  engine::Task<> load = loader.Load("Scenes/Game", engine::LoadSceneMode::Single, &screen);
  EXPECT_TRUE(loader.IsLoading());
  // The value is noted before each step, and five frames are the upper limit, so a load that hangs
  // fails instead of looping forever.
  for (int frame = 0; frame < 5 && !load.IsCompleted(); ++frame) {
    reported.push_back(slider.Value());
    Engine().Step();
  }
  EXPECT_TRUE(load.IsCompletedSuccessfully());
  EXPECT_EQ(slider.Value(), 1.0f);
  EXPECT_EQ(reported.front(), 0.0f);
  EXPECT_FALSE(loader.IsLoading());

  loader.Activate();
  EXPECT_TRUE(log_->Contains(LogLevel::Error, "The scene has not been loaded"));
  engine::Task<> first = loader.Load("Scenes/Other", engine::LoadSceneMode::Single, nullptr);
  // The refusal arrives through the second task, already faulted on return, and the first load
  // still reaches Scenes/Other.
  engine::Task<> second = loader.Load("Scenes/Menu", engine::LoadSceneMode::Single, nullptr);
  EXPECT_TRUE(second.IsFaulted());
  Engine().RunUntil([&] { return first.IsCompleted(); }, 10);
  EXPECT_EQ(ActiveScene(), "Scenes/Other");
  loader.Dispose();
}

TEST_F(SceneFlowTest, GameEnderAndExitScene) {
  GameEnder ender(Asset<ScenesData>("ScenesData"), *transfer_);
  ExitScene exit(ender);
  int restarts = 0;
  ender.OnRestart.Subscribe([&] {
    ++restarts;
    log.push_back("restart");
  });
  ender.RestartGame();
  // The restart event comes before the scene change starts, so its listeners act while the old
  // scene is still there.
  EXPECT_EQ(log, (std::vector<std::string>{"restart", "loading", "game scene loading"}));
  ASSERT_TRUE(RunUntilLoaded("Scenes/Game"));

  // The task is complete on return, although the scene itself arrives frames later.
  EXPECT_TRUE(exit.MoveToScene({"Scenes/Other"}).IsCompletedSuccessfully());
  EXPECT_FALSE(exit.IsEnding());
  ASSERT_TRUE(RunUntilLoaded("Scenes/Other"));
  ender.EndGame();
  ASSERT_TRUE(RunUntilLoaded("Scenes/Menu"));
  // EndGame goes to the menu without raising OnRestart, so the count stays at 1.
  EXPECT_EQ(restarts, 1);
}

// A director whose time moves when it is told to, so the cut-scene cannot end by itself during the
// test.
class FakeDirector : public engine::Component, public IPlayableDirector {
public:
  void Play() override { playing = true; }
  double Duration() const override { return 4; }
  void SetTime(double t) override { time = t; }
  // Stops once the time has reached the duration: at 4 or more Stopped is raised, below that
  // nothing happens. Setting the time alone has no effect until this is called.
  void Evaluate() override {
    if (time >= Duration()) stopped.Raise();
  }
  engine::Event<>& Stopped() override { return stopped; }
  bool playing = false;
  double time = 0;
  engine::Event<> stopped;
};

TEST_F(SceneFlowTest, ACutSceneOnlySceneSkipsOnBackOrPauseAndMovesOn) {
  // One pass for each way to skip. Every pass ends back in the menu, so the next starts from the
  // same scene.
  for (const char* button : {"back", "pause", "skip"}) {
    SCOPED_TRACE(button);
    testing_support::FakeInputSystem input;
    SoundsData sounds;
    ReadRecord(sounds, {{"_audioMixer", {{"$asset", "Audio/Mixer"}}}});
    auto& go = Engine().GetWorld().CreateGameObject("Cutscene");
    // Kept inactive while the components are added, wired and constructed, so the cut-scene wakes
    // with its fields in place.
    go.SetActive(false);
    auto& director = go.AddComponent<FakeDirector>();
    auto& skip = go.AddComponent<engine::ui::Button>();
    auto& cutscene = go.AddComponent<IsolatedCutscene>();
    engine::Json fields = {{"_playableDirector", {{"$ref", "Cutscene"}}}, {"_nextScene", "Scenes/Other"}, {"_skip", {{"$ref", "Cutscene"}}}};
    ReadFields(cutscene, fields);
    cutscene.Construct(*transfer_, sounds, input);
    go.SetActive(true);
    Engine().Step();
    EXPECT_TRUE(director.playing);
    ASSERT_NE(sounds.CurrentSnapshot(), nullptr);
    EXPECT_EQ(sounds.CurrentSnapshot()->Name(), "CutScene");
    log.clear();
    if (std::string(button) == "back") input.back.Raise();
    if (std::string(button) == "pause") input.pause.Raise();
    if (std::string(button) == "skip") skip.onClick.Invoke();
    // Skipping jumps to the end, 4 seconds, and lets the director stop there, so it takes the same
    // way out as a cut-scene watched to its end.
    EXPECT_EQ(director.time, 4);
    EXPECT_EQ(transfer_->CurrentScene(), "Scenes/Other");
    ASSERT_TRUE(RunUntilLoaded("Scenes/Other"));
    transfer_->Load("Scenes/Menu");
    ASSERT_TRUE(RunUntilLoaded("Scenes/Menu"));
  }
}

}  // namespace
}  // namespace game
