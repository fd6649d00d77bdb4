// Scene actions, the one-shot action and its conditions, the listeners, the
// counting volume and the one-shot player triggers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/legacy_animation.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/project_settings.h"
#include "game/world/disposable_event.h"
#include "game/world/player_triggers.h"
#include "game/world/put_basket_listener.h"
#include "game/world/scene_actions.h"
#include "game/world/storages.h"
#include "game/world/world_objects.h"
#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

using Events = std::vector<engine::InterfaceRef<IEvent>>;
using testing_support::CountingEvent;
using testing_support::HeldAnimation;

// The helpers share runs_ and the rig of the world fixture. A test that calls WalkIn or WalkOut
// must call MakeRig first, because both go through rig_.
class SceneActionsTest : public WorldFixture {
protected:
  // Actions answering as told, each counting its runs in runs_.
  Events Answering(const std::vector<bool>& answers) {
    // The counters get their final size before an event is bound to one. Growing the vector inside
    // the loop could move its elements and leave earlier events counting into freed memory. Each
    // call also starts the counts at 0 again, so events from an earlier call must not run
    // afterwards.
    runs_.assign(answers.size(), 0);
    Events events;
    for (std::size_t i = 0; i < answers.size(); ++i)
      events.emplace_back(std::make_unique<CountingEvent>(runs_[i], answers[i]));
    return events;
  }
  // Hands back a component on a sleeping object, so that the caller can set its private fields and
  // then call Wake on its gameObject().
  template <class T>
  T& Component(const std::string& name) {
    engine::GameObject& go = Sleeping(name);
    T& component = go.AddComponent<T>();
    return component;
  }
  // A player body standing in a trigger volume that the test moves it into.
  engine::GameObject& TriggerVolume(const std::string& name, const engine::Vector3& at) {
    return Box(name, at, {2, 3, 2}, "Ignore Raycast", true);
  }
  // Teleports the body and then steps three frames, so the trigger callbacks have arrived before
  // the caller reads its counters.
  void WalkIn(const engine::Vector3& at) {
    rig_->rigidbody->transform().SetPosition(at);
    Frames(3);
  }
  // Parks the body at z = -20, where the rigs of these tests also start and where no trigger
  // volume stands. A WalkIn counts as a new entry only if the body was outside before it.
  void WalkOut() {
    rig_->rigidbody->transform().SetPosition({0, 0, -20});
    Frames(3);
  }

  // One counter per event of the latest Answering call, in list order. The events write into these
  // elements, so the vector must keep its size while they can still run.
  std::vector<int> runs_;
};

// A counting one-shot object for the conditions and the listeners.
DisposableBehaviour& OneShot(engine::GameObject& go) { return go.AddComponent<DisposableBehaviour>(); }

