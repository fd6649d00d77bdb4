// Openables, two-side doors and their agents, the latch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "game/world/doors/opening_throw.h"
#include "game/world/doors/set_openable_state.h"
#include "game/world/doors/two_side_door.h"
#include "game/world/interactions/level_changer.h"
#include "game/world/throwable_item.h"
#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

using engine::Vector3;

// Half a second each, so the Seconds(1) used throughout outlasts a whole swing, while half of
// kClose stops in the middle of one.
constexpr float kOpen = 0.5f, kClose = 0.5f;

// Builds one door at a time with a player, and counts the runs of its three event lists. `door_`,
// `obstacle_` and `trigger_` point at the newest parts, so in a test that loops, Use and Yaw act
// on the door of the current pass.
class DoorsTest : public WorldFixture {
protected:
  // A door at the origin that swings 90 degrees about y; its forward side is +z.
  template <class D>
  D& MakeDoor(OpeningState initial = OpeningState::Closed, const std::function<void(D&)>& more = {}) {
    MakeRig({{0, 0, -3}}, false);
    // The object sleeps while its fields are set and is woken at the end, so the door starts up
    // with its final values.
    engine::GameObject& go = Sleeping("Door");
    D& door = go.template AddComponent<D>();
    SetField(door, "_localRotation", Vector3{0, 90, 0});
    SetField(door, "_openDuration", kOpen);
    SetField(door, "_closeDuration", kClose);
    SetField(door, "_stateTitle", initial);
    // Each list only bumps its own counter, so Counts can tell opening, closing and locked events
    // apart.
    SetField(door, "_openInteraction", CountingEvents(opens_));
    SetField(door, "_closeInteraction", CountingEvents(closes_));
    SetField(door, "_lockedInteraction", CountingEvents(lockeds_));
    // Decided at compile time: a door that is not a TwoSideDoor gets no obstacle, trigger or
    // forward marker, and the two pointers are not touched.
    if constexpr (std::is_base_of_v<TwoSideDoor, D>) {
      obstacle_ = &Child(go, "Leaf").AddComponent<engine::NavMeshObstacle>();
      obstacle_->SetEnabled(false);
      trigger_ = &Child(go, "Agents").AddComponent<DoorsAgentTrigger>();
      SetField(door, "_trigger", engine::Ref<DoorsAgentTrigger>(trigger_));
      SetField(door, "_obstacle", engine::Ref<engine::NavMeshObstacle>(obstacle_));
      SetField(door, "_forward", engine::Ref<engine::Transform>(&Child(go, "Forward", {0, 0, 1}).transform()));
    }
    // Runs before the wake, so fields set by the caller are in place as early as those set here.
    if (more) more(door);
    Wake(go);
    door_ = &door;
    return door;
  }
  // The defaults describe the antagonist of these tests: priority 1 and opening doors by itself.
  // Other walkers pass 0 and false.
  FakeAgent& Agent(const Vector3& at, int priority = 1, bool autoOpen = true) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject("Agent");
    go.transform().SetPosition(at);
    FakeAgent& agent = go.AddComponent<FakeAgent>();
    agent.priority = priority;
    agent.autoOpen = autoOpen;
    return agent;
  }
  void Use() { door_->Interact(*rig_->player); }
  // The door's yaw, in -180..180.
  float Yaw() const {
    // Angles above 180 are shifted by a full turn, so a door swung the other way reads as -90
    // instead of 270.
    float y = engine::math::EulerAngles(door_->transform().LocalRotation()).y;
    return y > 180 ? y - 360 : y;
  }
  std::string Counts() {
    // Reading also resets, so each call reports only the events since the last one; a single
    // opening gives "1 0 0" and then "0 0 0".
    std::string s = std::to_string(opens_) + " " + std::to_string(closes_) + " " + std::to_string(lockeds_);
    opens_ = closes_ = lockeds_ = 0;
    return s;
  }

  OpenInteraction* door_ = nullptr;
  engine::NavMeshObstacle* obstacle_ = nullptr;
  DoorsAgentTrigger* trigger_ = nullptr;
  int opens_ = 0, closes_ = 0, lockeds_ = 0;
};

