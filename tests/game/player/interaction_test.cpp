// Interaction targeting and the interactable bases.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/primitive_colliders.h"
#include "engine/runtime/engine.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/player/interaction/environment_interaction.h"
#include "game/player/interaction/interactor.h"
#include "tests/support/game/player_fixture.h"
#include "tests/support/game/test_doubles.h"
#include "tests/support/set_field.h"

namespace game::player_test {
namespace {

using engine::InterfaceRef;
using testing_support::PlayerRigOptions;
using testing_support::CountingEvents;
using testing_support::SetField;

// An interactable whose flags the test sets, and which notes the frames in which
// a targeting pass looked at it.
class Target : public EnvironmentInteraction {
public:
  // Identifies the target in the event log.
  std::string name;
  int uses = 0;
  // Mutable because the availability query is const. A set of frame numbers counts several queries
  // in one frame as a single pass.
  mutable std::set<std::uint64_t> passFrames;

  // Records the frame and then gives the base's answer, so watching a target does not change how
  // it is targeted. The pass counts rely on a targeting pass asking this.
  bool IsAvailable() const override {
    passFrames.insert(engine::Time::FrameCount());
    return EnvironmentInteraction::IsAvailable();
  }

protected:
  void OnInteract(Player&) override { ++uses; }
};

// A dispose condition that runs every action and answers as told.
struct RunAll : IDisposeEventCondition {
  explicit RunAll(bool answer) : answer(answer) {}
  // Runs the actions before answering, so they have run even when the answer is a refusal.
  bool TryDispose(const std::vector<InterfaceRef<IEvent>>& events) override {
    for (const auto& e : events) e->TryInvoke();
    return answer;
  }
  bool answer;
};

// Tests that need targeting call MakeInteractor first. The others build just the rig and leave
// interactor_ null.
class InteractionTest : public PlayerFixture {
protected:
  // All three events write to one log, so a test can check their order as well as their number, as
  // in "in A, out A".
  void MakeInteractor(const PlayerRigOptions& options = {}) {
    MakeRig(options, false);
    interactor_ = std::make_unique<Interactor>(*rig_->sensor, rig_->data);
    interactor_->OnGetInSight.Subscribe([this](IInteractable& i) { events_.Add("in " + NameOf(i)); });
    interactor_->OnGetOutSight.Subscribe([this](IInteractable& i) { events_.Add("out " + NameOf(i)); });
    interactor_->OnIteractableUpdated.Subscribe([this](IInteractable& i) { events_.Add("updated " + NameOf(i)); });
  }
  // Disposes in the destructor body, while the log and the base's rig still exist. events_ is
  // declared after interactor_ and is therefore destroyed before it, and the subscriptions write
  // to it. A test may already have disposed the interactor, so a second Dispose has to be
  // harmless.
  ~InteractionTest() override {
    if (interactor_) interactor_->Dispose();
  }
  // Builds a target that a ray can hit: a half-metre box on the layer the interactor looks for.
  // With visibleFollows false, a test can set visibility and availability independently.
  Target& MakeTarget(const std::string& name, const engine::Vector3& at = {0, 0, 0}, bool visibleFollows = true) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name);
    go.transform().SetPosition(at);
    go.SetLayer(engine::LayerMask::NameToLayer("InteractionView"));
    go.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    Target& t = go.AddComponent<Target>();
    t.name = name;
    // Set before Construct, which applies the fields to the object.
    SetField(t, "_isVisibleAvailableOnly", visibleFollows);
    t.Construct();
    return t;
  }
  // Interactables that are not a Target, such as a DisposeInteraction, are logged as "other".
  static std::string NameOf(IInteractable& i) {
    auto* target = dynamic_cast<Target*>(&i);
    return target ? target->name : "other";
  }
  // Empties the log as it reads it, so a check sees just what happened since the last one.
  std::string Events() { return events_.Take(); }

  std::unique_ptr<Interactor> interactor_;
  testing_support::EventLog events_;
};

