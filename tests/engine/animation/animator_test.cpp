/*
 * Checks the animator against a small controller written as JSON: default states, events,
 * conditions, exit times, cross-fades, triggers, the IK pass, update clocks and content errors.
 * The fixture loads the controller in a scene on a fresh test engine, with a listener beside the
 * animator that writes each call into one shared list, so the tests can compare both the calls and
 * their order. Time moves either by Advance, which drives the animator alone by exact seconds, or
 * by engine frames of 16 667 µs where the frame loop itself matters.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/register_animation_types.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace animator_test {

// Shared by the listener and the tests, since the scene creates the listener itself. Load empties
// it, so each test starts with an empty list.
std::vector<std::string> g_calls;

// Receives the animator's events and runs its IK pass.
class Listener : public Component {
public:
  void Step(int foot) { g_calls.push_back("Step " + std::to_string(foot)); }
  void Begin() { g_calls.push_back("Begin"); }
  void End() { g_calls.push_back("End"); }
  // Stands for a handler that fails: the animator has to log the exception and go on with the
  // later events.
  void Boom() { throw std::runtime_error("boom"); }
  // When false, the IK handler still records its call but sets nothing, which shows what the
  // animator keeps from one pass to the next.
  bool setWeights = true;

protected:
  void OnAnimatorIK(int layer) override {
    g_calls.push_back("IK " + std::to_string(layer));
    if (!setWeights) return;
    Animator& a = *GetComponent<Animator>();
    a.SetIKPosition(AvatarIKGoal::LeftHand, {1, 2, 3});
    a.SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.5f);
  }
};

// Base Layer has the IK pass and Face does not, so only "IK 0" is ever recorded. "Blink" exists on
// both layers, so a short name needs a layer to be told apart. Walk and Run sit in the sub-machine
// Move, and Walk's speed is multiplied by Mul, which starts at 1.
const char* kController = R"({"type": "AnimatorController", "fields": {
  "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Run", "type": "Bool"},
                 {"name": "Jump", "type": "Trigger"}, {"name": "Go", "type": "Bool"},
                 {"name": "Pose", "type": "Int", "default": 2}, {"name": "Mul", "type": "Float", "default": 1}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "ikPass": true,
    "states": [
      {"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Step", "argument": 1}],
       "transitions": [{"to": "Move", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]}]},
      {"name": "Land", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.25}]},
      {"name": "Blink", "length": 1, "loop": true,
       "transitions": [{"to": "Idle", "exitTime": 0.5, "conditions": [{"parameter": "Go", "mode": "If"}]}]},
      {"name": "Jump", "length": 1, "events": [{"time": 1, "function": "End"}, {"time": 0, "function": "Begin"}]}],
    "stateMachines": [{"name": "Move", "defaultState": "Walk", "states": [
      {"name": "Walk", "length": 2, "loop": true, "speedParameter": "Mul",
       "transitions": [{"to": "Run", "conditions": [{"parameter": "Run", "mode": "If"}]}]},
      {"name": "Run", "length": 1, "loop": true}]}],
    "anyStateTransitions": [{"to": "Jump", "canTransitionToSelf": false,
                             "conditions": [{"parameter": "Jump", "mode": "If"}]}]},
   {"name": "Face", "weight": 0.5, "states": [{"name": "Blink", "length": 0.2, "loop": true}]}]}})";

class AnimatorFixture : public ::testing::Test {
protected:
  void SetUp() override { Load(kController); }

  // Loads a scene whose "Hero" runs the given controller; false when the scene fails.
  bool Load(const std::string& controller) {
    g_calls.clear();
    // The old engine is destroyed before the new one is built. It owned the objects behind hero_
    // and animator_, so after a Load that returns false neither pointer may be used.
    engine_.reset();
    engine_ = std::make_unique<testing_support::TestEngine>([&](const testing_support::TempDir& dir) {
      dir.Write("assets/Controllers/Hero.json", controller);
      dir.Write("Scenes/A.json", R"({"objects": [{"name": "Hero", "components": [
        {"type": "Animator", "fields": {"_controller": {"$asset": "Controllers/Hero"}}},
        {"type": "Listener"}]}]})");
    });
    // The types and methods have to be registered before the scene loads: the scene names its
    // components by type, and the controller's events name the listener's methods by string.
    TypeRegistry& types = (*engine_)->Types();
    RegisterAnimationTypes(types);
    types.Component<Listener>();
    types.Method<Listener>("Step", &Listener::Step);
    types.Method<Listener>("Begin", &Listener::Begin);
    types.Method<Listener>("End", &Listener::End);
    types.Method<Listener>("Boom", &Listener::Boom);
    Scene* scene = (*engine_)->Scenes().LoadScene("Scenes/A");
    if (!scene) return false;
    hero_ = scene->Find("Hero");
    animator_ = hero_->GetComponent<Animator>();
    return true;
  }

  std::string Current(int layer = 0) const { return animator_->GetCurrentAnimatorStateInfo(layer).fullPathName; }
  // Counts whole loops as well: 1.5 is the middle of the second time round.
  float Time(int layer = 0) const { return animator_->GetCurrentAnimatorStateInfo(layer).normalizedTime; }
  // Manual updates only: the frame loop does not run in these tests unless they step it.
  void Advance(float seconds) { animator_->Advance(seconds); }

  // Owns the scene, and with it the objects that the two raw pointers below refer to.
  std::unique_ptr<testing_support::TestEngine> engine_;
  GameObject* hero_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(AnimatorFixture, StartsInTheDefaultStateOfEachLayer) {
  // Full names begin with the layer's name. Face names no default state and starts in the only one
  // it has.
  EXPECT_EQ(Current(0), "Base Layer.Idle");
  EXPECT_EQ(Current(1), "Face.Blink");
  EXPECT_EQ(animator_->GetLayerWeight(1), 0.5f);
  EXPECT_EQ(animator_->GetInteger("Pose"), 2);
  AnimatorStateInfo info = animator_->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_TRUE(info.IsName("Base Layer.Idle"));
  EXPECT_TRUE(info.loop);
  EXPECT_FLOAT_EQ(info.length, 1);
}

TEST_F(AnimatorFixture, EventFiresAtItsNormalizedTimeEveryLoop) {
  // Idle lasts one second, so here seconds and normalised time are the same number. The IK pass
  // comes after the events of the same step.
  Advance(0.25f);
  EXPECT_EQ(g_calls, std::vector<std::string>{"IK 0"});
  g_calls.clear();
  Advance(0.25f);  // exactly 0.5
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Step 1", "IK 0"}));
  g_calls.clear();
  // The step runs from 0.5 to 1.5 and fires once: the event at its start has already gone out, the
  // one at its end is included.
  Advance(1.0f);  // 1.5: the next loop's event
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Step 1", "IK 0"}));
  EXPECT_FLOAT_EQ(Time(), 1.5f);
}

TEST_F(AnimatorFixture, EventFiresInTheFrameThatReachesIt) {
  int frame = -1;
  std::int64_t start = (*engine_)->GetClock().frameCount;
  // Gives up after 40 frames; an event that never comes leaves frame at -1 and fails the
  // comparison.
  for (int i = 0; i < 40 && frame < 0; ++i) {
    (*engine_)->Step();
    for (const std::string& c : g_calls)
      if (c == "Step 1") frame = static_cast<int>((*engine_)->GetClock().frameCount - start);
  }
  // 30 frames of 16 667 µs are the first to reach half of the one-second state.
  EXPECT_EQ(frame, 30);
}

TEST_F(AnimatorFixture, TransitionsOnConditionsIntoASubMachineAndOn) {
  // The condition is a strict "Greater" than 0.1, so 0.05 stays and 0.5 goes. These transitions
  // give no duration, and the new state is current as soon as the step ends.
  animator_->SetFloat("Speed", 0.05f);
  Advance(0.1f);
  EXPECT_EQ(Current(), "Base Layer.Idle");
  animator_->SetFloat("Speed", 0.5f);
  Advance(0.1f);
  EXPECT_EQ(Current(), "Base Layer.Move.Walk");  // the machine's default state
  EXPECT_TRUE(animator_->GetCurrentAnimatorStateInfo(0).IsName("Move.Walk"));
  animator_->SetBool("Run", true);
  Advance(0.1f);
  EXPECT_EQ(Current(), "Base Layer.Move.Run");  // a sibling, named relative to its machine
}

TEST_F(AnimatorFixture, ExitTimeStartsATimedTransition) {
  animator_->Play("Land");
  // Land lasts 0.5 s, so 0.125 s is a quarter of it.
  Advance(0.125f);
  EXPECT_FLOAT_EQ(Time(), 0.25f);
  EXPECT_FALSE(animator_->IsInTransition(0));
  Advance(0.375f);  // normalised 1: the exit time
  ASSERT_TRUE(animator_->IsInTransition(0));
  EXPECT_EQ(animator_->GetNextAnimatorStateInfo(0).fullPathName, "Base Layer.Idle");
  EXPECT_EQ(Current(), "Base Layer.Land");
  // The fade lasts 0.25 s and Idle runs from its start. Half-way through, Idle has played 0.125 s;
  // at the end it becomes current with the 0.25 s it has already played, not from 0. Until then
  // the current state is still Land.
  Advance(0.125f);
  EXPECT_TRUE(animator_->IsInTransition(0));
  EXPECT_FLOAT_EQ(animator_->GetNextAnimatorStateInfo(0).normalizedTime, 0.125f);
  Advance(0.125f);
  EXPECT_FALSE(animator_->IsInTransition(0));
  EXPECT_EQ(Current(), "Base Layer.Idle");
  EXPECT_FLOAT_EQ(Time(), 0.25f);
}

TEST_F(AnimatorFixture, LoopingExitTimeBelowOneIsOfferedOncePerLoop) {
  animator_->Play("Blink", 0);
  // The exit points are 0.5, 1.5 and so on, and the condition is asked only in the step that
  // passes one. The chance at 0.5 is lost because Go is still false, so setting it afterwards has
  // no effect until 1.5.
  Advance(0.625f);  // passes 0.5 while Go is false
  animator_->SetBool("Go", true);
  Advance(0.25f);  // 0.875: the condition holds, but not at an exit point
  EXPECT_EQ(Current(), "Base Layer.Blink");
  Advance(0.5f);  // 1.375
  EXPECT_EQ(Current(), "Base Layer.Blink");
  Advance(0.25f);  // 1.625 passes 1.5
  EXPECT_EQ(Current(), "Base Layer.Idle");
}

TEST_F(AnimatorFixture, TriggerIsConsumedAndAnyStateSkipsItselfWhenAsked) {
  animator_->SetTrigger("Jump");
  // A set trigger reads as true until a transition uses it.
  EXPECT_TRUE(animator_->GetBool("Jump"));
  g_calls.clear();
  // Idle is stepped first and the change to Jump follows, so Jump stands at 0 when this step ends
  // and its event at 0 waits for the next one. That is why the list below has an IK call before
  // "Begin".
  Advance(0.25f);
  EXPECT_EQ(Current(), "Base Layer.Jump");
  EXPECT_FALSE(animator_->GetBool("Jump"));
  Advance(0.25f);  // the event at 0 goes out with the state's first step
  EXPECT_EQ(g_calls, (std::vector<std::string>{"IK 0", "Begin", "IK 0"}));
  // The any-state transition may not go to its own state, so while Jump plays the trigger stays
  // set and Jump runs on from 0.25 to 0.5.
  animator_->SetTrigger("Jump");
  Advance(0.25f);
  EXPECT_FLOAT_EQ(Time(), 0.5f);  // not restarted
  EXPECT_TRUE(animator_->GetBool("Jump"));  // and not consumed
  animator_->ResetTrigger("Jump");
  g_calls.clear();
  // Goes from 0.5 to 1.5 and so passes the end event at 1.
  Advance(1.0f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"End", "IK 0"}));
  Advance(1.0f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"End", "IK 0", "IK 0"}));  // a non-looping state plays its events once
  EXPECT_FLOAT_EQ(Time(), 2.5f);  // normalised time keeps growing past the end
}

TEST_F(AnimatorFixture, CrossFadeTakesItsDurationInFrames) {
  // A short name is enough to find Walk inside the sub-machine.
  animator_->Play("Walk");
  animator_->CrossFadeInFixedTime("Run", 0.5f);
  EXPECT_TRUE(animator_->IsInTransition(0));
  (*engine_)->RunFrames(29);
  EXPECT_TRUE(animator_->IsInTransition(0));
  (*engine_)->RunFrames(1);
  EXPECT_FALSE(animator_->IsInTransition(0));
  EXPECT_EQ(Current(), "Base Layer.Move.Run");
  EXPECT_NEAR(Time(), 0.5f, 1e-4f);
}

TEST_F(AnimatorFixture, NormalizedCrossFadeUsesTheSourceLengthAtItsSpeed) {
  animator_->Play("Walk");
  animator_->SetFloat("Mul", 4);  // Walk lasts 2 / 4 s
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).length, 0.5f);
  // The duration is a share of the source state: 0.5 of Walk's 0.5 s is 0.25 s. The last argument
  // starts Run at 0.25 of its own length, so when the fade ends Run stands at 0.25 + 0.25 = 0.5.
  animator_->CrossFade("Run", 0.5f, 0, 0.25f);  // a quarter second
  EXPECT_FLOAT_EQ(animator_->GetNextAnimatorStateInfo(0).normalizedTime, 0.25f);
  Advance(0.125f);
  EXPECT_FLOAT_EQ(Time(), 0.25f);  // Walk still advances, at four times its speed
  Advance(0.125f);
  EXPECT_EQ(Current(), "Base Layer.Move.Run");
  EXPECT_FLOAT_EQ(Time(), 0.5f);
}

TEST_F(AnimatorFixture, PlayKeepsACurrentStateUnlessGivenATime) {
  Advance(0.25f);
  // Without a time, playing the state that is already current changes nothing; with one, it jumps
  // there.
  animator_->Play("Idle");
  EXPECT_FLOAT_EQ(Time(), 0.25f);
  animator_->Play("Idle", 0, 0.75f);
  EXPECT_FLOAT_EQ(Time(), 0.75f);
  // Layer -1 leaves the layer to be found from the name. A state newly entered without a time
  // starts at 0.
  animator_->Play("Base Layer.Move.Run", -1);
  EXPECT_EQ(Current(), "Base Layer.Move.Run");
  EXPECT_FLOAT_EQ(Time(), 0);
  animator_->Play("Blink", 1, 0.5f);  // the same short name on the second layer
  EXPECT_FLOAT_EQ(Time(1), 0.5f);
  EXPECT_EQ(Current(0), "Base Layer.Move.Run");
}

TEST_F(AnimatorFixture, MissingStatesAndParametersWarnOncePerName) {
  ScopedLogCapture log;
  animator_->Play("Fly");
  animator_->Play("Fly");
  animator_->SetFloat("Height", 1);
  animator_->SetFloat("Height", 2);
  animator_->SetInteger("Speed", 3);
  EXPECT_EQ(Current(), "Base Layer.Idle");
  // Five calls give three warnings: the repeated Fly and the repeated Height are silent. Using
  // Speed as an integer is a separate complaint because the parameter exists but is a Float.
  EXPECT_EQ(log->Count(LogLevel::Warning), 3);
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "Animator on Hero: Play found no state 'Fly'"));
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "parameter 'Height' does not exist"));
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "SetInteger on parameter 'Speed', which is a Float"));
}

TEST_F(AnimatorFixture, DisablingPausesAndReactivatingTheObjectRestarts) {
  animator_->SetBool("Run", true);
  animator_->SetFloat("Speed", 1);
  (*engine_)->RunFrames(3);
  ASSERT_EQ(Current(), "Base Layer.Move.Run");
  float t = Time();
  // Disabling the component only stops its clock, and state and time carry on when it is enabled
  // again. Deactivating the whole object, below, puts states and parameters back to their
  // defaults.
  animator_->SetEnabled(false);
  (*engine_)->RunFrames(5);
  EXPECT_FLOAT_EQ(Time(), t);
  animator_->SetEnabled(true);
  (*engine_)->RunFrames(1);
  EXPECT_GT(Time(), t);
  hero_->SetActive(false);
  hero_->SetActive(true);
  EXPECT_EQ(Current(), "Base Layer.Idle");
  EXPECT_FLOAT_EQ(Time(), 0);
  EXPECT_FALSE(animator_->GetBool("Run"));
  EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 0);
}

TEST_F(AnimatorFixture, IKPassRunsAfterEachUpdateAndWeightsStartAtZero) {
  Listener& listener = *hero_->GetComponent<Listener>();
  (*engine_)->RunFrames(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"IK 0", "IK 0"}));
  EXPECT_EQ(animator_->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(animator_->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.5f);
  // The weight has to be set again in each pass or it falls back to 0, while the position stays as
  // last set.
  listener.setWeights = false;
  (*engine_)->RunFrames(1);
  EXPECT_FLOAT_EQ(animator_->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0);
  EXPECT_EQ(animator_->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(1, 2, 3));
  // With the listener disabled its IK handler is not called, so the list stays empty.
  listener.SetEnabled(false);
  g_calls.clear();
  (*engine_)->RunFrames(1);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(AnimatorFixture, UpdateModesPickTheirClock) {
  // Under the physics clock the animator moves by whole fixed steps, so five of 0.02 s give 0.1
  // almost exactly. Six frames really last 100 002 µs, and that extra 2 µs is why the unscaled
  // check below allows a wider tolerance.
  animator_->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
  (*engine_)->RunFrames(6);  // 0.1 s: five fixed steps of 0.02 s
  EXPECT_NEAR(Time(), 0.1f, 1e-6f);
  animator_->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  (*engine_)->SetTimeScale(0);
  float t = Time();
  (*engine_)->RunFrames(6);
  EXPECT_NEAR(Time() - t, 0.1f, 1e-4f);
  animator_->SetUpdateMode(AnimatorUpdateMode::Normal);
  t = Time();
  (*engine_)->RunFrames(6);
  EXPECT_FLOAT_EQ(Time(), t);
}

TEST_F(AnimatorFixture, EventHandlerFailureIsLoggedAndReceiverlessEventsOnce) {
  ASSERT_TRUE(Load(R"({"type": "AnimatorController", "fields": {"layers": [{"name": "L", "states": [
    {"name": "S", "length": 1, "loop": true, "events": [{"time": 0.1, "function": "Boom"},
      {"time": 0.2, "function": "Nobody"}, {"time": 0.3, "function": "Begin"}]}]}]}})"));
  ScopedLogCapture log;
  // Passes 0.1, 0.2 and 0.3 in one step: Boom throws, Nobody has no receiver, and Begin is still
  // called. The next step passes the same three in the second loop, where only Boom is logged
  // again.
  Advance(0.5f);
  Advance(1.0f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Begin", "Begin"}));
  EXPECT_EQ(log->Count(LogLevel::Error), 3);  // the failure twice, the missing receiver once
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Exception in Hero.Boom: boom"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Animation event Nobody on Hero has no receiver"));
}

TEST_F(AnimatorFixture, RebindAndControllerSwap) {
  // Takes the animator out of Idle into Walk, so that Rebind has both a state and a parameter to
  // put back.
  animator_->SetFloat("Speed", 1);
  Advance(0.1f);
  animator_->Rebind();
  EXPECT_EQ(Current(), "Base Layer.Idle");
  EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 0);
  // A controller built in code instead of loaded. The animator is given a pointer to this local,
  // and the swap to nullptr further down ends its use before the local goes out of scope.
  AnimatorController other;
  AnimatorLayerDefinition layer;
  layer.name = "Only";
  AnimatorStateDefinition one;
  one.name = "One";
  one.length = 2;
  layer.root.states.push_back(one);
  other.layers.push_back(layer);
  animator_->SetRuntimeAnimatorController(&other);
  EXPECT_EQ(Current(), "Only.One");
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo(0).length, 2);
  // The parameters belong to the controller, so those of the old one are gone after the swap.
  EXPECT_FALSE(animator_->HasParameter("Speed"));
  animator_->SetRuntimeAnimatorController(nullptr);
  // Without a controller the state info is marked invalid, and advancing is allowed and does
  // nothing.
  EXPECT_FALSE(animator_->GetCurrentAnimatorStateInfo(0).valid);
  Advance(1);  // nothing to run
}

// One faulty layer: name becomes the test's suffix, layer is the JSON put into the controller, and
// problem is text that the logged error has to contain.
struct BadController {
  const char* name;
  const char* layer;
  const char* problem;
};

class BadControllers : public AnimatorFixture, public ::testing::WithParamInterface<BadController> {};

TEST_P(BadControllers, AreContentErrors) {
  ScopedLogCapture log;
  // The layer is set into a controller with a Float F and a Bool B. The cases can thus use F with
  // a mode that does not suit it, or ask for Q, which is not declared.
  std::string controller = std::string(R"({"type": "AnimatorController", "fields": {
    "parameters": [{"name": "F", "type": "Float"}, {"name": "B", "type": "Bool"}], "layers": [)") +
                           GetParam().layer + "]}}";
  // SetUp has already loaded the good controller before the log capture begins; this second load
  // replaces it and has to fail as a whole.
  EXPECT_FALSE(Load(controller));
  EXPECT_TRUE(log->Contains(LogLevel::Error, GetParam().problem)) << log->Lines().back().text;
}

// The function at the end names each test after its case instead of its index, so the names may
// hold only letters, digits and underscores and must differ from each other.
INSTANTIATE_TEST_SUITE_P(
    Animator, BadControllers,
    ::testing::Values(
        BadController{"UnknownTarget", R"({"name": "L", "states": [{"name": "A", "transitions": [{"to": "Z", "exitTime": 1}]}]})",
                      "layer 'L', state 'A', transition 0: no state Z to go to"},
        BadController{"NeitherConditionNorExitTime", R"({"name": "L", "states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
                      "a transition needs conditions or an exit time"},
        BadController{"ModeOfAnotherType",
                      R"({"name": "L", "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "F", "mode": "If"}]}]}]})",
                      "mode If does not suit the parameter F"},
        BadController{"UnknownParameter",
                      R"({"name": "L", "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Q", "mode": "If"}]}]}]})",
                      "no parameter Q"},
        BadController{"ZeroLength", R"({"name": "L", "states": [{"name": "A", "length": 0}]})", "the length must be above 0"},
        BadController{"EventOutside", R"({"name": "L", "states": [{"name": "A", "events": [{"time": 1.5, "function": "X"}]}]})",
                      "event X lies outside 0..1"},
        BadController{"DuplicateName", R"({"name": "L", "states": [{"name": "A"}], "stateMachines": [{"name": "A"}]})",
                      "the name is used twice"},
        BadController{"UnknownDefault", R"({"name": "L", "defaultState": "Q", "states": [{"name": "A"}]})", "no default state Q"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace animator_test
}  // namespace engine
