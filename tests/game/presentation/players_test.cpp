/*
 * Runs four players frame by frame: a hub that plays children in sequence, a wait that lasts until
 * it is cancelled, a player for one animator state, and a component that sets animator triggers
 * after random waits. Probes stand in for child animations and end when a test tells them to.
 * Events go into the shared g_log, which tests clear just before the action they check, so that a
 * comparison sees only what that action caused. Frame counts assume 60 frames a second, so 0.5 s
 * is 30 frames.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/presentation/animations/animation_hub.h"
#include "game/presentation/animations/animator_extension.h"
#include "game/presentation/animations/change_animator_state.h"
#include "game/presentation/animations/wait_cancel_animation.h"
#include "tests/game/presentation/presentation_fixture.h"

namespace game::presentation_test {
namespace {

// ---------------------------------------------------------------- AnimationHub

class Hub : public ::testing::Test, public PresentationFixture {
protected:
  void SetUp() override {
    hub_ = &Create("Hub").AddComponent<AnimationHub>();
    hub_->OnStart.Subscribe([] { g_log.push_back("hub Start"); });
    hub_->OnEnd.Subscribe([] { g_log.push_back("hub End"); });
  }
  // Gives the hub count probes named from c1 and keeps them in the same order, so probes_[0] is
  // c1. AddProbe clears g_log, so call this before the events to be checked.
  void Children(int count) {
    std::vector<engine::Ref<BaseAnimation>> children;
    for (int i = 0; i < count; ++i) children.emplace_back(&AddProbe("c" + std::to_string(i + 1)));
    SetField(*hub_, "_animations", children);
    for (auto& c : children) probes_.push_back(static_cast<Probe*>(c.Get()));
  }
  AnimationHub* hub_ = nullptr;
  std::vector<Probe*> probes_;
};

TEST_F(Hub, EmptyEndsAtOnce) {
  // With no children there is nothing to wait for: the play is complete when Play returns, and
  // both events are still raised.
  auto play = hub_->Play();
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_EQ(g_log, (std::vector<std::string>{"hub Start", "hub End"}));
}

TEST_F(Hub, PlaysChildrenInOrder) {
  Children(2);
  auto play = hub_->Play();
  EXPECT_EQ(hub_->CurrentAnimation(), probes_[0]);
  // Finish resumes the hub within the call, so the next child is already current without an engine
  // step.
  probes_[0]->Finish();
  EXPECT_EQ(hub_->CurrentAnimation(), probes_[1]);
  probes_[1]->Finish();
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_EQ(hub_->CurrentAnimation(), nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"hub Start", "c1 Start", "c1 OnPlay", "c1 End", "c2 Start", "c2 OnPlay",
                                             "c2 End", "hub End"}));
}

TEST_F(Hub, SkipDuringTheSecondChildSkipsItAndNeverPlaysTheThird) {
  Children(3);
  auto play = hub_->Play();
  probes_[0]->Finish();
  g_log.clear();
  // The skip reaches c2, whose OnSkip completes its play. The hub then ends normally instead of
  // moving on, so no c3 line appears.
  hub_->Skip();
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_EQ(g_log, (std::vector<std::string>{"c2 OnSkip", "c2 End", "hub End"}));
}

TEST_F(Hub, StopStopsTheCurrentChild) {
  Children(2);
  auto play = hub_->Play();
  g_log.clear();
  // Unlike a skip, a stop leaves neither a c1 End nor a hub End in the log.
  hub_->Stop();
  // The probe's stop cancels its play; the hub's play fails with it.
  EXPECT_EQ(g_log, (std::vector<std::string>{"c1 OnStop"}));
  EXPECT_TRUE(play.IsCanceled());
}

TEST_F(Hub, SkipBeforeAnyPlayOnlyCancelsTheSource) {
  Children(1);
  // No child is playing, so none hears of the skip. The play that follows must run c1 as usual,
  // untouched by the earlier cancel.
  hub_->Skip();
  EXPECT_TRUE(g_log.empty());
  auto play = hub_->Play();
  probes_[0]->Finish();
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_EQ(g_log, (std::vector<std::string>{"hub Start", "c1 Start", "c1 OnPlay", "c1 End", "hub End"}));
}

TEST_F(Hub, MissingChildFailsThePlay) {
  // The hub raises OnStart before it reaches the null child, and a faulted play raises no OnEnd.
  SetField(*hub_, "_animations", std::vector<engine::Ref<BaseAnimation>>{nullptr});
  engine::ScopedLogCapture quiet;
  auto play = hub_->Play();
  EXPECT_TRUE(play.IsFaulted());
  EXPECT_EQ(g_log, std::vector<std::string>{"hub Start"});
}

// ---------------------------------------------------------------- WaitCancelAnimation

class WaitCancel : public ::testing::Test, public PresentationFixture {
protected:
  void SetUp() override {
    inner_ = &AddProbe("inner");
    wait_ = &Create("Wait").AddComponent<WaitCancelAnimation>();
    SetField(*wait_, "_animationPlayer", engine::Ref<BaseAnimation>(inner_));
    // Subscribed after AddProbe, which clears the log. Only the end is recorded, so the wait's own
    // start never shows in the comparisons.
    wait_->OnEnd.Subscribe([] { g_log.push_back("wait End"); });
  }
  Probe* inner_ = nullptr;
  WaitCancelAnimation* wait_ = nullptr;
};

TEST_F(WaitCancel, StaysPlayingAfterItsInnerPlayerEndsUntilSkipped) {
  auto play = wait_->Play();
  inner_->Finish();
  // The inner player is done, yet ten more frames leave the wait pending.
  Engine().RunFrames(10);
  EXPECT_FALSE(play.IsCompleted());
  g_log.clear();
  // The skip is still passed to the inner player although that has finished. No inner End follows,
  // as that line was logged before the clear.
  wait_->Skip();
  Engine().Step();
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_EQ(g_log, (std::vector<std::string>{"inner OnSkip", "wait End"}));
}

TEST_F(WaitCancel, StopDuringTheInnerPlayStopsItAndTwoPlaysEndTogether) {
  auto first = wait_->Play();
  auto second = wait_->Play();
  // Both plays wait on the probe's one shared completion, so a single Finish ends the inner part
  // of each.
  inner_->Finish();
  g_log.clear();
  // One Stop releases both waits: the inner player hears it once, while OnEnd is raised for each
  // play.
  wait_->Stop();
  Engine().Step();
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_EQ(g_log, (std::vector<std::string>{"inner OnStop", "wait End", "wait End"}));
}

// ---------------------------------------------------------------- AnimatorExtension

std::unique_ptr<engine::AnimatorController> FallController() {
  // Builds one state for each way a play can go: Bob loops, Fall holds its last pose, and Land
  // moves on to Bob. The caller owns the controller and must keep it alive while an animator uses
  // it, since the animator is given a raw pointer.
  auto c = std::make_unique<engine::AnimatorController>();
  engine::AnimatorLayerDefinition layer;
  layer.name = "Base";
  auto state = [](const char* name, float length, bool loop) {
    engine::AnimatorStateDefinition s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    return s;
  };
  layer.root.states.push_back(state("Bob", 1, true));
  layer.root.states.push_back(state("Fall", 0.5f, false));  // rests at its end
  engine::AnimatorStateDefinition land = state("Land", 0.5f, false);
  engine::AnimatorTransition back;
  back.to = "Bob";
  // The exit time is a fraction of the state's length: 0.5 of 0.5 s is 0.25 s, or 15 frames.
  back.exitTime = 0.5f;
  // The transition goes in before Land is added to the layer, because push_back stores a copy and
  // later changes to the local would be lost.
  land.transitions.push_back(back);
  layer.root.states.push_back(land);  // leaves half-way through
  c->layers.push_back(layer);
  c->Build();
  return c;
}

class Extension : public ::testing::Test, public PresentationFixture {
protected:
  void SetUp() override {
    controller_ = FallController();
    engine::GameObject& go = Create("Camera");
    animator_ = &go.AddComponent<engine::Animator>();
    animator_->SetRuntimeAnimatorController(controller_.get());
    extension_ = &go.AddComponent<AnimatorExtension>();
    SetField(*extension_, "_animator", engine::Ref<engine::Animator>(animator_));
    extension_->OnEnd.Subscribe([] { g_log.push_back("End"); });
  }
  // The name is the layer and the state joined by a dot, such as Base.Fall.
  std::string Current() const { return animator_->GetCurrentAnimatorStateInfo(0).fullPathName; }

  std::unique_ptr<engine::AnimatorController> controller_;
  engine::Animator* animator_ = nullptr;
  AnimatorExtension* extension_ = nullptr;
};

struct EndCase {
  const char* state;
  int framesBefore;  // frames after which the play is still running
  bool endsByItself;
};

class ExtensionEnds : public Extension, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ExtensionEnds, WhenItsStateHasPlayedOnce) {
  // The state has to be named before Play, which enters it at once: the check after Play needs no
  // frame.
  extension_->ChangeAnimationStateName(GetParam().state);
  auto play = extension_->Play();
  EXPECT_EQ(Current(), std::string("Base.") + GetParam().state);
  Engine().RunFrames(GetParam().framesBefore);
  EXPECT_FALSE(play.IsCompleted());
  // Two more frames take the play past its end: Fall needs 30 frames and is checked at 29 and 31,
  // Land needs 15 and is checked at 14 and 16.
  Engine().RunFrames(2);
  EXPECT_EQ(play.IsCompletedSuccessfully(), GetParam().endsByItself);
  EXPECT_EQ(g_log.size(), GetParam().endsByItself ? 1u : 0u);
  if (!GetParam().endsByItself) {
    // With the 62 frames before, this is about six rounds of the one-second loop, and still only
    // Stop ends the play.
    Engine().RunFrames(300);
    EXPECT_FALSE(play.IsCompleted());
    extension_->Stop();
    Engine().Step();
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_EQ(g_log, std::vector<std::string>{"End"});
  }
}

INSTANTIATE_TEST_SUITE_P(AnimatorExtension, ExtensionEnds,
                         ::testing::Values(EndCase{"Fall", 29, true},  // 0.5 s: normalised 1 on a state that holds
                                           EndCase{"Land", 14, true},  // 0.25 s: the animator leaves the state
                                           EndCase{"Bob", 60, false}),  // a loop ends only by skip or stop
                         [](const auto& info) { return std::string(info.param.state); });

TEST_F(Extension, SkipLeavesTheAnimatorAtTheEndOfItsStateAndEndsNormally) {
  extension_->ChangeAnimationStateName("Fall");
  auto play = extension_->Play();
  // Six frames are 0.1 s, a fifth of Fall, so a normalised time of 1 or more right after Skip can
  // only come from the skip.
  Engine().RunFrames(6);
  extension_->Skip();
  EXPECT_EQ(Current(), "Base.Fall");
  EXPECT_GE(animator_->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
  Engine().Step();
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_EQ(g_log, std::vector<std::string>{"End"});
}

TEST_F(Extension, MissingStateEndsAtTheFirstCheck) {
  engine::ScopedLogCapture log;
  // The controller has no such state. Play warns and ends after one step rather than waiting for a
  // state that can never finish.
  extension_->ChangeAnimationStateName("Fly");
  auto play = extension_->Play();
  Engine().Step();
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Play found no state 'Fly'"));
}

// ---------------------------------------------------------------- ChangeAnimatorState

class ChangeState : public ::testing::Test, public PresentationFixture {
protected:
  void SetUp() override {
    controller_ = std::make_unique<engine::AnimatorController>();
    engine::AnimatorControllerParameter blink;
    blink.name = "Blink";
    blink.type = engine::AnimatorControllerParameterType::Trigger;
    controller_->parameters.push_back(blink);
    engine::AnimatorLayerDefinition layer;
    layer.name = "Base";
    engine::AnimatorStateDefinition open;
    open.name = "Open";
    // The only state has no transitions, so nothing consumes the trigger and it stays set until
    // Fires resets it.
    layer.root.states.push_back(open);
    controller_->layers.push_back(layer);
    go_ = &Create("Eyes");
    animator_ = &go_->AddComponent<engine::Animator>();
    animator_->SetRuntimeAnimatorController(controller_.get());
  }
  // Adds the component to the active object and fills in its fields before the next step, in which
  // its loop starts. Calling it again puts a second loop on the same animator.
  ChangeAnimatorState& Add(float min, float max, std::vector<std::string> keys) {
    ChangeAnimatorState& c = go_->AddComponent<ChangeAnimatorState>();
    SetField(c, "_animator", engine::Ref<engine::Animator>(animator_));
    SetField(c, "_minTime", min);
    SetField(c, "_maxTime", max);
    SetField(c, "_keys", std::move(keys));
    return c;
  }
  // The frames (counted from now) at which the trigger was set.
  std::vector<int> Fires(int frames) {
    std::vector<int> out;
    for (int i = 1; i <= frames; ++i) {
      Engine().Step();
      if (animator_->GetBool("Blink")) {
        out.push_back(i);
        // The reset makes each fire count once. Without it the trigger would stay set and every
        // later frame would be listed too.
        animator_->ResetTrigger("Blink");
      }
    }
    return out;
  }

  std::unique_ptr<engine::AnimatorController> controller_;
  engine::GameObject* go_ = nullptr;
  engine::Animator* animator_ = nullptr;
};

TEST_F(ChangeState, EqualTimesFireAtAFixedPeriod) {
  Add(0.5f, 0.5f, {"Blink"});
  // Started in the first frame; each 500 ms wait ends in the 30th Update after it.
  EXPECT_EQ(Fires(95), (std::vector<int>{31, 61, 91}));
}

TEST_F(ChangeState, PausedGameFiresNothing) {
  Add(0.5f, 0.5f, {"Blink"});
  // The waits follow scaled time, so 120 frames, four times the period, pass without a fire.
  Engine().SetTimeScale(0);
  EXPECT_TRUE(Fires(120).empty());
}

TEST_F(ChangeState, NoKeysLogsOnceAndStops) {
  engine::ScopedLogCapture log;
  // At 0.1 s a wait, a loop that kept running would log about ten errors in 60 frames. A count of
  // one shows that it gave up.
  Add(0.1f, 0.1f, {});
  Engine().RunFrames(60);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Keys is empty"));
}

TEST_F(ChangeState, DestroyingTheComponentEndsTheLoop) {
  ChangeAnimatorState& c = Add(0.2f, 0.2f, {"Blink"});
  // A 0.2 s wait is 12 frames, so the first fire falls well within these 20.
  EXPECT_FALSE(Fires(20).empty());
  engine::Destroy(c);
  // Lets the destruction take effect before frames are counted again.
  Engine().Step();
  EXPECT_TRUE(Fires(60).empty());
}

TEST_F(ChangeState, TimesAreTakenAsGiven) {
  // Every draw lands in the middle of the range.
  struct Middle : engine::RandomSource {
    // Half of the 32-bit range, so a draw between min and max lands midway.
    std::uint32_t NextU32() override { return 0x80000000u; }
    void Seed(std::uint64_t) override {}
  };
  engine::ScopedRandomSource middle(std::make_unique<Middle>());
  engine::ScopedLogCapture log;
  // A range reaching below zero is not cut at zero: its middle is 1 s, not 1.5 s.
  ChangeAnimatorState& below = Add(-1, 3, {"Blink"});
  // The middle of -1 and 3 is 1 s, or 60 frames: 1 + 60 = 61, then 121. A range cut to 0 and 3
  // would first fire at 91.
  EXPECT_EQ(Fires(130), (std::vector<int>{61, 121}));
  // The first loop has to go, or its fires would mix with those of the next component on the same
  // animator.
  engine::Destroy(below);
  Engine().Step();
  // A wait longer than the delay can count waits as long as it can, never less.
  Add(1e7f, 1e7f, {"Blink"});
  EXPECT_TRUE(Fires(120).empty());
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST_F(ChangeState, RandomWaitsStayWithinTheirBounds) {
  // The fixed seed gives the same waits on every run.
  engine::ScopedRandomSource seed(5);
  Add(0.2f, 0.4f, {"Blink"});
  std::vector<int> fires = Fires(300);
  // Even if every gap were 25 frames, 300 frames would hold eleven fires. The assertion also keeps
  // the loop below from passing on an empty list.
  ASSERT_GE(fires.size(), 10u);
  for (std::size_t i = 1; i < fires.size(); ++i) {
    EXPECT_GE(fires[i] - fires[i - 1], 12);  // 0.2 s
    // 0.4 s is 24 frames, and one more is allowed because a wait can only end on a frame.
    EXPECT_LE(fires[i] - fires[i - 1], 25);  // 0.4 s
  }
}

}  // namespace
}  // namespace game::presentation_test
