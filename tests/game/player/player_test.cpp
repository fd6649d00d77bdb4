// The player service: lock states, the step clock, teleports, the fall reaction
// and the mock-up.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/scene/content_database.h"
#include "tests/support/game/catch_doubles.h"
#include "game/base/settings/other_game_settings.h"
#include "game/player/continuous/hide_player.h"
#include "game/player/player_mockup.h"
#include "game/world/item.h"
#include "tests/support/game/fake_continuous.h"
#include "tests/support/game/player_fixture.h"
#include "tests/support/game/test_doubles.h"
#include "tests/support/set_field.h"

namespace game::player_test {
namespace {

using engine::Vector3;
using testing_support::PlayerRig;
using testing_support::PlayerRigOptions;

class PlayerTest : public PlayerFixture {
protected:
  // SetField fills the item's _body field by name, since this object is built in code. The
  // rigidbody is added first because the reference is looked up from the object here.
  Item& MakeItem() {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject("Apple");
    go.AddComponent<engine::Rigidbody>();
    go.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    Item& item = go.AddComponent<Item>();
    testing_support::SetField(item, "_body", engine::Ref<engine::Rigidbody>(go.GetComponent<engine::Rigidbody>()));
    return item;
  }
  // Needs assets/Shake.json in place; PlayerOnFloor::SetUp writes it before calling this.
  engine::AnimatorController& ShakeController() {
    return engine_->Content().LoadAsset<engine::AnimatorController>("Shake");
  }
};

TEST_F(PlayerTest, LockStatesSwitchMovementHeadBobHeldItemAndLocked) {
  struct Case {
    PlayerLock state;
    bool movement, headBob, itemShown, locked;
  };
  // From a full lock (movement off, head-bob off, item hidden, locked).
  const Case cases[] = {
      {PlayerLock::Unlock, true, true, true, false},
      {PlayerLock::LockMovement, false, false, false, false},
      {PlayerLock::LockInteraction, true, true, false, false},
      {PlayerLock::LockFull, false, false, false, true},
      {static_cast<PlayerLock>(7), false, false, false, true},
  };
  // Each case passes through LockFull, so an expected true proves that the state switched
  // something back on. The value 7 is none of the states listed above it and leaves the full lock
  // as it was. Under LockMovement the player cannot move, yet Locked() is false.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    PlayerRig& rig = MakeRig({}, false);
    Item& item = MakeItem();
    ASSERT_TRUE(rig.player->TryReceive(&item));
    rig.player->ChangeLockState(PlayerLock::LockFull);
    ASSERT_FALSE(item.gameObject().ActiveSelf());
    rig.player->ChangeLockState(c.state);
    EXPECT_EQ(rig.playerBody->MovementEnabled(), c.movement);
    EXPECT_EQ(rig.mover->Enabled(), c.movement);
    EXPECT_EQ(rig.shake->IsEnabled(), c.headBob);
    EXPECT_EQ(item.gameObject().ActiveSelf(), c.itemShown);
    EXPECT_EQ(rig.player->Locked(), c.locked);
    DropRig({&item.gameObject()});
  }
}

TEST_F(PlayerTest, UnlockingWithEmptyHandsChangesNothingInTheHands) {
  PlayerRig& rig = MakeRig({}, false);
  // Locking hides the held item and unlocking shows it, so both have to cope with a null HeldItem.
  rig.player->ChangeLockState(PlayerLock::LockFull);
  rig.player->ChangeLockState(PlayerLock::Unlock);
  EXPECT_EQ(rig.player->HeldItem(), nullptr);
  EXPECT_FALSE(rig.player->Locked());
}

class PlayerOnFloor : public PlayerTest {
protected:
  PlayerOnFloor()
      : PlayerTest() {}
  // The asset is written before the rig that uses it is made, and ten frames then let the body
  // settle before a test records a start position.
  void SetUp() override {
    Floor();
    engine_.Content().Write("assets/Shake.json", R"({"type": "AnimatorController", "fields": {
      "parameters": [{"name": "MoveSpeed", "type": "Float"}],
      "layers": [{"name": "Base Layer", "defaultState": "HeadBob", "states": [
        {"name": "HeadBob", "length": 0.6, "loop": true, "speedParameter": "MoveSpeed"}]}]}})");
    PlayerRigOptions options;
    options.shakeController = &ShakeController();
    MakeRig(options);
    Frames(10);
  }
  PlayerRig& Rig() { return *rig_; }
};