// Feeds hits to Evaluate by hand and runs no frames, so the targets' positions play no part and
// the reach holds what Enter and Exit put there.
TEST_F(InteractionTest, TargetingReportsSightChangesAndLossByTheRayAndTheReach) {
  MakeInteractor();
  Target& a = MakeTarget("A", {5, 0, 0}, false);
  Target& b = MakeTarget("B", {6, 0, 0}, false);
  InteractableSensor& reach = *rig_->sensor;
  Interactor& interactor = *interactor_;
  struct Step {
    const char* name;
    std::function<void()> act;
    const char* events;
    IInteractable* target;
  };
  // The steps form one sequence: each starts from the target, reach and flags the previous one
  // left, so they cannot be reordered or removed singly. Going straight from A to B raises no "out
  // A", so a listener must take "in B" as the end of A. An unavailable but visible target is
  // updated and stays the AvailableTarget.
  const Step steps[] = {
      {"the ray finds nothing in reach", [&] { interactor.Evaluate(&a); }, "", nullptr},
      {"in reach and hit: in sight", [&] { reach.Enter(a); interactor.Evaluate(&a); }, "in A", &a},
      {"hit again: nothing", [&] { interactor.Evaluate(&a); }, "", &a},
      {"unavailable but visible: updated", [&] { a.SetIsAvailable(false); interactor.Evaluate(&a); }, "updated A", &a},
      {"neither: out of sight", [&] { a.TrySetVisible(false); interactor.Evaluate(&a); }, "out A", nullptr},
      {"available again: in sight", [&] { a.SetIsAvailable(true); a.TrySetVisible(true); interactor.Evaluate(&a); }, "in A", &a},
      {"straight to another: only its in sight", [&] { reach.Enter(b); interactor.Evaluate(&b); }, "in B", &b},
      {"hit but out of reach: out of sight", [&] { reach.Exit(b); interactor.Evaluate(&b); }, "out B", nullptr},
      {"a miss without a target: nothing", [&] { interactor.Evaluate(nullptr); }, "", nullptr},
      {"a miss drops the target", [&] { interactor.Evaluate(&a); interactor.Evaluate(nullptr); }, "in A, out A", nullptr},
      {"the reach emptied drops the target", [&] { interactor.Evaluate(&a); reach.Exit(a); }, "in A, out A", nullptr},
      {"nothing in reach: no pass", [&] { interactor.Evaluate(&a); }, "", nullptr},
      {"activating drops a held target once", [&] { reach.Enter(a); interactor.Evaluate(&a); interactor.SetIsActive(true); },
       "in A, out A", nullptr},
      {"inactive: no pass", [&] { interactor.SetIsActive(false); interactor.Evaluate(&a); }, "", nullptr},
      {"active again, found again", [&] { interactor.SetIsActive(true); interactor.Evaluate(&a); }, "in A", &a},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    EXPECT_EQ(Events(), s.events);
    EXPECT_EQ(interactor.AvailableTarget(), s.target);
  }

  // Using the target: only while it is available.
  a.SetIsAvailable(false);
  // A is still visible, so this pass keeps it as the target, and the refusal below comes from its
  // availability and not from an empty target.
  interactor.Evaluate(&a);
  EXPECT_FALSE(interactor.TryInteract(*rig_->player));
  EXPECT_EQ(a.uses, 0);
  a.SetIsAvailable(true);
  interactor.Evaluate(&a);
  EXPECT_TRUE(interactor.TryInteract(*rig_->player));
  EXPECT_EQ(a.uses, 1);
  // Disposal stores its flags: no out-of-sight event at teardown.
  Events();
  // A is still targeted at this point, so a Dispose that reported the loss would show up in the
  // log.
  interactor.Dispose();
  EXPECT_EQ(Events(), "");
  EXPECT_FALSE(interactor.IsActive());
}

TEST_F(InteractionTest, TheRayStopsAtAWallAndLooksThroughTheLayersNothingIsTargetedOn) {
  // The radius of 4 exceeds both lever distances used here, 2.5 and 3.5 from the eye, so the
  // outcome depends on the ray and not on the reach.
  MakeInteractor({.reachRadius = 4});
  const engine::Vector3 eye = rig_->camera->transform().Position();
  Target& target = MakeTarget("Lever", eye + engine::Vector3{0, 0, 2.5f});
  struct Case {
    const char* layer;
    bool targeted;
  };
  // Default and Door block the view. A wall on one of the other eight layers is looked through,
  // and the lever behind it is targeted.
  const Case cases[] = {{"Default", false},      {"Door", false},        {"Ignore Raycast", true}, {"Overlay", true},
                        {"ClimbingPeak", true},  {"InvisibleWall", true}, {"Character", true},     {"PhysicsOnly", true},
                        {"Push", true},          {"ThudraTrigger", true}};
  Frames(2);  // the reach volume finds the lever
  ASSERT_TRUE(rig_->sensor->Contains(&target));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    // The wall fills 1.15 to 1.25 along the view, well before the lever's near face at 2.25, so a
    // blocking layer is hit first.
    engine::GameObject& wall = Box("Wall", eye + engine::Vector3{0, 0, 1.2f}, {2, 2, 0.1f}, c.layer);
    interactor_->UpdateTarget();
    EXPECT_EQ(interactor_->AvailableTarget() == &target, c.targeted);
    engine::Destroy(wall);
    Frames(1);
    // Finding the lever again with the wall gone shows that a miss above was the wall's doing.
    interactor_->UpdateTarget();
    EXPECT_EQ(interactor_->AvailableTarget(), &target);
    interactor_->SetIsActive(true);  // drop it for the next case
  }

  // Too far for the ray: no target.
  target.transform().SetPosition(eye + engine::Vector3{0, 0, 3.5f});
  Frames(2);
  interactor_->UpdateTarget();
  EXPECT_EQ(interactor_->AvailableTarget(), nullptr);
}

