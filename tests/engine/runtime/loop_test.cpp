/*
 * Checks in what order a frame runs game code, and when suspended coroutines resume or end.
 * Components, a container-bound ticker and an engine system add a line to one shared log whenever
 * they are called, and most tests compare or search that log after stepping the engine. The
 * fixture loads the scene without running a frame, so Start falls into a test's first step. Tests
 * that measure a later frame therefore step once and clear the log first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/async/awaitables.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/di/roles.h"
#include "engine/runtime/engine.h"
#include "engine/scene/context.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace loop_test {

// Global because the engine and the container make the objects that write to it. It outlives each
// test, so SetUp has to empty it.
std::vector<std::string> g_log;

class Ticker : public di::ITickable, public di::ILateTickable, public di::IFixedTickable {
public:
  void Tick() override { g_log.push_back("Tick"); }
  void LateTick() override { g_log.push_back("LateTick"); }
  void FixedTick() override { g_log.push_back("FixedTick"); }
};

class Installer : public MonoInstaller {
public:
  // One binding covers the three tick interfaces, so the same class is called in the fixed, normal
  // and late phases.
  void InstallBindings(di::Container& c) override { c.BindInterfacesTo<Ticker>().AsSingle(); }
};

class Phases : public Component {
public:
  // Each wait names a phase later in the frame than the one before, so the whole chain can finish
  // within one frame. A wait for a phase that has already passed would move the rest to the next
  // frame.
  Task<> Continuations() {
    co_await Yield(Phase::FixedUpdate);
    g_log.push_back("fixed continuation");
    co_await Yield(Phase::Update);
    g_log.push_back("update continuation");
    co_await Yield(Phase::LateUpdate);
    g_log.push_back("late continuation");
    co_await WaitForEndOfFrame();
    g_log.push_back("end-of-frame continuation");
  }
  Task<> WaitForever() {
    // Far longer than any test runs, so the line after it can appear only if the coroutine is
    // wrongly resumed.
    co_await Delay(100000);
    g_log.push_back("never");
  }

protected:
  void Start() override { g_log.push_back("Start"); }
  void FixedUpdate() override { g_log.push_back("FixedUpdate"); }
  void Update() override { g_log.push_back("Update"); }
  void LateUpdate() override { g_log.push_back("LateUpdate"); }
};

class System : public EngineSystem {
public:
  explicit System(Engine&) {}
  void Input() override {
    g_log.push_back("Input");
    // Most tests set no handler, and calling an empty std::function throws.
    if (onInput) onInput();
  }
  void FixedStep(double) override { g_log.push_back("Physics"); }
  void Tweens() override { g_log.push_back("Tweens"); }
  void Animation() override { g_log.push_back("Animation"); }
  void EndOfFrame() override { g_log.push_back("SystemEndOfFrame"); }
  std::function<void()> onInput;  // game code at the input step, as an input handler
};

class Loop : public ::testing::Test {
protected:
  void SetUp() override {
    g_log.clear();
    engine_ = std::make_unique<testing_support::TestEngine>([](const testing_support::TempDir& dir) {
      dir.Write("project-context.json", R"({"objects": [{"name": "P", "components": [{"type": "ProjectContext"}]}]})");
      dir.Write("Scenes/A.json", R"({"objects": [
        {"name": "Ctx", "components": [{"type": "Installer"}, {"type": "SceneContext", "fields": {"installers": [{"$ref": "Ctx"}]}}]},
        {"name": "Phases", "components": [{"type": "Phases"}]}]})");
    });
    (*engine_)->Types().Component<MonoInstaller>();
    (*engine_)->Types().Component<Installer, MonoInstaller>();
    (*engine_)->Types().Component<Phases>();
    // The types are registered above because the scene names them. Loading runs no frame, so Start
    // has not been logged yet.
    scene_ = (*engine_)->Scenes().LoadScene("Scenes/A");
    ASSERT_NE(scene_, nullptr);
    phases_ = scene_->Find("Phases")->GetComponent<Phases>();
    (*engine_)->System<System>();
  }
  std::unique_ptr<testing_support::TestEngine> engine_;
  Scene* scene_ = nullptr;
  Phases* phases_ = nullptr;
};

TEST_F(Loop, PhasesRunInOrder) {
  (*engine_)->Step(0.02);
  // A step of 0.02 s holds exactly one fixed step. Start comes after Input but ahead of that fixed
  // step, and in each phase the container's tick runs before the components' own method.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Input", "Start", "FixedTick", "FixedUpdate", "Physics", "Tick", "Update",
                                             "Tweens", "Animation", "LateTick", "LateUpdate", "SystemEndOfFrame"}));
}

TEST_F(Loop, ContinuationsResumeInTheirPhases) {
  (*engine_)->Step(0.02);
  // The first step used up Start, so the log now covers the second frame alone.
  g_log.clear();
  phases_->Continuations().Forget();
  (*engine_)->Step(0.02);
  // A continuation resumes after the regular methods of its phase but before what follows: the
  // fixed one ahead of Physics, the update one ahead of Tweens, and the end-of-frame one ahead of
  // the systems' own EndOfFrame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Input", "FixedTick", "FixedUpdate", "fixed continuation", "Physics", "Tick",
                                             "Update", "update continuation", "Tweens", "Animation", "LateTick",
                                             "LateUpdate", "late continuation", "end-of-frame continuation",
                                             "SystemEndOfFrame"}));
}

// Waits for the fixed, update and end-of-frame phases, each noting the frame it resumed in.
class EarlyWaits : public Component {
public:
  // The text is taken by value because the coroutine outlives the call. The callers pass
  // temporaries, and a reference to one would dangle after the wait.
  Task<> After(Phase phase, std::string what) {
    co_await Yield(phase);
    g_log.push_back(what + " " + std::to_string(Time::FrameCount()));
  }
  // A reference is enough here: this is no coroutine, and each sum makes a new string before it
  // returns.
  void BeginWaits(const std::string& from) {
    After(Phase::FixedUpdate, from + ": fixed").Forget();
    After(Phase::Update, from + ": update").Forget();
    After(Phase::EndOfFrame, from + ": end of frame").Forget();
  }

protected:
  void Start() override { BeginWaits("Start"); }
};

TEST_F(Loop, WaitsBegunInAFirstStartOrAnInputHandlerResumeInThatFrame) {
  GameObject& go = (*engine_)->GetWorld().CreateGameObject("early", scene_);
  EarlyWaits& early = go.AddComponent<EarlyWaits>();
  (*engine_)->System<System>().onInput = [&] {
    // Start has its waits in frame 1, so the input handler uses frame 2 to keep the two groups
    // apart.
    if (Time::FrameCount() == 2) early.BeginWaits("Input");
  };
  (*engine_)->RunFrames(3, 0.02);  // one fixed step a frame
  std::vector<std::string> resumed;
  // Only the lines from After contain a colon and a space, so this drops the regular phase lines.
  for (const std::string& line : g_log)
    if (line.find(": ") != std::string::npos) resumed.push_back(line);
  EXPECT_EQ(resumed, (std::vector<std::string>{"Start: fixed 1", "Start: update 1", "Start: end of frame 1", "Input: fixed 2",
                                               "Input: update 2", "Input: end of frame 2"}));
  // Yield throws when it is called, before anything is awaited, so no coroutine is needed to see
  // it.
  EXPECT_THROW((void)Yield(Phase::Input), std::invalid_argument);
}

// Yields to the last stage of the update from an Update, an update continuation and a LateUpdate.
class LastStage : public Component {
public:
  Task<> Yielded(std::string from) {
    co_await Yield(Phase::LastUpdate);
    g_log.push_back("last stage from " + from + " " + std::to_string(Time::FrameCount()));
  }
  Task<> FromAContinuation() {
    co_await Yield(Phase::Update);
    co_await Yielded("a continuation");
  }

protected:
  void Update() override {
    // Frame 1 is the test's preparing step. Frame 2 is the first measured one, and a single yield
    // from each method keeps the log lines unique.
    if (Time::FrameCount() == 2) Yielded("Update").Forget();
  }
  void LateUpdate() override {
    if (Time::FrameCount() == 2) Yielded("LateUpdate").Forget();
  }
};

TEST_F(Loop, TheLastStageOfTheUpdateResumesInTheFrameOfAnUpdateAndTheNextOneOfLaterCode) {
  LastStage& stage = (*engine_)->GetWorld().CreateGameObject("stage", scene_).AddComponent<LastStage>();
  (*engine_)->Step(0.02);
  g_log.clear();
  stage.FromAContinuation().Forget();
  (*engine_)->RunFrames(2, 0.02);
  // Gives the position of the first match, or the log's size if the line is missing. A missing
  // line thus fails any check that it comes before another.
  auto at = [&](const std::string& line) { return std::find(g_log.begin(), g_log.end(), line) - g_log.begin(); };
  const auto lateTick = at("LateTick");
  // After every Update and the update continuations, before tweens and LateTick.
  EXPECT_LT(at("Update"), at("last stage from Update 2"));
  EXPECT_LT(at("last stage from Update 2"), at("Tweens"));
  EXPECT_LT(at("last stage from a continuation 2"), at("Tweens"));
  EXPECT_LT(at("Tweens"), lateTick);
  // From LateUpdate on: the next frame's last stage.
  EXPECT_LT(lateTick, at("last stage from LateUpdate 3"));
  // A missing line would count as the end of the log and still pass the check above, so its
  // presence is checked separately.
  EXPECT_LT(at("last stage from LateUpdate 3"), static_cast<long>(g_log.size()));
}

TEST_F(Loop, DestroyingTheOwnerEndsItsSuspendedCoroutineWithoutResuming) {
  // The task is kept instead of forgotten so that its state can be asked for after its owner is
  // gone.
  Task<> task = phases_->WaitForever();
  EXPECT_FALSE(task.IsCompleted());
  Destroy(*phases_);
  (*engine_)->Step();
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "never"), 0);
}

TEST_F(Loop, TimeScaleZeroRunsNoFixedStepsAndHoldsScaledTime) {
  (*engine_)->SetTimeScale(0);
  g_log.clear();
  double before = Time::TimeSinceStart();
  (*engine_)->Step(0.1);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "FixedUpdate"), 0);
  // The 0.1 s step is multiplied by a scale of 0, so scaled time stands still while unscaled time
  // goes on.
  EXPECT_EQ(Time::TimeSinceStart(), before);
  EXPECT_GT(Time::UnscaledTime(), 0.0);
  (*engine_)->SetTimeScale(1);
  g_log.clear();
  (*engine_)->Step(1.0);  // capped at 1/3 s of scaled time: 16 fixed steps
  // With fixed steps of 0.02 s, 1/3 s holds 16.7 of them, and only whole steps run.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "FixedUpdate"), 16);
}

TEST_F(Loop, SimulateBackgroundAdvancesRealTimeWithoutFrames) {
  std::int64_t frames = Time::FrameCount();
  double real = Time::RealtimeSinceStartup();
  (*engine_)->SimulateBackground(5);
  // Five seconds pass on the real clock alone; the frame count must not move.
  EXPECT_EQ(Time::FrameCount(), frames);
  EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), real + 5);
}

// Notes the application's pause and focus messages.
class Listener : public Component {
protected:
  void OnApplicationPause(bool paused) override { g_log.push_back(gameObject().Name() + (paused ? " paused" : " resumed")); }
  void OnApplicationFocus(bool focused) override {
    g_log.push_back(gameObject().Name() + (focused ? " focused" : " unfocused"));
  }
};

TEST_F(Loop, TheBackgroundReachesEveryComponentOfActiveObjectsEnabledOrNot) {
  World& world = (*engine_)->GetWorld();
  world.CreateGameObject("enabled", scene_).AddComponent<Listener>();
  world.CreateGameObject("disabled", scene_).AddComponent<Listener>().SetEnabled(false);
  GameObject& inactive = world.CreateGameObject("inactive", scene_);
  inactive.AddComponent<Listener>();
  inactive.SetActive(false);
  (*engine_)->Step();
  g_log.clear();
  (*engine_)->SimulateBackground(1);
  // Each message reaches all listeners before the next one is sent. Focus is lost before the pause
  // and comes back after the resume. The inactive object's listener gets none of them.
  EXPECT_EQ(g_log, (std::vector<std::string>{"enabled unfocused", "disabled unfocused", "enabled paused", "disabled paused",
                                             "enabled resumed", "disabled resumed", "enabled focused", "disabled focused"}));
}

}  // namespace loop_test
}  // namespace engine

namespace engine {
namespace loop_test {

class Bobber : public Component {
public:
  int steps = 0;
  Task<> Bob(CancellationToken token) {
    while (true) {
      // The loop has no exit of its own; it ends when the token is cancelled during this wait.
      co_await NextFrame(token);
      ++steps;
    }
  }
};

TEST_F(Loop, RoutinesStopWhenTheObjectIsDeactivatedNotWhenDisabled) {
  GameObject& go = (*engine_)->GetWorld().CreateGameObject("bobber", scene_);
  Bobber& b = go.AddComponent<Bobber>();
  // The token belongs to the component's current activation, which is what lets deactivating the
  // object stop the loop.
  b.StartRoutine(b.Bob(b.RoutineToken()));
  (*engine_)->RunFrames(3);
  EXPECT_EQ(b.steps, 3);
  b.SetEnabled(false);
  (*engine_)->RunFrames(2);
  // Disabling the component does not cancel the token, so the two frames still count: 3 + 2 = 5.
  EXPECT_EQ(b.steps, 5);
  go.SetActive(false);
  (*engine_)->RunFrames(2);
  EXPECT_EQ(b.steps, 5);
  // The stopped routine is no longer held by the component at all, not merely paused.
  EXPECT_EQ(b.OwnedTaskCount(), 0u);
  go.SetActive(true);
  b.StartRoutine(b.Bob(b.RoutineToken()));  // a fresh token for the new activation
  (*engine_)->RunFrames(1);
  // One more frame adds one step. If the old routine had come back with the object, this would be
  // 7.
  EXPECT_EQ(b.steps, 6);
}

}  // namespace loop_test
}  // namespace engine
