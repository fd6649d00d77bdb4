// Trigger volumes and the listeners of starts and ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/player/triggers/event_listeners.h"
#include "game/player/triggers/object_triggers.h"
#include "game/player/triggers/player_trigger.h"
#include "game/world/cut_scene_player.h"
#include "game/world/scene_actions.h"
#include "tests/support/game/fake_continuous.h"
#include "tests/support/game/player_fixture.h"
#include "tests/support/game/test_doubles.h"
#include "tests/support/set_field.h"

namespace game::player_test {
namespace {

using engine::InterfaceRef;
using engine::Vector3;
using testing_support::CountingEvents;
using testing_support::SetField;

// The callbacks the physics step makes, called by the test.
template <class T>
class Exposed : public T {
public:
  // The this-> is needed because T is a dependent base: without it the compiler would not look for
  // the callback in T. The wrappers are public, so a test can report an entry or an exit directly,
  // without moving a body through the volume.
  void Enter(engine::Collider& other) { this->OnTriggerEnter(other); }
  void Exit(engine::Collider& other) { this->OnTriggerExit(other); }
};

class TriggerTest : public PlayerFixture {
protected:
  // Builds the box first and then adds the trigger type under test to it, so the component joins
  // an object that already has its collider. The result refers to the component in the world, not
  // to a copy.
  template <class T>
  T& Volume(const std::string& name, const Vector3& at, const Vector3& size = {2, 3, 2}) {
    engine::GameObject& go = Box(name, at, size, "Ignore Raycast", true);
    return go.AddComponent<T>();
  }
  // Records a player trigger's events.
  template <class T>
  void Watch(T& trigger) {
    // Both handlers write into the fixture's one log, so with two watched triggers the text does
    // not say which of them raised the event. A test has to drive one trigger at a time and read
    // the log in between. The handlers capture this and must not be raised once the fixture is
    // gone.
    trigger.OnPlayerEnter.Subscribe([this](PlayerTrigger&, const PlayerBody&) { events_.Add("enter"); });
    trigger.OnPlayerExit.Subscribe([this](PlayerTrigger&, const PlayerBody&) { events_.Add("exit"); });
  }
  // Reading also empties the log, so each check sees just the events since the last one. Several
  // events come joined, as in "enter, exit".
  std::string Events() { return events_.Take(); }
  testing_support::EventLog events_;
};

TEST_F(TriggerTest, PlayerTriggersGuardTheEntryAndValidateTheSideOfPassage) {
  auto& rig = MakeRig({}, false);
  Frames(1);
  engine::Collider& body = *rig.capsule;
  auto& plain = Volume<Exposed<PlayerTrigger>>("Plain", {0, 1, 5});
  auto& sided = Volume<Exposed<DirectionPlayerTrigger>>("Sided", {0, 1, 5});
  engine::Transform& ahead = engine_->GetWorld().CreateGameObject("Ahead").transform();  // forward +z
  SetField(sided, "_enterDirection", engine::Ref<engine::Transform>(&ahead));
  SetField(sided, "_angle", 45.0f);
  Watch(plain);
  Watch(sided);
  engine::GameObject& crate = Box("Crate", {3, 1, 0}, {1, 1, 1});
  crate.AddComponent<engine::Rigidbody>();
  Frames(1);
  engine::Transform& eye = rig.camera->transform();
  // One callback and the state expected after it. The rows share the two triggers, so each starts
  // from the inside mark the row before it left, and moving or removing a row changes what the
  // later ones mean.
  struct Step {
    const char* name;
    PlayerTrigger* trigger;
    bool enter;
    engine::Collider* collider;
    Vector3 camera;
    const char* events;
    bool inside;
  };
  // The sided volume stands at z 5 and its direction points along +z. Seen from the camera at z 0
  // its position lies along (0, -1, 5), about 11 degrees off that direction and within the 45 set
  // above; from z 10 it lies along (0, -1, -5), about 169 degrees off. The rows move the camera
  // and pass the same body collider, so the camera's place decides the side.
  const Step steps[] = {
      {"the body enters", &plain, true, &body, {0, 2, 0}, "enter", true},
      {"a second entry without an exit", &plain, true, &body, {0, 2, 0}, "", true},
      {"the body leaves", &plain, false, &body, {0, 2, 0}, "exit", false},
      {"another body", &plain, true, crate.GetComponent<engine::Collider>(), {0, 2, 0}, "", false},
      {"from the side the direction points away from", &sided, true, &body, {0, 2, 0}, "enter", true},
      {"an exit with no exit direction always counts", &sided, false, &body, {0, 2, 10}, "exit", false},
      {"from the wrong side: marked inside, no event", &sided, true, &body, {0, 2, 10}, "", true},
      {"... and a later entry is ignored", &sided, true, &body, {0, 2, 0}, "", true},
      {"the exit clears the mark", &sided, false, &body, {0, 2, 0}, "exit", false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    eye.SetPosition(s.camera);
    // The table holds base pointers, which do not have the public wrappers, so the comparison
    // picks the variable with the right exposed type.
    if (s.trigger == &plain)
      s.enter ? plain.Enter(*s.collider) : plain.Exit(*s.collider);
    else
      s.enter ? sided.Enter(*s.collider) : sided.Exit(*s.collider);
    EXPECT_EQ(Events(), s.events);
    EXPECT_EQ(s.trigger->IsPlayerInTrigger(), s.inside);
  }
  // With an exit direction, leaving on the wrong side raises nothing but clears the mark.
  SetField(sided, "_exitDirection", engine::Ref<engine::Transform>(&ahead));
  // The entry is made from the accepted side, so the mark is set and the exit has something to
  // clear. The log then holds the entry alone, although the player counts as outside again.
  eye.SetPosition({0, 2, 0});
  sided.Enter(body);
  eye.SetPosition({0, 2, 10});
  sided.Exit(body);
  EXPECT_EQ(Events(), "enter");
  EXPECT_FALSE(sided.IsPlayerInTrigger());
}

TEST_F(TriggerTest, ACrossingBodyEntersAndLeavesOnceAndADeactivatedOneLeavesNoExit) {
  auto& rig = MakeRig({.position = {0, 0, -4}}, false);
  // Kinematic, so that the positions the test sets decide where the body is, and not gravity or
  // contacts.
  rig.rigidbody->SetIsKinematic(true);
  auto& trigger = Volume<PlayerTrigger>("Gate", {0, 1.5f, 0}, {4, 3, 1});
  auto& listener = trigger.gameObject().AddComponent<PlayerTriggerListener>();
  int runs = 0;
  SetField(listener, "_enter", CountingEvents(runs));
  Watch(trigger);
  // The 41 positions run from z -4 to z 4. The gate is 1 m deep, so a step of 0.2 m leaves several
  // frames inside it and cannot jump over it.
  for (int i = 0; i <= 40; ++i) {  // through the gate at 0.2 m a frame
    rig.rigidbody->transform().SetPosition({0, 0, -4 + 0.2f * static_cast<float>(i)});
    Frames(1);
  }
  EXPECT_EQ(Events(), "enter, exit");
  EXPECT_EQ(runs, 1);

  // Back into the gate, then switched off inside: no exit comes.
  rig.rigidbody->transform().SetPosition({0, 0, 0});
  Frames(3);
  EXPECT_EQ(Events(), "enter");
  // The log stays empty and the mark stays set after this, so a body switched off inside is still
  // counted as inside.
  rig.body->SetActive(false);
  Frames(3);
  EXPECT_EQ(Events(), "");
  EXPECT_TRUE(trigger.IsPlayerInTrigger());
  // On again inside: a new entry, which the guard ignores; the listener has none.
  rig.body->SetActive(true);
  Frames(3);
  EXPECT_EQ(Events(), "");
  // The three runs are the crossing, the return to z 0 and the switching on again. The last one
  // reached the listener but not the log, which shows that the listener does not go through the
  // trigger's guard.
  EXPECT_EQ(runs, 3);
  // With the listener off, the trigger goes on raising its own events. The real exit at z 5 clears
  // the mark left over from the switching off, so the next entry is reported again, while the
  // count of runs stays at 3.
  listener.SetActive(false);
  rig.rigidbody->transform().SetPosition({0, 0, 5});
  Frames(3);
  rig.rigidbody->transform().SetPosition({0, 0, 0});
  Frames(3);
  EXPECT_EQ(Events(), "exit, enter");
  EXPECT_EQ(runs, 3);
}

TEST_F(TriggerTest, ObjectAndSimpleTriggers) {
  auto& objectTrigger = Volume<Exposed<SceneObjectTrigger>>("Watch", {0, 0, 0});
  auto& simple = Volume<Exposed<SimpleTrigger>>("Any", {0, 0, 0});
  engine::GameObject& other = Box("Other", {5, 0, 0}, {1, 2, 1});
  engine::GameObject& crate = Box("Crate", {7, 0, 0}, {1, 1, 1});
  // The filtered trigger reacts to this one object; the simple one has no such field and counts
  // both colliders.
  SetField(objectTrigger, "_triggeringObject", engine::Ref<engine::GameObject>(&crate));
  int objectEnters = 0, objectExits = 0, anyEnters = 0;
  objectTrigger.OnObjectEnter.Subscribe([&] { ++objectEnters; });
  objectTrigger.OnObjectExit.Subscribe([&] { ++objectExits; });
  simple.OnObjectEnter.Subscribe([&](engine::Collider&) { ++anyEnters; });

  for (engine::GameObject* go : {&other, &crate}) {
    engine::Collider& c = *go->GetComponent<engine::Collider>();
    objectTrigger.Enter(c);
    simple.Enter(c);
  }
  EXPECT_EQ(objectEnters, 1);
  EXPECT_TRUE(objectTrigger.IsObjectInTrigger());
  EXPECT_EQ(anyEnters, 2);
  // The crate is still inside here. An exit of some other object must neither raise the event nor
  // clear the mark, which the crate's own exit then does.
  objectTrigger.Exit(*other.GetComponent<engine::Collider>());
  EXPECT_EQ(objectExits, 0);
  objectTrigger.Exit(*crate.GetComponent<engine::Collider>());
  EXPECT_EQ(objectExits, 1);
  EXPECT_FALSE(objectTrigger.IsObjectInTrigger());
}

TEST_F(TriggerTest, ListenersRunTheirListsOnStartsAndEndsWhileEnabledAndAvailable) {
  engine::GameObject& host = engine_->GetWorld().CreateGameObject("Host");
  auto& animation = host.AddComponent<testing_support::HeldAnimation>();
  auto& cutscene = host.AddComponent<CutScenePlayer>();
  cutscene.Animation = &animation;
  FakeContinuous modal;
  engine::World& world = engine_->GetWorld();
  engine::GameObject& listeners = world.CreateGameObject("Listeners");
  // Kept off until the fields are written. The listeners subscribe when the object is switched on,
  // so they need their sources by then.
  listeners.SetActive(false);
  auto& onAnimation = listeners.AddComponent<AnimationListener>();
  auto& onModal = listeners.AddComponent<ContinuousListener>();
  auto& onCutscene = listeners.AddComponent<CutsceneEvents>();
  // Slot 0 belongs to the animation listener, 1 to the modal one and 2 to the cut-scene one, in
  // the order of the array below.
  int starts[3] = {}, ends[3] = {}, inits = 0;
  SetField(onAnimation, "_animation", engine::Ref<BaseAnimation>(&animation));
  SetField(onModal, "_continuous", engine::Ref<IContinuous>(static_cast<IContinuous*>(&modal)));
  SetField(onCutscene, "_cutscene", engine::Ref<CutScenePlayer>(&cutscene));
  SetField(onCutscene, "_initEvents", CountingEvents(inits));
  StartEndListener* all[] = {&onAnimation, &onModal, &onCutscene};
  for (int i = 0; i < 3; ++i) {
    SetField(*all[i], "_startAnimation", CountingEvents(starts[i]));
    SetField(*all[i], "_endAnimation", CountingEvents(ends[i]));
  }
  listeners.SetActive(true);  // subscribed while enabled

  cutscene.Play().Forget();  // the cut-scene's OnEnter, and its animation's OnStart
  modal.enter.Raise();
  EXPECT_EQ(starts[0], 1);
  EXPECT_EQ(starts[1], 1);
  EXPECT_EQ(starts[2], 0);  // not initialized yet
  animation.Finish();
  modal.exit.Raise();
  EXPECT_EQ(ends[0], 1);
  EXPECT_EQ(ends[1], 1);
  EXPECT_EQ(ends[2], 0);

  // Runs the init list once and opens the cut-scene listener: the play before it was not counted
  // in slot 2, the next one is.
  onCutscene.Initialize();
  EXPECT_EQ(inits, 1);
  onModal.SetActive(false);
  cutscene.Play().Forget();
  modal.enter.Raise();
  EXPECT_EQ(starts[2], 1);
  EXPECT_EQ(starts[1], 1);  // unavailable
  animation.Finish();
  EXPECT_EQ(ends[2], 1);

  listeners.SetActive(false);  // unsubscribed
  cutscene.Play().Forget();
  animation.Finish();
  // Two of the three plays were counted; the third came after the listeners were switched off.
  EXPECT_EQ(starts[0], 2);
  EXPECT_EQ(ends[2], 1);
}

TEST_F(TriggerTest, TheCutScenePlayerIsAModalInteractionOfItsEditorFlags) {
  engine::GameObject& host = engine_->GetWorld().CreateGameObject("Host");
  auto& animation = host.AddComponent<testing_support::HeldAnimation>();
  // Each pass adds another player to the same host, and both passes drive the same held animation,
  // so a pass must end its play before the next one begins.
  for (bool canReturn : {true, false}) {
    SCOPED_TRACE(canReturn);
    auto& cutscene = host.AddComponent<CutScenePlayer>();
    cutscene.Animation = &animation;
    SetField(cutscene, "_canReturn", canReturn);
    SetField(cutscene, "_canInteract", true);
    SetField(cutscene, "_canMoveCamera", true);
    ContiniousPermissions& p = cutscene.Permessions();
    EXPECT_EQ(&p, &cutscene.Permessions());  // one record
    EXPECT_EQ(p.CanReturn(), canReturn);
    EXPECT_FALSE(p.CanAction());
    EXPECT_FALSE(p.CanMove());
    EXPECT_TRUE(p.CanInteract);
    EXPECT_TRUE(p.CanMoveCamera);
    EXPECT_FALSE(p.ShowCursor);
    int enters = 0, exits = 0, interrupts = 0;
    cutscene.OnEnter().Subscribe([&] { ++enters; });
    cutscene.OnExit().Subscribe([&] { ++exits; });
    cutscene.OnInterrupted().Subscribe([&] { ++interrupts; });
    // OnEnter is raised inside the call, before it returns. The task is kept so that its
    // completion can be checked at the end.
    engine::Task<> play = cutscene.Play();
    EXPECT_EQ(enters, 1);
    p.Back();  // the back input skips it when it may return
    EXPECT_EQ(exits, canReturn ? 1 : 0);
    cutscene.Interrupt();  // stops the animation, then OnInterrupted; its play still ends
    EXPECT_EQ(interrupts, 1);
    // One exit in both passes, by different ways. When it may return, Back already ended the play
    // and the interrupt adds no second exit; when it may not, the exit comes from the interrupt.
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(play.IsCompleted());
  }
}

TEST_F(TriggerTest, SetActiveObjectSwitchesItsObjectsAndAlwaysActs) {
  engine::GameObject& a = engine_->GetWorld().CreateGameObject("A");
  engine::GameObject& b = engine_->GetWorld().CreateGameObject("B");
  b.SetActive(false);
  SetActiveObject action;
  // The two objects start in the opposite state, so both changes can be seen. The third entry has
  // no object: it is passed over, and the action still reports success.
  SetField(action, "_activatables",
           std::vector<SceneObjectActive>{{engine::Ref<engine::GameObject>(&a), false},
                                          {engine::Ref<engine::GameObject>(&b), true},
                                          {engine::Ref<engine::GameObject>(), true}});
  EXPECT_TRUE(action.TryInvoke());
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_TRUE(b.ActiveSelf());
}

}  // namespace
}  // namespace game::player_test