TEST_F(DoorsTest, UsesFollowTheStateTable) {
  auto& door = MakeDoor<OpenInteraction>();
  struct Row {
    const char* what;
    OpeningState before;  // set without events when not the current one
    OpeningState after;
    const char* counts;  // opening, closing, locked events
    float yaw;
  };
  const Row rows[] = {
      {"closed opens with the opening events", OpeningState::Closed, OpeningState::Open, "1 0 0", 90},
      {"open closes with the closing events", OpeningState::Open, OpeningState::Closed, "0 1 0", 0},
      {"locked runs its events and stays", OpeningState::Locked, OpeningState::Locked, "0 0 1", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The rows chain: the first leaves the door open, as the second needs it, and the second
    // leaves it closed. Only the locked row therefore has to move the door here, and as it is
    // locked from closed its yaw stays 0.
    if (door.StateTitle() != row.before) door.MoveToState(row.before);
    Seconds(1);
    // Throws away whatever was counted so far, so the row checks the events of its own use only.
    Counts();
    Use();
    EXPECT_EQ(door.StateTitle(), row.after);
    EXPECT_EQ(Counts(), row.counts);
    Seconds(1);
    EXPECT_NEAR(Yaw(), row.yaw, 0.01);
  }
}

TEST_F(DoorsTest, TheSameStateRestartsItsMoveAndLockingLeavesAnOpenDoorOpen) {
  auto& door = MakeDoor<OpenInteraction>(OpeningState::Open);
  Seconds(1);
  EXPECT_NEAR(Yaw(), 90, 0.01);
  // Turned by hand while the state stays Open, so only a restarted move can bring the yaw from 30
  // back to 90.
  door.transform().SetLocalRotation(engine::math::Euler(0, 30, 0));
  door.MoveToState(OpeningState::Open);
  Seconds(1);
  EXPECT_NEAR(Yaw(), 90, 0.01) << "the same state moves the door back to its pose";
  door.MoveToState(OpeningState::Locked);
  Seconds(1);
  EXPECT_NEAR(Yaw(), 90, 0.01) << "a locked door stays where it is";
  Use();
  EXPECT_EQ(Counts(), "0 0 1");
  EXPECT_EQ(door.StateTitle(), OpeningState::Locked);
}

// A scene action changes the state directly instead of going through a player's use, so the door
// swings while all three counters stay at zero.
TEST_F(DoorsTest, TheSceneActionMovesTheDoorWithoutItsEvents) {
  auto& door = MakeDoor<OpenInteraction>();
  SetOpenableState action;
  SetField(action, "_openable", engine::Ref<IInteractableSwitcher<OpeningState>>(&door));
  SetField(action, "_state", OpeningState::Open);
  EXPECT_TRUE(action.TryInvoke());
  EXPECT_EQ(door.StateTitle(), OpeningState::Open);
  EXPECT_EQ(Counts(), "0 0 0");
  Seconds(1);
  EXPECT_NEAR(Yaw(), 90, 0.01);
}

TEST_F(DoorsTest, TheObstacleIsOnFromTheStartOfAnOpeningUntilTheDoorIsFullyClosed) {
  auto& door = MakeDoor<TwoSideDoor>();
  Seconds(1);
  EXPECT_FALSE(obstacle_->Enabled());
  door.MoveToState(OpeningState::Open);
  EXPECT_TRUE(obstacle_->Enabled());
  Seconds(1);
  door.MoveToState(OpeningState::Closed);
  // 0.25 s into a 0.5 s closing, so the door is still moving. The next wait brings the total to
  // 0.75 s, past its end.
  Seconds(kClose / 2);
  EXPECT_TRUE(obstacle_->Enabled()) << "still closing";
  Seconds(kClose);
  EXPECT_FALSE(obstacle_->Enabled());
  // A closing interrupted by an opening leaves it on.
  door.MoveToState(OpeningState::Open);
  Seconds(1);
  door.MoveToState(OpeningState::Closed);
  // Only a few frames of the closing run before the door opens again. After a further second the
  // obstacle must still be on, so the abandoned closing must not switch it off late.
  Frames(3);
  door.MoveToState(OpeningState::Open);
  Seconds(1);
  EXPECT_TRUE(obstacle_->Enabled());
}

TEST_F(DoorsTest, TheAntagonistOpensAwayFromItselfAndHoldsThePlayerOff) {
  auto& door = MakeDoor<TwoSideDoor>();
  Seconds(1);
  // Behind the door (the -z side): pushing it forward.
  FakeAgent& antagonist = Agent({0, 0, -2});
  // The trigger's event is raised directly, so no physics contact is needed; the agent's position
  // alone tells the door which side it is on.
  trigger_->OnCharacterEnter.Raise(antagonist);
  EXPECT_EQ(door.StateTitle(), OpeningState::Open);
  EXPECT_EQ(Counts(), "0 0 0") << "no events for the antagonist";
  Seconds(1);
  EXPECT_NEAR(Yaw(), 90, 0.01);
  // The door is open and would close on a use, so an unchanged state and zero counts show that the
  // use was refused altogether, without even the locked events.
  Use();
  EXPECT_EQ(door.StateTitle(), OpeningState::Open) << "the player is blocked";
  EXPECT_EQ(Counts(), "0 0 0");
  trigger_->OnCharacterExit.Raise(antagonist);
  // With the agent gone the priority falls back to 0, and the next use closes the door with its
  // normal events.
  EXPECT_EQ(door.Priority(), 0);
  Use();
  EXPECT_EQ(door.StateTitle(), OpeningState::Closed);
  EXPECT_EQ(Counts(), "0 1 0");
  Seconds(1);
  // The player stands at -z too; then from the front (+z) the door opens the other way.
  rig_->player->SetPosition({0, 0, 3});
  Frames(1);
  Use();
  Seconds(1);
  // The same door gave +90 for an opener at -z, so the sign of the yaw shows which side it was
  // opened from.
  EXPECT_NEAR(Yaw(), -90, 0.01);
  // From the front, the antagonist finds the door open and leaves it as it is.
  FakeAgent& front = Agent({0, 0, 2});
  trigger_->OnCharacterEnter.Raise(front);
  Seconds(1);
  EXPECT_NEAR(Yaw(), -90, 0.01);
}

// An agent must leave no trace once its exit is raised, whatever happened while it was inside;
// otherwise the player would stay locked out of the door.
TEST_F(DoorsTest, AStaleAgentNeverHoldsTheDoor) {
  struct Row {
    const char* what;
    bool reenter;      // a second entry without an exit (deactivated inside, back again)
    bool lockBetween;  // the door is locked while the agent is inside and it leaves then
  };
  const Row rows[] = {{"re-entry without an exit", true, false}, {"an exit while locked", false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto& door = MakeDoor<TwoSideDoor>();
    FakeAgent& antagonist = Agent({0, 0, -2});
    trigger_->OnCharacterEnter.Raise(antagonist);
    // Two entries are followed by a single exit, so a list that kept duplicates would still hold
    // one agent afterwards.
    if (row.reenter) trigger_->OnCharacterEnter.Raise(antagonist);
    // The exit arrives while the door is locked and must still remove the agent, although a locked
    // door takes in no new ones.
    if (row.lockBetween) door.MoveToState(OpeningState::Locked);
    trigger_->OnCharacterExit.Raise(antagonist);
    // Opens the door again, so in both rows the final use finds it open and Closed proves that the
    // use worked.
    if (row.lockBetween) door.MoveToState(OpeningState::Open);
    EXPECT_EQ(door.Priority(), 0);
    EXPECT_TRUE(door.Agents().empty());
    Use();
    EXPECT_EQ(door.StateTitle(), OpeningState::Closed) << "the player can use the door";
    // Removes this pass's door and agent, so the next pass starts with a new pair.
    DropRig({&door.gameObject(), &antagonist.gameObject()});
  }
}

TEST_F(DoorsTest, AgentsAreTrackedByPriorityAndNotWhileLocked) {
  auto& door = MakeDoor<TwoSideDoor>(OpeningState::Locked);
  FakeAgent& antagonist = Agent({0, 0, -2});
  trigger_->OnCharacterEnter.Raise(antagonist);
  EXPECT_TRUE(door.Agents().empty());
  EXPECT_EQ(door.StateTitle(), OpeningState::Locked);
  // The antagonist's earlier entry was ignored, so unlocking alone does not open the door; it has
  // to enter again below.
  door.MoveToState(OpeningState::Closed);
  FakeAgent& walker = Agent({0, 0, 2}, 0, false);
  trigger_->OnCharacterEnter.Raise(walker);
  EXPECT_EQ(door.StateTitle(), OpeningState::Closed) << "an agent that does not auto-open";
  trigger_->OnCharacterEnter.Raise(antagonist);
  // The highest priority inside counts: with 0 for the walker and 1 for the antagonist the door
  // reports 1, and the walker's leaving keeps it there.
  EXPECT_EQ(door.Priority(), 1);
  trigger_->OnCharacterExit.Raise(walker);
  EXPECT_EQ(door.Priority(), 1) << "a lower agent leaving changes nothing";
  // One gone with its object does not count.
  engine::Destroy(antagonist.gameObject());
  Frames(1);
  FakeAgent& other = Agent({0, 0, 2}, 0, false);
  trigger_->OnCharacterEnter.Raise(other);
  trigger_->OnCharacterExit.Raise(other);
  EXPECT_EQ(door.Agents().size(), 0u);
}

// Adds to the door a sliding latch, the path it follows and a trigger for the back side, with a
// counter for the unlock events.
class LatchTest : public DoorsTest {
protected:
  // A latch at (1, 1, 0) that slides to (1, 1, 0.2) then (1, 1, 0.5) in 0.5 s.
  UnlockableDoor& MakeLatched(OpeningState initial) {
    engine::GameObject& holders = engine_->GetWorld().CreateGameObject("Holders");
    holders.transform().SetPosition({1, 1, 0});
    std::vector<HolderPoint> points;
    // Each point pairs a place with the time to reach it: 0.2 s to z 0.2, then 0.3 s to z 0.5,
    // together 0.5 s. The children are placed relative to Holders, which stands where the latch
    // starts.
    points.push_back({&Child(holders, "A", {0, 0, 0.2f}).transform(), 0.2f});
    points.push_back({&Child(holders, "B", {0, 0, 0.5f}).transform(), 0.3f});
    latch_ = &engine_->GetWorld().CreateGameObject("Latch");
    latch_->transform().SetPosition({1, 1, 0});
    back_ = &engine_->GetWorld().CreateGameObject("Back").AddComponent<PlayerTrigger>();
    // The references to locals are fine because MakeDoor calls this once, before it returns. It
    // also moves the points out, so it could not serve a second call.
    return MakeDoor<UnlockableDoor>(initial, [&](UnlockableDoor& door) {
      SetField(door, "_lock", engine::Ref<engine::GameObject>(latch_));
      SetField(door, "_unlockTrigger", engine::Ref<PlayerTrigger>(back_));
      SetField(door, "_holderPoints", std::move(points));
      SetField(door, "_unlockInteraction", CountingEvents(unlocks_));
    });
  }
  // Only raises the trigger's event; the player's body is not moved.
  void BackSide(bool enter) {
    (enter ? back_->OnPlayerEnter : back_->OnPlayerExit).Raise(*back_, *rig_->playerBody);
  }
  float LatchZ() const { return latch_->transform().Position().z; }

  engine::GameObject* latch_ = nullptr;
  PlayerTrigger* back_ = nullptr;
  int unlocks_ = 0;
};

TEST_F(LatchTest, TheLatchSlidesOnlyFromTheBackSideWhileLocked) {
  auto& door = MakeLatched(OpeningState::Locked);
  Frames(1);
  // From the front a locked door runs its locked events.
  Use();
  EXPECT_EQ(Counts(), "0 0 1");
  EXPECT_EQ(unlocks_, 0);
  // No Initialize ran: the first slide builds the path.
  BackSide(true);
  EXPECT_TRUE(door.CanUnlock());
  Use();
  EXPECT_EQ(unlocks_, 1);
  EXPECT_FALSE(door.IsAvailable()) << "unavailable while the latch slides";
  EXPECT_EQ(door.StateTitle(), OpeningState::Locked);
  // Longer than the 0.5 s path, so the latch has arrived and the door has gone from Locked to
  // Closed.
  Seconds(0.7);
  EXPECT_NEAR(LatchZ(), 0.5f, 1e-4);
  EXPECT_EQ(door.StateTitle(), OpeningState::Closed);
  EXPECT_TRUE(door.IsAvailable());
  EXPECT_EQ(Counts(), "0 0 0");
  // Unlocked, the back trigger changes nothing and a use opens the door.
  BackSide(false);
  // Leaving the back side matters only while the door is locked, so the door still reports that it
  // can be unlocked.
  EXPECT_TRUE(door.CanUnlock());
  Use();
  EXPECT_EQ(door.StateTitle(), OpeningState::Open);
}

TEST_F(LatchTest, ARestoreSetsTheLatchAtTheEndOfItsPathUnlessLocked) {
  const struct {
    OpeningState state;
    float z;
  } rows[] = {{OpeningState::Closed, 0.5f}, {OpeningState::Open, 0.5f}, {OpeningState::Locked, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(engine::EnumName(row.state));
    // Every pass starts locked with the latch at z 0, so a latch found at 0.5 was put there by the
    // restore and not by a slide.
    auto& door = MakeLatched(OpeningState::Locked);
    door.MoveToState(row.state);
    door.Initialize();
    EXPECT_NEAR(LatchZ(), row.z, 1e-4);
    // Holders has no member of its own, so it is looked up by name; all parts go, so the next pass
    // finds only its own.
    DropRig({&door.gameObject(), latch_, &back_->gameObject(), scene_->Find("Holders")});
  }
}

// A detector of thrown items the test fires.
class FakeProjectileTrigger : public engine::Component, public IProjectileTrigger {
public:
  // Hands out the public event below, so a test can raise a hit without a flying item.
  engine::Event<IThrowable&>& ProjectileEntered() override { return entered; }
  engine::Event<IThrowable&> entered;
};

// A hit and a restore both leave the held door Closed without its events; a hit
// drops the lock's body, a restore takes the lock away.
TEST_F(DoorsTest, AThrownItemBreaksTheLockAndARestoreShowsItBroken) {
  for (bool restore : {false, true}) {
    SCOPED_TRACE(restore ? "restored" : "hit");
    auto& door = MakeDoor<OpenInteraction>(OpeningState::Locked);
    engine::GameObject& go = Sleeping("Lock");
    auto& trigger = go.AddComponent<FakeProjectileTrigger>();
    auto& body = Child(go, "Body").AddComponent<engine::Rigidbody>();
    // Held still at first, so that a body no longer kinematic after the hit shows the lock was let
    // go.
    body.SetIsKinematic(true);
    auto& lock = go.AddComponent<OpeningThrow>();
    SetField(lock, "_trigger", engine::Ref<IProjectileTrigger>(&trigger));
    SetField(lock, "_open", engine::Ref<OpenInteraction>(&door));
    SetField(lock, "_lock", engine::Ref<engine::Rigidbody>(&body));
    Wake(go);
    engine::GameObject& thrown = engine_->GetWorld().CreateGameObject("Thrown");
    ThrowableItem& item = thrown.AddComponent<ThrowableItem>();
    if (restore) {
      // The restore path sets the state and then initializes; no item enters the trigger, so the
      // lock's object is hidden instead of dropped.
      lock.MoveToState(DisposableState::Disposed);
      lock.Initialize();
      EXPECT_FALSE(body.gameObject().ActiveSelf());
    } else {
      trigger.entered.Raise(item);
      EXPECT_FALSE(body.IsKinematic());
    }
    EXPECT_TRUE(lock.IsDisposed());
    EXPECT_EQ(door.StateTitle(), OpeningState::Closed);
    EXPECT_EQ(Counts(), "0 0 0");
    EXPECT_EQ(go.Layer(), engine::LayerMask::NameToLayer("Ignore Raycast"));
    int disposals = 0;
    // Subscribed after the first disposal, so the count covers only the second hit and must stay
    // 0.
    lock.OnDisposed().Subscribe([&] { ++disposals; });
    trigger.entered.Raise(item);
    EXPECT_EQ(disposals, 0) << "one hit only";
    for (auto* o : {&go, &door.gameObject(), &thrown}) engine::Destroy(*o);
    Frames(1);
  }
}

struct FakeChase : IChaseStatus {
  bool IsChase() const override { return chase; }
  bool chase = false;
};

// The chase is checked first, then the held item.
TEST_F(DoorsTest, ALevelExitRefusesDuringAChaseThenWithAnItemInHand) {
  struct Case {
    bool chase, held;
    const char* expected;  // chase actions, invalid actions, animation plays
  };
  // All four combinations are covered. With both a chase and a held item only the chase actions
  // run, which proves the order of the two checks.
  for (const Case& c : {Case{true, true, "1 0 0"}, Case{true, false, "1 0 0"}, Case{false, true, "0 1 0"},
                        Case{false, false, "0 0 1"}}) {
    SCOPED_TRACE(c.expected);
    MakeRig({{0, 0, -3}}, false);
    engine::GameObject& go = Sleeping("Exit");
    auto& film = go.AddComponent<testing_support::HeldAnimation>();
    auto& exit = go.AddComponent<LevelChanger>();
    // A local of this pass: the exit that was given it is destroyed, and a frame run, before it
    // goes out of scope.
    FakeChase chase;
    chase.chase = c.chase;
    // Names the base class to reach its Construct without arguments, and runs it before the exit's
    // own, which takes the chase.
    exit.AnimatableInteraction::Construct();
    exit.Construct(chase);
    int chaseRuns = 0, invalidRuns = 0;
    SetField(exit, "_animation", engine::Ref<BaseAnimation>(&film));
    SetField(exit, "_chaseInteraction", CountingEvents(chaseRuns));
    SetField(exit, "_invalidInteraction", CountingEvents(invalidRuns));
    Wake(go);
    if (c.held) HoldTool();
    exit.Interact(*rig_->player);
    EXPECT_EQ(std::to_string(chaseRuns) + " " + std::to_string(invalidRuns) + " " + std::to_string(film.plays),
              c.expected);
    engine::Destroy(go);
    Frames(1);
  }
}

}  // namespace
}  // namespace game::world_test