TEST_F(InteractionTest, OnePassPerUpdateDelayOfScaledTimeAndNoneWhilePausedOrWithNothingInReach) {
  // The delay is in milliseconds: 100 gives about ten passes in a second. The bounds of 9 and 11
  // allow for a pass falling on either edge of the interval.
  MakeInteractor({.updateDelay = 100});
  const engine::Vector3 eye = rig_->camera->transform().Position();
  Target& target = MakeTarget("Lever", eye + engine::Vector3{0, 0, 1.5f});
  Frames(2);
  ASSERT_TRUE(rig_->sensor->Contains(&target));
  // Starts the interactor's own timed passes. Tests that drive it through UpdateTarget or Evaluate
  // leave this out.
  interactor_->Initialize();
  // Discards looks made before the measured second.
  target.passFrames.clear();
  Frames(60);  // one second
  EXPECT_GE(target.passFrames.size(), 9u);
  EXPECT_LE(target.passFrames.size(), 11u);
  EXPECT_EQ(interactor_->AvailableTarget(), &target);

  target.passFrames.clear();
  // Frames go on but scaled time stands still, so the delay never elapses. The scale is global and
  // has to be set back to 1 before the next part.
  engine::Time::SetTimeScale(0);
  Frames(60);
  EXPECT_TRUE(target.passFrames.empty());
  engine::Time::SetTimeScale(1);

  target.passFrames.clear();
  // Takes the lever out of the reach by hand although it has not moved. The frames that follow do
  // not enter it again, so the reach stays empty.
  rig_->sensor->Exit(target);
  Frames(60);
  EXPECT_TRUE(target.passFrames.empty());
  EXPECT_EQ(interactor_->AvailableTarget(), nullptr);
}

TEST_F(InteractionTest, OneShotInteractionsAndTheirSavedState) {
  MakeInteractor({.reachRadius = 4});
  engine::GameObject& go = engine_->GetWorld().CreateGameObject("Box");
  const engine::Vector3 eye = rig_->camera->transform().Position();
  go.transform().SetPosition(eye + engine::Vector3{0, 0, 2});
  go.AddComponent<engine::BoxCollider>();
  auto& box = go.AddComponent<DisposeInteraction>();
  box.Construct();
  // The test never sets a layer; Construct put the object on the targeting one.
  EXPECT_EQ(go.Layer(), engine::LayerMask::NameToLayer("InteractionView"));
  int interacted = 0, disposed = 0;
  box.OnInteracted.Subscribe([&] { ++interacted; });
  box.OnDisposed().Subscribe([&] { ++disposed; });
  Frames(2);
  interactor_->UpdateTarget();
  ASSERT_EQ(interactor_->AvailableTarget(), &box);
  // Interacting does not dispose the box by itself: the disposal count is 1 after the explicit
  // Dispose below.
  EXPECT_TRUE(interactor_->TryInteract(*rig_->player));
  EXPECT_EQ(interacted, 1);

  box.Dispose();
  EXPECT_EQ(box.StateTitle(), DisposableState::Disposed);
  EXPECT_TRUE(box.IsDisposed());
  EXPECT_FALSE(box.IsAvailable());
  EXPECT_EQ(disposed, 1);
  EXPECT_EQ(go.Layer(), engine::LayerMask::NameToLayer("Ignore Raycast"));
  // Called on the box directly, past the interactor, to show that a disposed box refuses the use
  // itself.
  box.Interact(*rig_->player);
  EXPECT_EQ(interacted, 1);
  // The next pass looks through it and drops it.
  interactor_->UpdateTarget();
  EXPECT_EQ(interactor_->AvailableTarget(), nullptr);

  // A restored state is stored at once and applied by Initialize.
  box.MoveToState(DisposableState::Available);
  EXPECT_FALSE(box.IsAvailable());
  // Until this call the availability still answers for the old state, so a restore needs both
  // steps: MoveToState, then Initialize.
  box.Initialize();
  EXPECT_TRUE(box.IsAvailable());
  EXPECT_EQ(go.Layer(), engine::LayerMask::NameToLayer("InteractionView"));
  // The same restore in the other direction, which must not raise the disposal event.
  box.MoveToState(DisposableState::Disposed);
  box.Initialize();
  EXPECT_FALSE(box.IsAvailable());
  EXPECT_EQ(disposed, 1);  // a restore is no disposal
}