TEST_F(PlayerOnFloor, WhileLockedTheAxesMoveNothingAndTheHeadBobStands) {
  ASSERT_TRUE(Rig().player->Locked());  // from its making
  Rig().input.forward = 1;
  Vector3 start = Rig().player->Position();
  Frames(30);
  EXPECT_NEAR(Rig().player->Position().z, start.z, 1e-4f);
  EXPECT_EQ(Rig().shakeAnimator->GetFloat("MoveSpeed"), 0);

  // The forward input is still held, so the lock alone explains why the first 30 frames move
  // nothing and the next 30 more than 1 unit.
  Rig().player->ChangeLockState(PlayerLock::Unlock);
  Frames(30);
  EXPECT_GT(Rig().player->Position().z, start.z + 1);
  // The head-bob follows the body's speed over the walking speed.
  EXPECT_NEAR(Rig().shakeAnimator->GetFloat("MoveSpeed"), 1, 0.01f);
}

TEST_F(PlayerOnFloor, UnderLockMovementCrouchStillWorksButTheBodyStays) {
  Rig().player->ChangeLockState(PlayerLock::LockMovement);
  EXPECT_FALSE(Rig().player->Locked());
  Rig().player->ToggleCrouch();
  EXPECT_TRUE(Rig().player->IsCrouching());
  Rig().input.forward = 1;
  Vector3 start = Rig().player->Position();
  Frames(30);
  // The comparison is exact, so not even a small ground correction may reach the body.
  EXPECT_EQ(Rig().player->Position(), start);  // frozen
}

TEST_F(PlayerOnFloor, StepsCountOnlyWithMovementInputAndOnALadderBecomeClimbingSteps) {
  int steps = 0, climbSteps = 0;
  Rig().player->OnStep.Subscribe([&] { ++steps; });
  Rig().player->OnClimbStep.Subscribe([&](const ClimbingData&) { ++climbSteps; });
  ClimbingData ladder({1, 0, 0}, {0, 0, -1}, {0, 1, 0}, nullptr);
  struct Case {
    const char* name;
    float forward, side;
    bool onLadder, inAir;
    int steps, climbSteps;
  };
  const Case cases[] = {
      {"standing still", 0, 0, false, false, 0, 0},
      {"walking", 1, 0, false, false, 1, 0},
      {"sidestepping", 0, -0.5f, false, false, 1, 0},
      {"in the air", 1, 0, false, true, 0, 0},
      {"on a ladder", 1, 0, true, false, 0, 1},
      {"on a ladder in the air", 1, 0, true, true, 0, 1},
      {"still on a ladder", 0, 0, true, false, 0, 0},
  };
  // No frame runs in this loop: the footfall is raised by hand and the body stays where the case
  // puts it, although the player is still locked. A negative input counts as movement, the ladder
  // takes precedence over ground and air, and without input even the ladder gives no step.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    steps = climbSteps = 0;
    Rig().input.forward = c.forward;
    Rig().input.side = c.side;
    if (c.onLadder) Rig().climbing->StartClimb(ladder);
    if (c.inAir) Rig().rigidbody->transform().SetPosition({0, 5, 0});
    // The transform was set directly, so the grounded state is the old one until this check. The
    // return to 0.25 at the end of the case needs a check for the same reason.
    Rig().mover->CheckForGround();
    Rig().shake->Step();  // the head-bob's footfall
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(climbSteps, c.climbSteps);
    if (c.onLadder) Rig().climbing->StopClimb();
    Rig().rigidbody->transform().SetPosition({0, 0.25f, 0});
    Rig().mover->CheckForGround();
  }
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "ClimbingData, CLIMB"));
  // A disabled head-bob raises no footfall.
  Rig().input.forward = 1;
  steps = 0;
  // The same input gave one step in the walking case, so the 0 is due to Disable alone.
  Rig().shake->Disable();
  Rig().shake->Step();
  EXPECT_EQ(steps, 0);
}