// Each case builds an action, invokes it twice and compares the runs, the answer and the
// disposals. The answer of the first run decides whether the action is used up, and so what the
// second run may do.
TEST_F(SceneActionsTest, TheOneShotActionIsUsedUpOnlyWhenItsConditionSaysSo) {
  struct Case {
    const char* name;
    bool watched;         // AllTrueNotDisposed over a one-shot object, else AllTrue
    bool watchedDisposed;
    bool restoredDisposed;  // the action itself came back used up
    std::vector<bool> answers;
    // A 0 marks an event that was not reached: answers {true, false, true} give {1, 1, 0}, because
    // the second event ends the list before the third.
    std::vector<int> runs;  // after the first run
    bool answer;
  };
  const Case cases[] = {
      {"the first false stops the list", false, false, false, {true, false, true}, {1, 1, 0}, false},
      {"all true", false, false, false, {true, true}, {1, 1}, true},
      {"an empty list", false, false, false, {}, {}, true},
      {"a used-up watched object", true, true, false, {true}, {0}, false},
      {"an available watched object", true, false, false, {true, true}, {1, 1}, true},
      {"a used-up action", false, false, true, {true}, {0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& go = Sleeping(c.name);
    auto& action = go.AddComponent<DisposableEvent>();
    if (c.watched) {
      DisposableBehaviour& watched = OneShot(go);
      // The watched object is used up before the first TryInvoke, so the condition refuses without
      // running the list and the counter stays at 0.
      if (c.watchedDisposed) watched.Dispose();
      auto condition = std::make_unique<AllTrueNotDisposed>();
      // The field is set before the condition moves into the action; after the move this pointer
      // is empty.
      SetField(*condition, "_disposable", engine::Ref<IEnvironmentDisposable>(&watched));
      SetField(action, "_condition", engine::InterfaceRef<IDisposeEventCondition>(std::move(condition)));
    } else {
      SetField(action, "_condition", engine::InterfaceRef<IDisposeEventCondition>(std::make_unique<AllTrue>()));
    }
    SetField(action, "_events", Answering(c.answers));
    // The state is set before Wake and before the subscription below, as for an action restored
    // from a save. That is why this case expects IsDisposed() to be true with 0 disposals counted.
    if (c.restoredDisposed) action.MoveToState(DisposableState::Disposed);
    Wake(go);
    int disposals = 0;
    action.OnDisposed().Subscribe([&] { ++disposals; });

    // An empty list answers true, since no event in it said false, and so it uses the action up as
    // well.
    EXPECT_EQ(action.TryInvoke(), c.answer);
    EXPECT_EQ(runs_, c.runs);
    EXPECT_EQ(disposals, c.answer ? 1 : 0);
    EXPECT_EQ(action.IsDisposed(), c.answer || c.restoredDisposed);

    // A second pass answers false: a used-up action runs nothing, one still
    // available runs its list again from the start.
    const bool available = !action.IsDisposed();
    // A copy, because the second TryInvoke changes runs_ itself.
    const std::vector<int> before = runs_;
    EXPECT_FALSE(action.TryInvoke());
    // The first case goes from {1, 1, 0} to {2, 2, 0}, since its action is still available. The
    // all-true case stays at {1, 1}, since its action is used up.
    for (std::size_t i = 0; i < runs_.size(); ++i) EXPECT_EQ(runs_[i], before[i] + (available ? c.runs[i] : 0));
    EXPECT_EQ(disposals, c.answer ? 1 : 0);
  }
}

// The one event would answer true, so a count of 0 shows that the action stops at the missing
// condition before it reaches its list.
TEST_F(SceneActionsTest, AnActionWithoutAConditionStaysAvailableAndSaysWhy) {
  engine::GameObject& go = Sleeping("Broken");
  auto& action = go.AddComponent<DisposableEvent>();
  SetField(action, "_events", Answering({true}));
  Wake(go);
  EXPECT_FALSE(action.TryInvoke());
  EXPECT_FALSE(action.IsDisposed());
  EXPECT_EQ(runs_, std::vector<int>{0});
  // The message begins with the object's name, which lets a reader of the log find the object to
  // repair.
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Broken: DisposableEvent has no condition"));
}

TEST_F(SceneActionsTest, SwitchAvailableSetsTheFlagAndTheTargetingLayer) {
  const struct {
    bool target;
    const char* layer;
  } cases[] = {{false, "Ignore Raycast"}, {true, "InteractionView"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    engine::GameObject& go = Sleeping("Box");
    // Default is neither of the two expected layers, so the final check can pass only if the
    // action changed the layer.
    go.SetLayer(engine::LayerMask::NameToLayer("Default"));
    auto& box = go.AddComponent<FakeInteraction>();
    // The flag starts as the opposite of the target, for the same reason: an action that did
    // nothing would fail both cases.
    SetField(box, "_isAvailable", !c.target);
    Wake(go);
    SwitchAvailable action;
    SetField(action, "_entitys", std::vector<EntityAvailable>{{engine::Ref<InteractableEntity>(&box), c.target}});
    EXPECT_TRUE(action.TryInvoke());
    EXPECT_EQ(box.IsAvailable(), c.target);
    EXPECT_EQ(go.Layer(), engine::LayerMask::NameToLayer(c.layer));
  }
}

TEST_F(SceneActionsTest, ThePlainActionsActOnEveryEntryAndSkipMissingOnes) {
  engine::GameObject& crate = engine_->GetWorld().CreateGameObject("Crate");
  auto& body = crate.AddComponent<engine::Rigidbody>();
  crate.AddComponent<engine::BoxCollider>();
  engine::GameObject& mark = engine_->GetWorld().CreateGameObject("Mark");
  mark.transform().SetPositionAndRotation({3, 1, -2}, engine::math::Euler(0, 90, 0));
  ChangeRigidbodyPosition move;
  // The second entry has a target pose but no rigidbody. It must be passed over without a crash
  // and without turning the answer to false.
  SetField(move, "_positions",
           std::vector<RigidbodyPosition>{{engine::Ref<engine::Rigidbody>(&body), engine::Ref<engine::Transform>(&mark.transform())},
                                          {engine::Ref<engine::Rigidbody>(), engine::Ref<engine::Transform>(&mark.transform())}});
  EXPECT_TRUE(move.TryInvoke());
  // Both checks allow a small tolerance, because the pose goes through floating-point positions
  // and quaternions.
  EXPECT_NEAR(engine::math::Distance(body.Position(), {3, 1, -2}), 0, 1e-5);
  EXPECT_NEAR(engine::math::Angle(body.Rotation(), mark.transform().Rotation()), 0, 0.01);

  engine::GameObject& fan = Sleeping("Fan");
  auto& spin = fan.AddComponent<engine::LegacyAnimation>();
  spin.AddClip({"Spin", 2});
  spin.SetDefaultClip("Spin");
  Wake(fan);
  PlayAnimation play;
  // The null entry follows the valid one, so the action has to get past it to answer true.
  SetField(play, "_animations", std::vector<engine::Ref<engine::LegacyAnimation>>{&spin, nullptr});
  EXPECT_TRUE(play.TryInvoke());
  EXPECT_TRUE(spin.IsPlaying("Spin"));
}

TEST_F(SceneActionsTest, ListenersFollowTheirFlagAndTheirSourceWhileEnabled) {
  MakeRig({.position = {0, 0, -20}}, false);
  // A kinematic body is not moved by gravity or contacts, so it stays where WalkIn and WalkOut put
  // it.
  rig_->rigidbody->SetIsKinematic(true);
  engine::GameObject& gate = TriggerVolume("Gate", {0, 1.5f, 0});
  auto& walkIn = gate.AddComponent<PlayerTriggerListener>();
  int entries = 0;
  SetField(walkIn, "_enter", CountingEvents(entries));

  engine::GameObject& basketGo = Sleeping("Basket");
  auto& basket = basketGo.AddComponent<BikeBasket>();
  Wake(basketGo);
  // The listener gets its basket and its events before Wake, so both are in place when it is first
  // enabled.
  auto& put = Component<PutBasketListener>("Put");
  int puts = 0;
  SetField(put, "_basket", engine::Ref<BikeBasket>(&basket));
  SetField(put, "_events", CountingEvents(puts));
  Wake(put.gameObject());

  engine::GameObject& crate = Sleeping("Crate");
  DisposableBehaviour& oneShot = OneShot(crate);
  Wake(crate);
  auto& used = Component<DisposableListener>("Used");
  int uses = 0;
  SetField(used, "_disposable", engine::Ref<IEnvironmentDisposable>(&oneShot));
  SetField(used, "_events", CountingEvents(uses));
  Wake(used.gameObject());

  // ChangeActive switches the flag of both listeners that have one.
  auto Switch = [&](bool on) {
    // The third entry refers to nothing; the action skips it and still answers true. Both real
    // listeners get the same flag.
    ChangeActive change;
    SetField(change, "_activatables", std::vector<ActivatableData>{{engine::Ref<IActivatable>(&walkIn), on},
                                                                    {engine::Ref<IActivatable>(&put), on},
                                                                    {engine::Ref<IActivatable>(), on}});
    EXPECT_TRUE(change.TryInvoke());
  };
  basket.OnReceiveItem.Raise();
  EXPECT_EQ(puts, 0) << "the basket listener starts unavailable";
  Switch(true);
  basket.OnReceiveItem.Raise();
  basket.OnReceiveItem.Raise();
  WalkIn({0, 0, 0});
  // The body has to leave between the two entries, because standing in the gate does not count
  // again. Two entries and two raises give 2 and 2.
  WalkOut();
  WalkIn({0, 0, 0});
  EXPECT_EQ(puts, 2);
  EXPECT_EQ(entries, 2) << "each entry runs the list again";
  // Leaving before the flag goes off makes the next WalkIn a real entry, so only the flag can
  // explain why entries stays at 2.
  WalkOut();
  Switch(false);
  basket.OnReceiveItem.Raise();
  WalkIn({0, 0, 0});
  EXPECT_EQ(puts, 2);
  EXPECT_EQ(entries, 2);

  // Disabled listeners hear nothing, whatever their flag.
  Switch(true);
  // The flags were just switched on, so from here the silence comes from the inactive objects
  // alone.
  put.gameObject().SetActive(false);
  used.gameObject().SetActive(false);
  basket.OnReceiveItem.Raise();
  // This uses up the one-shot object while its listener is inactive. The use is not reported
  // later, and the checks below need new objects.
  oneShot.Dispose();
  EXPECT_EQ(puts, 2);
  EXPECT_EQ(uses, 0);
  put.gameObject().SetActive(true);
  basket.OnReceiveItem.Raise();
  // One raise adds exactly one run, so disabling and enabling neither lost the flag nor left the
  // listener subscribed twice.
  EXPECT_EQ(puts, 3);

  // Enabled, the one-shot listener runs at the use; one that came back used up runs nothing.
  engine::GameObject& other = Sleeping("Other");
  DisposableBehaviour& second = OneShot(other);
  // Restored as used up before Wake and then initialized. Enabling the listener on it must not be
  // mistaken for a new use, so uses stays at 0.
  second.MoveToState(DisposableState::Disposed);
  Wake(other);
  second.Initialize();
  SetField(used, "_disposable", engine::Ref<IEnvironmentDisposable>(&second));
  used.gameObject().SetActive(true);
  EXPECT_EQ(uses, 0);
  engine::GameObject& third = Sleeping("Third");
  DisposableBehaviour& fresh = OneShot(third);
  Wake(third);
  // The listener goes inactive before its reference changes, so it meets the fresh object on being
  // enabled. The Dispose that follows is then the first use it hears.
  used.gameObject().SetActive(false);
  SetField(used, "_disposable", engine::Ref<IEnvironmentDisposable>(&fresh));
  used.gameObject().SetActive(true);
  fresh.Dispose();
  EXPECT_EQ(uses, 1);
}

// The enter list runs when the count rises from 0 to 1 and the exit list when it falls from 1 to
// 0. Changes between 1 and 2 run neither.
TEST_F(SceneActionsTest, TheVolumeCountsOnlyTaggedCollidersAndActsOnItsEdges) {
  engine::GameObject& room = Box("Room", {0, 0, 0}, {4, 4, 4}, "Ignore Raycast", true);
  auto& volume = room.AddComponent<VolumeTrigger>();
  int enters = 0, exits = 0;
  SetField(volume, "_enterEvents", CountingEvents(enters));
  SetField(volume, "_exitEvents", CountingEvents(exits));
  auto Mover = [&](const char* name, const char* tag) -> engine::Transform& {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name);
    go.SetTag(tag);
    go.SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
    // Each mover starts at z = 20, outside the room, so creating it does not count as an entry.
    go.transform().SetPosition({0, 0, 20});
    go.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
    go.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    return go.transform();
  };
  engine::Transform& first = Mover("First", "RenderController");
  engine::Transform& second = Mover("Second", "RenderController");
  engine::Transform& stranger = Mover("Stranger", "Untagged");
  auto Move = [&](engine::Transform& t, float z) {
    t.SetPosition({0, 0, z});
    Frames(2);
  };
  // The rows form one sequence and hold running totals, so they cannot be reordered. The first
  // mover brings the count to 1 and enters to 1, the second makes it 2. Their leaving gives 1,
  // then 0 with the first exit, and the return of the second makes enters 2.
  const struct {
    engine::Transform* mover;
    float z;
    int count, enters, exits;
  } steps[] = {
      {&stranger, 0, 0, 0, 0},  {&first, 0, 1, 1, 0},    {&second, 0, 2, 1, 0}, {&stranger, 20, 2, 1, 0},
      {&first, 20, 1, 1, 0},    {&second, 20, 0, 1, 1},  {&second, 0, 1, 2, 1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.mover->gameObject().Name() + " to " + std::to_string(s.z));
    Move(*s.mover, s.z);
    EXPECT_EQ(volume.CollisionCount(), s.count);
    EXPECT_EQ(enters, s.enters);
    EXPECT_EQ(exits, s.exits);
  }

  // The steps without the tag test are not clamped: below 0, an entry runs
  // nothing until the count is back at 0.
  volume.DecrementCounter();
  // The last step left one collider inside, so the decrement took the count from 1 to 0 and ran
  // the exit list a second time.
  EXPECT_EQ(exits, 2);
  volume.DecrementCounter();
  volume.IncrementCounter();
  // The count went from 0 to -1 and back to 0. Arriving at 0 from below is no entry, so enters
  // stays at 2 until the next increment makes the count 1.
  EXPECT_EQ(volume.CollisionCount(), 0);
  EXPECT_EQ(enters, 2);
  volume.IncrementCounter();
  EXPECT_EQ(enters, 3);
}

TEST_F(SceneActionsTest, APlayerTriggerFiresOnceArmedAndACutSceneTriggerPlaysOnce) {
  MakeRig({.position = {0, 0, -20}}, false);
  rig_->rigidbody->SetIsKinematic(true);
  engine::GameObject& plain = TriggerVolume("Plain", {0, 1.5f, 0});
  // The object is inactive while the trigger is added and becomes active in Wake, so the component
  // does not start half set up.
  plain.SetActive(false);
  auto& trigger = plain.AddComponent<DisposablePlayerTrigger>();
  Wake(plain);
  int disposals = 0;
  trigger.OnDisposed().Subscribe([&] { ++disposals; });
  WalkIn({0, 0, 0});
  WalkOut();
  EXPECT_FALSE(trigger.IsDisposed()) << "never armed, it ignores the player";
  // Arming does not use the trigger up; the next entry does. The second entry after it finds the
  // trigger disposed, hence a single disposal.
  trigger.TryActivate();
  WalkIn({0, 0, 0});
  WalkOut();
  WalkIn({0, 0, 0});
  WalkOut();
  EXPECT_TRUE(trigger.IsDisposed());
  EXPECT_EQ(disposals, 1);

  // Cut-scene triggers, a fresh one and one that came back used up.
  engine::GameObject& scene = engine_->GetWorld().CreateGameObject("CutScene");
  auto& animation = scene.AddComponent<HeldAnimation>();
  auto& player = scene.AddComponent<CutScenePlayer>();
  player.Animation = &animation;
  auto CutSceneTriggerAt = [&](const char* name, float x, bool restoredDisposed) -> CutSceneTrigger& {
    engine::GameObject& go = TriggerVolume(name, {x, 1.5f, 0});
    go.SetActive(false);
    auto& t = go.AddComponent<CutSceneTrigger>();
    // The trigger is armed through its field, so the restored one is both armed and used up. Its
    // silence then comes from the used-up state and not from being unarmed.
    SetField(t, "_isActive", true);
    SetField(t, "_cutScenePlayer", engine::Ref<CutScenePlayer>(&player));
    if (restoredDisposed) t.MoveToState(DisposableState::Disposed);
    Wake(go);
    t.Initialize();
    return t;
  };
  // The two triggers stand at x = 10 and x = 20, apart from each other and from the first volume
  // at 0, so each walk enters one of them.
  CutSceneTrigger& restored = CutSceneTriggerAt("Restored", 10, true);
  WalkIn({10, 0, 0});
  WalkOut();
  EXPECT_EQ(animation.plays, 0) << "a restored trigger plays nothing";
  EXPECT_TRUE(restored.IsDisposed());

  CutSceneTrigger& fresh = CutSceneTriggerAt("Fresh", 20, false);
  int enters = 0;
  player.OnEnter().Subscribe([&] { ++enters; });
  WalkIn({20, 0, 0});
  EXPECT_TRUE(fresh.IsDisposed());
  EXPECT_EQ(animation.plays, 1);
  EXPECT_TRUE(animation.Running()) << "started, not awaited";
  // The held animation ends before the second entry. A scene still running can then not be the
  // reason that nothing plays again.
  animation.Finish();
  WalkOut();
  WalkIn({20, 0, 0});
  EXPECT_EQ(animation.plays, 1);
  EXPECT_EQ(enters, 1);
}

TEST_F(SceneActionsTest, ACutSceneTriggerWithoutItsPlayerIsUsedUpAndSaysWhy) {
  MakeRig({.position = {0, 0, -20}}, false);
  rig_->rigidbody->SetIsKinematic(true);
  engine::GameObject& go = TriggerVolume("Lonely", {0, 1.5f, 0});
  go.SetActive(false);
  auto& trigger = go.AddComponent<CutSceneTrigger>();
  trigger.TryActivate();
  Wake(go);
  int disposals = 0;
  trigger.OnDisposed().Subscribe([&] { ++disposals; });
  WalkIn({0, 0, 0});
  // The trigger is used up by the entry although it has nothing to play, so the error below is not
  // repeated at each later entry.
  EXPECT_EQ(disposals, 1);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Lonely: CutSceneTrigger has no cut-scene player"));
}

}  // namespace
}  // namespace game::world_test