TEST_F(InteractionTest, AOneShotFakeInteractionDisposesWhenItsConditionSaysSo) {
  MakeRig({}, false);
  struct Case {
    const char* name;
    bool hasCondition, answer;
    int runs;
    bool disposed;
  };
  // The condition is what runs the actions. A refusal therefore still counts one run, while
  // without a condition nothing runs, nothing is disposed and an error is logged.
  const Case cases[] = {{"refused", true, false, 1, false}, {"used up", true, true, 1, true}, {"no condition", false, false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_->Clear();
    auto& fake = engine_->GetWorld().CreateGameObject("Fake").AddComponent<DisposeFakeInteraction>();
    int runs = 0;
    SetField(fake, "_startInteraction", CountingEvents(runs));
    if (c.hasCondition) {
      // The reference owns the condition, so it is moved into the field. This has to happen before
      // Construct and the first use.
      InterfaceRef<IDisposeEventCondition> condition(std::make_unique<RunAll>(c.answer));
      SetField(fake, "_condition", std::move(condition));
    }
    fake.Construct();
    fake.Interact(*rig_->player);
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(fake.IsDisposed(), c.disposed);
    EXPECT_EQ(log_->Contains(engine::LogLevel::Error, "has no condition"), !c.hasCondition);
    if (c.disposed) {
      fake.Interact(*rig_->player);
      EXPECT_EQ(runs, 1);  // used up
    }
  }
}

// Here the lever's icon, visibility and layer must change together with its availability.
TEST_F(InteractionTest, AFakeInteractionRunsItsActionsWhileAvailableAndFollowsTheTargetingLayers) {
  MakeRig({}, false);
  engine::GameObject& go = engine_->GetWorld().CreateGameObject("Lever");
  engine::GameObject& icon = engine_->GetWorld().CreateGameObject("Icon");
  auto& lever = go.AddComponent<FakeInteraction>();
  int runs = 0;
  SetField(lever, "_startInteraction", CountingEvents(runs));
  SetField(lever, "_icon", engine::Ref<engine::Transform>(&icon.transform()));
  // Starts the lever unavailable, so that Construct has something to apply.
  SetField(lever, "_isAvailable", false);
  lever.Construct();  // applies the editor's availability
  EXPECT_FALSE(icon.ActiveSelf());
  EXPECT_FALSE(lever.IsVisible());
  EXPECT_EQ(go.Layer(), engine::LayerMask::NameToLayer("Ignore Raycast"));
  EXPECT_FALSE(lever.TrySetVisible(true));  // visibility follows availability
  lever.Interact(*rig_->player);
  EXPECT_EQ(runs, 0);
  lever.SetIsAvailable(true);
  EXPECT_TRUE(icon.ActiveSelf());
  EXPECT_TRUE(lever.IsVisible());
  EXPECT_EQ(go.Layer(), engine::LayerMask::NameToLayer("InteractionView"));
  // Not a one-shot: both uses run the actions. The refused use above added nothing, so the total
  // is 2.
  lever.Interact(*rig_->player);
  lever.Interact(*rig_->player);
  EXPECT_EQ(runs, 2);
}

// A behaviour that logs its hooks.
class LoggingBehaviour : public DisposableBehaviour {
public:
  std::vector<std::string> hooks;

protected:
  // Runs when Initialize finds the disposed state, whereas OnDispose runs at the disposal itself.
  void OnDisposeInitialize() override { hooks.push_back("disposed"); }
  void OnAvailableInitialize() override { hooks.push_back("available"); }
  void OnDispose() override { hooks.push_back("dispose"); }
  void OnInitialize() override { hooks.push_back("initialize"); }
};

TEST_F(InteractionTest, ADisposableBehaviourRunsItsHooksInOrder) {
  auto& behaviour = engine_->GetWorld().CreateGameObject("Trap").AddComponent<LoggingBehaviour>();
  int disposed = 0;
  // Writes to the same list as the hooks, which fixes the event's place among them: after
  // OnDispose.
  behaviour.OnDisposed().Subscribe([&] {
    behaviour.hooks.push_back("event");
    ++disposed;
  });
  behaviour.Initialize();
  behaviour.Dispose();
  behaviour.Initialize();
  behaviour.MoveToState(DisposableState::Available);
  // The first Initialize gives "available, initialize", Dispose gives "dispose, event", and the
  // second Initialize gives "disposed, initialize". MoveToState adds no entry, though the state it
  // stores is visible at once.
  EXPECT_EQ(behaviour.hooks, (std::vector<std::string>{"available", "initialize", "dispose", "event", "disposed",
                                                       "initialize"}));
  EXPECT_FALSE(behaviour.IsDisposed());
  EXPECT_EQ(disposed, 1);
}

}  // namespace
}  // namespace game::player_test