TEST_F(PlayerOnFloor, AfterATeleportTheCameraStandsAtTheCameraPointOnTheNextFrame) {
  Rig().player->ChangeLockState(PlayerLock::Unlock);
  // The new floor's top is at y = 0, so the target stands 0.25 above it, where the mover has no
  // height to correct and the body stays within the 1e-4 tolerance.
  Floor({30, -0.5f, 30}, {10, 1, 10});
  const Vector3 target{30, 0.25f, 30};
  Rig().player->SetPositionAndRotation(target, engine::math::Euler(0, 90, 0));
  // A single frame, because a camera that eased towards its point would still be on its way.
  Frames(1);
  const Vector3 expected = target + Vector3{0, 1.7f, 0};
  EXPECT_NEAR(engine::math::Distance(Rig().cameraPoint->Position(), expected), 0, 1e-4f);
  EXPECT_NEAR(engine::math::Distance(Rig().camera->transform().Position(), expected), 0, 1e-4f);
  EXPECT_NEAR(engine::math::Angle(Rig().cameraRoot->transform().Rotation(), engine::math::Euler(0, 90, 0)), 0, 0.01f);
}

TEST_F(PlayerTest, ASecondFallCancelsTheFirstFallReaction) {
  PlayerRig& rig = MakeRig({}, false);
  auto& bounce = engine_->GetWorld().CreateGameObject("Bounce").AddComponent<testing_support::HeldAnimation>();
  // Assigned after the rig is made, so the player has to read the binding when the fall happens.
  rig.bindings->CameraBounce = &bounce;
  int falls = 0;
  rig.player->OnFall.Subscribe([&] { ++falls; });
  rig.movement->OnFall.Raise();
  EXPECT_EQ(falls, 1);
  EXPECT_EQ(bounce.plays, 1);
  EXPECT_TRUE(bounce.Running());
  // The held animation is still running when the second fall arrives. The old reaction must end,
  // giving one skip, and a new one start, giving two plays, so that two never run together.
  rig.movement->OnFall.Raise();
  EXPECT_EQ(falls, 2);
  EXPECT_EQ(bounce.skips, 1);  // the first reaction's token was cancelled
  EXPECT_EQ(bounce.plays, 2);
  EXPECT_TRUE(bounce.Running());
  // Disposing the player stops the running reaction.
  rig.player->Dispose();
  EXPECT_EQ(bounce.skips, 2);
}

TEST_F(PlayerTest, TheMockupStandsBehindThePlayerAlongTheFlattenedViewUnlessThePlayerHides) {
  PlayerRig& rig = MakeRig({.position = {2, 0, 3}}, false);
  engine::GameObject& model = engine_->GetWorld().CreateGameObject("Mockup");
  model.SetActive(false);
  testing_support::FakeAbduction abduction;
  FakeShelter shelter;
  HidePlayer hide(abduction, {&shelter});
  OtherGameSettings settings;  // offset 0.25
  PlayerMockup mockup(*rig.player, hide, settings, model.transform());
  struct Case {
    float pitch;
    float behind;  // the offset times the cosine of the pitch
  };
  for (const Case& c : {Case{0, 0.25f}, Case{60, 0.125f}, Case{90, 0}, Case{-90, 0}}) {
    SCOPED_TRACE(c.pitch);
    // Flattening drops the vertical part of the view and does not stretch the rest back to length
    // 1. At pitch 60 the horizontal part is 0.5, so the model stands 0.25 * 0.5 = 0.125 behind, at
    // z = 2.875. Looking straight up or down leaves nothing, and it stands at the player's own
    // position.
    rig.cameraPoint->SetRotation(engine::math::Euler(c.pitch, 0, 0));
    mockup.SetToPlayerPosition();
    EXPECT_TRUE(model.ActiveSelf());
    EXPECT_NEAR(model.transform().Position().z, 3 - c.behind, 1e-5f);
    EXPECT_NEAR(model.transform().Position().x, 2, 1e-5f);
    mockup.Hide();
    EXPECT_FALSE(model.ActiveSelf());
  }
  // Raising the shelter's event makes the player count as hiding; the model was left inactive by
  // the last Hide and must stay so.
  shelter.enter.Raise();
  mockup.SetToPlayerPosition();
  EXPECT_FALSE(model.ActiveSelf());
  hide.Dispose();
}

}  // namespace
}  // namespace game::player_test
