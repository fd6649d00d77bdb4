// The body controller: directions on the ground and on ladders, gravity and
// landing, crouching under ceilings, ladders, peaks and sliding along walls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/physic_material.h"
#include "game/player/body/climbing.h"
#include "tests/support/game/player_fixture.h"
#include "tests/support/set_field.h"

namespace game::player_test {
namespace {

using engine::Vector3;
using testing_support::PlayerRig;
using testing_support::PlayerRigOptions;
namespace math = engine::math;

// Compares by component with a tolerance, since the expected values come from sines, cosines and
// roots. A failure is reported at these lines, so callers in a loop need SCOPED_TRACE to name the
// case.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class MovementTest : public PlayerFixture {};

// Asks for the direction directly instead of walking, so a case has to set up the view, ground,
// ladder and peak itself.
TEST_F(MovementTest, DirectionsOnTheGroundAndOnALadder) {
  Floor();
  PlayerRig& rig = MakeRig({}, false);
  // A ladder in the plane x = const, its forward marker toward the climber (-z).
  const ClimbingData ladder({1, 0, 0}, {0, 0, -1}, {0, 1, 0}, nullptr);
  const float s45 = std::sqrt(0.5f);
  const float c70 = std::cos(70 * math::kDeg2Rad), s70 = std::sin(70 * math::kDeg2Rad);
  struct Case {
    const char* name;
    float pitch, yaw;  // of the view (positive pitch looks down)
    bool onLadder, grounded, atPeak;
    float forward, side;
    Vector3 direction;
  };
  // Input longer than 1 is shortened to 1 and shorter input is kept: (1, 1) gives 0.707 on both
  // axes, 0.5 stays 0.5. On the ladder a view raised by 45 degrees gives (0, 0.707, 0.707). Going
  // down flips y alone, so z still presses toward the ladder. At the peak, a pitch of 70 keeps its
  // downward part, while at 20 it is dropped and the remaining cos 20, about 0.94, is not
  // stretched back to 1.
  const Case cases[] = {
      {"diagonal input is not faster", 0, 0, false, true, false, 1, 1, {s45, 0, s45}},
      {"half input, half speed", 0, 0, false, true, false, 0.5f, 0, {0, 0, 0.5f}},
      {"the view's pitch stays off the ground", 45, 90, false, true, false, 1, 0, {1, 0, 0}},
      {"up the ladder, view raised", -45, 0, true, false, false, 1, 0, {0, s45, s45}},
      {"down the ladder, mirrored onto it", -45, 0, true, false, false, -1, 0, {0, -s45, s45}},
      {"the side axis has no say on the ladder", -45, 0, true, false, false, 1, 1, {0, s45, s45}},
      {"away from the ladder's foot, with the ground force", -45, 0, true, true, false, -1, 0, {0, 0, -2}},
      {"at the peak, looking steeply down", 70, 180, true, false, true, 1, 0, {0, -s70, -c70}},
      {"at the peak, looking ahead", 20, 180, true, false, true, 1, 0,
       {0, 0, -std::cos(20 * math::kDeg2Rad)}},
  };
  // One volume serves all cases. It is moved onto the player and switched on or off.
  engine::GameObject& peak = Box("Peak", {0, 1, 0}, {3, 3, 3}, "ClimbingPeak", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.cameraPoint->SetRotation(math::Euler(c.pitch, c.yaw, 0));
    rig.rigidbody->transform().SetPosition({0, c.grounded ? 0.25f : 10, 0});
    peak.transform().SetPosition(rig.player->Position() + Vector3{0, 1, 0});
    peak.SetActive(c.atPeak);
    if (c.onLadder) rig.climbing->StartClimb(ladder);
    Frames(2);  // the peak volume's enter or its drop
    // The body may have moved during those two frames, so it is put back before measuring.
    rig.rigidbody->transform().SetPosition({0, c.grounded ? 0.25f : 10, 0});
    // Refreshes the grounded state after the jump in position, without running another physics
    // step.
    rig.mover->CheckForGround();
    ASSERT_EQ(rig.mover->IsGrounded(), c.grounded);
    ASSERT_EQ(rig.climbing->IsClimbingPeak(), c.atPeak);
    ExpectNear(rig.movement->CalculateMovementDirection(c.forward, c.side), c.direction);
    // The rig is shared, so a climb left running would carry over into the next case.
    if (c.onLadder) rig.climbing->StopClimb();
  }
}

TEST_F(MovementTest, AFallHasNoTerminalSpeedAndAHardLandingRaisesOneFall) {
  struct Case {
    float height;
    int falls;
  };
  // With _minFallDistance 8: 10 m lands at about 22 m/s, 1 m at about 7 m/s.
  for (const Case& c : {Case{10, 1}, Case{1, 0}}) {
    SCOPED_TRACE(c.height);
    engine::GameObject& floor = Floor();
    // The box is 1 high and centred half a metre below c.height, so its top lies exactly at the
    // height of the fall.
    engine::GameObject& ledge = Box("Ledge", {0, c.height - 0.5f, 0}, {4, 1, 4});
    PlayerRig& rig = MakeRig({.position = {0, c.height + 0.25f, 0}});
    rig.player->ChangeLockState(PlayerLock::Unlock);
    int falls = 0;
    rig.player->OnFall.Subscribe([&] { ++falls; });
    // Lets the player settle on the ledge. This drop of 0.25 m must not count as a fall.
    Frames(10);
    rig.input.forward = 1;
    // A second at walking speed 3 covers about 3 m, and the ledge ends 2 m from its centre.
    Frames(60);  // off the ledge
    rig.input.forward = 0;
    std::vector<float> speeds;
    // The limit of 200 frames, over three seconds, ends the loop if the player never lands. A 10 m
    // fall takes about 0.9 s.
    for (int i = 0; i < 200 && !rig.player->IsGrounded(); ++i) {
      Frames(1);
      speeds.push_back(rig.movement->CurrentVerticalSpeed());
    }
    ASSERT_TRUE(rig.player->IsGrounded());
    EXPECT_EQ(falls, c.falls);
    // Every physics step of the fall adds gravity times the step to the speed.
    float fastest = 0;
    // Falling speeds are negative, so the smallest value is the fastest.
    for (float v : speeds) fastest = std::min(fastest, v);
    // The 1 m fall lasts about 0.28 s and may be over before the loop takes a sample, so it has no
    // speed to check.
    if (c.height > 5) {
      EXPECT_LT(fastest, -20);
      // Gravity 25 over a step of 0.02 s adds 0.5 m/s, so the fastest speed must be a multiple of
      // 0.5.
      EXPECT_NEAR(std::fmod(-fastest, 25 * 0.02f), 0, 1e-3f);
    }
    // Time on the ground must neither raise a second fall nor leave any vertical speed.
    Frames(20);
    EXPECT_EQ(falls, c.falls);
    EXPECT_EQ(rig.movement->CurrentVerticalSpeed(), 0);
    DropRig({&ledge, &floor});
  }
}

TEST_F(MovementTest, OnlyADefaultCeilingKeepsThePlayerCrouched) {
  struct Case {
    const char* layer;
    bool blocked;
  };
  for (const Case& c : {Case{"Default", true}, Case{"Movable", false}}) {
    SCOPED_TRACE(c.layer);
    log_->Clear();
    engine::GameObject& floor = Floor();
    // The underside is at 1.5, between the crouched height of 1 and the standing height of 2, so
    // there is room for just the crouched collider.
    engine::GameObject& ceiling = Box("Ceiling", {0, 1.75f, 0}, {3, 0.5f, 3}, c.layer);
    PlayerRig& rig = MakeRig({.position = {0, 0.25f, 0}}, false);
    int standUps = 0;
    rig.player->OnStandUp.Subscribe([&] { ++standUps; });
    rig.player->ChangeLockState(PlayerLock::Unlock);
    rig.player->ToggleCrouch();
    ASSERT_TRUE(rig.player->IsCrouching());
    EXPECT_EQ(rig.movement->CurrentSpeed(), 1.5f);
    Frames(30);  // the camera comes down
    // Asks to stand up. When blocked, speed, collider and camera all keep their crouched values;
    // otherwise all three change together.
    rig.player->ToggleCrouch();
    EXPECT_EQ(rig.player->IsCrouching(), c.blocked);
    EXPECT_EQ(standUps, c.blocked ? 0 : 1);
    EXPECT_EQ(log_->Contains(engine::LogLevel::Info, "Player blocked by Ceiling"), c.blocked);
    EXPECT_EQ(log_->Contains(engine::LogLevel::Info, "Player not blocked, raysize = 0.8"), !c.blocked);
    EXPECT_EQ(rig.movement->CurrentSpeed(), c.blocked ? 1.5f : 3.0f);
    EXPECT_EQ(rig.mover->ColliderHeight(), c.blocked ? 1.0f : 2.0f);
    // Read with no frame run since the toggle, so the offset changes at once.
    EXPECT_EQ(rig.cameraRoot->LocalPositionOffset().y, c.blocked ? 0.9f : 1.7f);
    DropRig({&ceiling, &floor});
  }
}

TEST_F(MovementTest, EnteringALadderStandsThePlayerUpAlsoWhenStanding) {
  Floor();
  // A trigger volume from z 2.6 to 3.4. The player starts at z 0, outside it, and is later placed
  // at 3 and then at 8.
  engine::GameObject& ladderObject = Box("Ladder", {0, 2, 3}, {1.2f, 4, 0.8f}, "Ignore Raycast", true);
  Ladder& ladder = ladderObject.AddComponent<Ladder>();
  engine::Transform& zero = engine_->GetWorld().CreateGameObject("Zero").transform();
  engine::Transform& normal = engine_->GetWorld().CreateGameObject("Normal").transform();
  engine::Transform& forward = engine_->GetWorld().CreateGameObject("Forward").transform();
  engine::Transform& up = engine_->GetWorld().CreateGameObject("Up").transform();
  // The ladder's directions are taken from this point to the other markers: the normal marker at x
  // 2 gives (2, 0, 0), the forward marker at z 2 gives (0, 0, -1).
  zero.SetPosition({0, 0, 3});
  normal.SetPosition({2, 0, 3});  // not normalised: kept as it is
  forward.SetPosition({0, 0, 2});
  up.SetPosition({0, 1, 3});
  testing_support::SetField(ladder, "_zeroPoint", engine::Ref<engine::Transform>(&zero));
  testing_support::SetField(ladder, "_normal", engine::Ref<engine::Transform>(&normal));
  testing_support::SetField(ladder, "_forward", engine::Ref<engine::Transform>(&forward));
  testing_support::SetField(ladder, "_up", engine::Ref<engine::Transform>(&up));

  // Both passes use the same ladder but a new rig, so the event counts start from zero.
  for (bool crouched : {true, false}) {
    SCOPED_TRACE(crouched ? "crouched" : "standing");
    PlayerRig& rig = MakeRig({.position = {0, 0.25f, 0}}, false);
    rig.player->ChangeLockState(PlayerLock::Unlock);
    if (crouched) rig.player->ToggleCrouch();
    int standUps = 0, starts = 0;
    rig.player->OnStandUp.Subscribe([&] { ++standUps; });
    rig.climbing->OnClimbingStart().Subscribe([&] { ++starts; });
    rig.rigidbody->transform().SetPosition({0, 0.25f, 3});
    Frames(3);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(rig.player->IsClimbing());
    // The event is raised even if the player was already standing, so a listener cannot take it as
    // proof of an earlier crouch.
    EXPECT_EQ(standUps, 1);
    EXPECT_FALSE(rig.player->IsCrouching());
    // An ASSERT, because the next lines dereference the pointer. It is set while climbing and null
    // again after leaving.
    ASSERT_NE(rig.playerBody->ClimbingData(), nullptr);
    ExpectNear(rig.playerBody->ClimbingData()->Normal, {2, 0, 0});
    ExpectNear(rig.playerBody->ClimbingData()->Forward, {0, 0, -1});
    rig.rigidbody->transform().SetPosition({0, 0.25f, 8});
    Frames(3);
    EXPECT_FALSE(rig.player->IsClimbing());
    EXPECT_EQ(rig.playerBody->ClimbingData(), nullptr);
    DropRig();
  }
}

TEST_F(MovementTest, LeavingOneOfTwoPeaksKeepsThePeak) {
  // Peak A covers x from -1 to 1 and peak B from 0.5 to 2.5, so the start at 0.7 lies in both.
  Box("PeakA", {0, 1, 0}, {2, 3, 2}, "ClimbingPeak", true);
  Box("PeakB", {1.5f, 1, 0}, {2, 3, 2}, "ClimbingPeak", true);
  Box("NotAPeak", {6, 1, 0}, {2, 3, 2}, "Ignore Raycast", true);
  PlayerRig& rig = MakeRig({.position = {0.7f, 0, 0}}, false);
  // There is no floor here, so a body subject to gravity would fall out of the volumes.
  rig.rigidbody->SetIsKinematic(true);
  Frames(2);
  EXPECT_TRUE(rig.climbing->IsClimbingPeak());
  rig.rigidbody->transform().SetPosition({2.3f, 0, 0});  // out of A, still in B
  Frames(2);
  EXPECT_TRUE(rig.climbing->IsClimbingPeak());
  rig.rigidbody->transform().SetPosition({6, 0, 0});  // out of both, into a volume of another layer
  Frames(2);
  EXPECT_FALSE(rig.climbing->IsClimbingPeak());
}

TEST_F(MovementTest, AFrictionlessCapsuleSlidesAlongAWallAtFullSpeed) {
  // The wall runs along z; the player walks diagonally into it.
  engine::PhysicMaterial slippery;
  slippery.dynamicFriction = slippery.staticFriction = 0;
  // With Minimum, the lower friction of the two surfaces counts, so zero on the capsule wins
  // whatever the wall has.
  slippery.frictionCombine = engine::PhysicMaterialCombine::Minimum;
  struct Case {
    engine::PhysicMaterial* material;
    float minAdvance, maxAdvance;
  };
  // In a second at walking speed 3 along (1, 1) / sqrt 2: 2.12 m along the wall at most.
  for (const Case& c : {Case{nullptr, 0, 1.5f}, Case{&slippery, 2.0f, 2.2f}}) {
    SCOPED_TRACE(c.material ? "frictionless" : "default friction");
    engine::GameObject& floor = Floor();
    // The near face is at x 0.7, and the length of 40 keeps the player from walking past the end.
    engine::GameObject& wall = Box("Wall", {0.8f, 1.5f, 0}, {0.2f, 3, 40});
    PlayerRig& rig = MakeRig({.position = {0.4f, 0.25f, 0}, .material = c.material});
    rig.player->ChangeLockState(PlayerLock::Unlock);
    Frames(5);
    // Measured after the player has settled, so that the advance covers just the second of
    // walking.
    const float start = rig.player->Position().z;
    rig.input.forward = rig.input.side = 1;
    Frames(60);
    const float advance = rig.player->Position().z - start;
    EXPECT_GE(advance, c.minAdvance);
    EXPECT_LE(advance, c.maxAdvance);
    EXPECT_LT(rig.player->Position().x, 0.71f);  // held by the wall
    DropRig({&wall, &floor});
  }
}

}  // namespace
}  // namespace game::player_test
