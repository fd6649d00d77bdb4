/*
 * Drives the character mover and its ground sensor in a live physics scene, with boxes as floors.
 * The tests place the mover by setting its transform, so the grounded state, normal and adjustment
 * velocity are out of date until CheckForGround casts again. Data runs from that cast to the
 * adjustment, which SetVelocity adds to the velocity it is given. Engine steps run only to finish
 * a Destroy or to let physics act on the body.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/modules/register_engine_types.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/scene/world.h"
#include "game/composition/register_game_types.h"
#include "game/player/mover.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

using engine::Vector3;

class MoverTest : public ::testing::Test {
protected:
  MoverTest() {
    engine::RegisterEngineTypes(engine_->Types());
    RegisterGameTypes(engine_->Types());
    engine::World& world = engine_->GetWorld();
    scene_ = &world.CreateScene("Scenes/Test", -1);
    world.SetActiveScene(*scene_);
    world.AwakeScene(*scene_);
  }
  engine::GameObject& Make(const std::string& name, const Vector3& at) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name, scene_);
    go.transform().SetPosition(at);
    return go;
  }
  void Floor(const Vector3& centre, const Vector3& size, int layer = 0) {
    engine::GameObject& go = Make("Floor", centre);
    go.SetLayer(layer);
    go.AddComponent<engine::BoxCollider>().SetSize(size);
  }
  // A mover with the defaults: a capsule added by its set-up, H = 2, T = 1, r = 0.25.
  Mover& MakeMover(const Vector3& at) { return Make("Player", at).AddComponent<Mover>(); }

  testing_support::TestEngine engine_;
  engine::Scene* scene_ = nullptr;
};

TEST_F(MoverTest, SetUpAddsABodyAndACapsuleAndSizesTheSensor) {
  Mover& m = MakeMover({0, 0, 0});
  auto* capsule = m.GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  ASSERT_NE(m.Body(), nullptr);
  EXPECT_FALSE(m.Body()->UseGravity());
  EXPECT_EQ(m.Body()->Constraints(), engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_FLOAT_EQ(capsule->Height(), 2);
  EXPECT_FLOAT_EQ(capsule->Radius(), 0.5f);
  EXPECT_EQ(capsule->Center(), Vector3(0, 1, 0));
  // 1.25125 is the 1.25 from sensor to ground target plus a thousandth of it, so a floor exactly
  // on target is still within reach. Set-up leaves the cast at 1.25; CheckForGround applies the
  // range in use.
  EXPECT_NEAR(m.BaseSensorRange(), 1.25125f, 1e-6f);
  EXPECT_NEAR(m.Sensor()->CastLength(), 1.25f, 1e-6f);
  EXPECT_NEAR(m.Sensor()->SphereCastRadius(), 0.4f, 1e-6f);
  m.CheckForGround();
  // The extended range is 0.5 longer, the step ratio 0.25 times the height 2. Switching the
  // extension off shows in the cast only after the next check.
  EXPECT_NEAR(m.Sensor()->CastLength(), 1.75125f, 1e-6f);
  m.SetExtendSensorRange(false);
  m.CheckForGround();
  EXPECT_NEAR(m.Sensor()->CastLength(), 1.25125f, 1e-6f);
}

TEST_F(MoverTest, GroundAdjustmentHoldsTheColliderAtStepHeight) {
  Floor({0, -0.5f, 0}, {20, 1, 20});
  struct Case {
    float height;    // of the mover's origin above the floor
    float expected;  // adjustment velocity, upward
  };
  // The sensor starts at the capsule centre (1 above the origin); the ground target lies 1.25 below it.
  const Case cases[] = {{0.25f, 0}, {0, 0.25f / 0.02f}, {0.5f, -0.25f / 0.02f}};
  // The adjustment is (1.25 - distance) / 0.02. At height 0 the distance is 1, giving 12.5 upward;
  // at 0.5 it is 1.5, giving -12.5. That last case lies beyond 1.25125 and is grounded only
  // because the range is extended.
  for (const Case& c : cases) {
    Mover& m = MakeMover({0, c.height, 0});
    m.CheckForGround();
    EXPECT_TRUE(m.IsGrounded());
    EXPECT_NEAR(m.CurrentGroundAdjustmentVelocity().y, c.expected, 1e-3f);
    EXPECT_NEAR(m.GetGroundNormal().y, 1, 1e-4f);
    EXPECT_NEAR(m.GetGroundPoint().y, 0, 1e-3f);
    EXPECT_EQ(m.GetGroundCollider()->gameObject().Name(), "Floor");
    m.SetVelocity({1, 0, 0});
    EXPECT_NEAR(m.Body()->Velocity().y, c.expected, 1e-3f);
    EXPECT_NEAR(m.Body()->Velocity().x, 1, 1e-5f);
    // The next case builds a mover at the same x and z, so this one must be gone first; the step
    // lets the destruction take place.
    engine::Destroy(m.gameObject());
    engine_->Step();
  }
}

TEST_F(MoverTest, WalkingOffALedgeFlipsOnceAndLandingOnceMore) {
  Floor({-5, -0.5f, 0}, {10, 1, 4});
  Floor({15, -3.5f, 0}, {10, 1, 4});
  Mover& m = MakeMover({-1, 0.25f, 0});
  int flips = 0;
  m.OnGroundedChanged.Subscribe([&] { ++flips; });
  m.CheckForGround();
  EXPECT_EQ(flips, 1);
  // The upper floor ends at x = 0 and the lower one, with its top at -3, begins at x = 10. The
  // walk reaches x = 8, so the sensor loses the ground once and the later misses must not raise
  // the event again.
  for (int i = 0; i < 9; ++i) {
    m.transform().SetPosition({static_cast<float>(i), 0.25f - 0.15f * static_cast<float>(i), 0});
    m.CheckForGround();
  }
  EXPECT_EQ(flips, 2);
  EXPECT_FALSE(m.IsGrounded());
  EXPECT_EQ(m.CurrentGroundAdjustmentVelocity(), Vector3(0));
  m.transform().SetPosition({12, -2.75f, 0});
  m.CheckForGround();
  m.CheckForGround();
  EXPECT_EQ(flips, 3);
  EXPECT_TRUE(m.IsGrounded());
}

TEST_F(MoverTest, PropertySettersClampAndResize) {
  Mover& m = MakeMover({0, 0, 0});
  auto* capsule = m.GetComponent<engine::CapsuleCollider>();
  m.SetStepHeightRatio(1.5f);
  EXPECT_EQ(m.StepHeightRatio(), 1);
  m.SetStepHeightRatio(-0.5f);
  EXPECT_EQ(m.StepHeightRatio(), 0);
  m.SetColliderThickness(-1);
  EXPECT_EQ(m.ColliderThickness(), 0);
  m.SetColliderThickness(1);
  // The step ratio is still 0 from above. Thickness 1 would give radius 0.5, but a capsule cannot
  // be shorter than its two caps, so height 0.5 limits the radius to 0.25.
  m.SetColliderHeight(0.5f);
  EXPECT_FLOAT_EQ(capsule->Radius(), 0.25f);
  EXPECT_FLOAT_EQ(capsule->Height(), 0.5f);
}

TEST_F(MoverTest, BoxAndSphereBodiesFollowTheStepRatio) {
  {
    engine::GameObject& go = Make("Boxed", {0, 0, 0});
    auto& box = go.AddComponent<engine::BoxCollider>();
    go.AddComponent<engine::Rigidbody>();
    Mover& m = go.AddComponent<Mover>();
    // A full box of height 2 would span -1 to 1. The ratio 0.25 takes 0.5 off the bottom, leaving
    // -0.5 to 1: height 1.5, centre 0.25.
    m.SetColliderHeight(2);
    EXPECT_EQ(box.Size(), Vector3(1, 1.5f, 1));
    EXPECT_EQ(box.Center(), Vector3(0, 0.25f, 0));
    EXPECT_NEAR(m.Sensor()->SphereCastRadius(), 0.4f, 1e-6f);
  }
  {
    engine::GameObject& go = Make("Round", {0, 0, 0});
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    Mover& m = go.AddComponent<Mover>();
    // A sphere has no separate height to shorten, so its radius stays at half the thickness and
    // only the centre rises, by half of 0.5 * 2.
    m.SetStepHeightRatio(0.5f);
    EXPECT_FLOAT_EQ(sphere.Radius(), 0.5f);
    EXPECT_EQ(sphere.Center(), Vector3(0, 0.5f, 0));
    EXPECT_NEAR(m.Sensor()->SphereCastRadius(), 0.4f, 1e-6f);
  }
}

TEST_F(MoverTest, SensorOriginFollowsTheBody) {
  Mover& m = MakeMover({0, 0, 0});
  EXPECT_NEAR(m.Sensor()->CastOrigin().y, 1, 1e-5f);
  m.transform().SetPosition({3, 2, 1});
  Vector3 o = m.Sensor()->CastOrigin();
  EXPECT_NEAR(o.x, 3, 1e-5f);
  EXPECT_NEAR(o.y, 3, 1e-5f);
}

TEST_F(MoverTest, SensorMaskFollowsTheLayerAndLeavesOutIgnoreRaycast) {
  Floor({0, -0.5f, 0}, {20, 1, 20}, engine::LayerMask::NameToLayer("Ignore Raycast"));
  Mover& m = MakeMover({0, 0.25f, 0});
  m.CheckForGround();
  EXPECT_FALSE(m.IsGrounded());
  EXPECT_EQ(m.Sensor()->Layermask() & (1u << 2), 0u);
  engine::Physics::IgnoreLayerCollision(9, 4);
  m.gameObject().SetLayer(9);
  // The mask has to be worked out again after the layer change: layer 9 ignores layer 4, so bit 4
  // drops out while bit 0 stays.
  m.CheckForGround();
  EXPECT_EQ(m.Sensor()->Layermask() & (1u << 4), 0u);
  EXPECT_NE(m.Sensor()->Layermask() & 1u, 0u);
}

TEST_F(MoverTest, SensorTypesFindTheGround) {
  Floor({0, -0.5f, 0}, {20, 1, 20});
  for (auto type : {GroundSensor::CastType::RaycastArray, GroundSensor::CastType::Spherecast}) {
    Mover& m = MakeMover({0, 0, 0});
    m.Sensor()->SetCastType(type);
    m.Sensor()->SetArrayLayout(2, 4, true);
    m.Sensor()->RecalibrateRaycastArrayPositions();
    m.CheckForGround();
    EXPECT_TRUE(m.IsGrounded());
    // A sphere of radius 0.4 travels only 0.6 before it touches the floor. The distance is still 1
    // because it is counted from the sensor's origin, so both cast types give (1.25 - 1) / 0.02 =
    // 12.5.
    EXPECT_NEAR(m.Sensor()->GetDistance(), 1, 1e-3f);
    EXPECT_NEAR(m.CurrentGroundAdjustmentVelocity().y, 12.5f, 0.1f);
    engine::Destroy(m.gameObject());
    engine_->Step();
  }
  // One centre ray, then 4 * n rays on ring n.
  EXPECT_EQ(GroundSensor::ArrayLayout(2, 4, false).size(), 1u + 4 + 8);
}

TEST_F(MoverTest, TheSensorSkipsOnlyTheBodysOwnCollider) {
  Floor({0, -0.5f, 0}, {20, 1, 20});
  // A collider on a child of the player, there before the mover, is ground like any other.
  engine::GameObject& player = Make("Player", {0, 0.25f, 0});
  engine::GameObject& crate = engine_->GetWorld().CreateGameObject("Crate", scene_);
  crate.transform().SetParent(&player.transform(), false);
  // The crate's centre is at 0.25 + 0.1 = 0.35 in the world and its top at 0.45, which the cast
  // reaches before the floor at 0.
  crate.transform().SetLocalPosition({0, 0.1f, 0});
  crate.AddComponent<engine::BoxCollider>().SetSize({1, 0.2f, 1});
  Mover& m = player.AddComponent<Mover>();
  for (auto type : {GroundSensor::CastType::Raycast, GroundSensor::CastType::Spherecast}) {
    m.Sensor()->SetCastType(type);
    m.CheckForGround();
    ASSERT_TRUE(m.IsGrounded());
    EXPECT_EQ(m.GetGroundCollider()->gameObject().Name(), "Crate");
    EXPECT_NEAR(m.GetGroundPoint().y, 0.45f, 1e-3f);
  }
  // Without it, the cast passes the body's own capsule and finds the floor.
  engine::Destroy(crate);
  engine_->Step();
  for (auto type : {GroundSensor::CastType::Raycast, GroundSensor::CastType::Spherecast}) {
    m.Sensor()->SetCastType(type);
    m.CheckForGround();
    ASSERT_TRUE(m.IsGrounded());
    EXPECT_EQ(m.GetGroundCollider()->gameObject().Name(), "Floor");
  }
}

TEST_F(MoverTest, ASensorAboveItsBodyLooksThroughTheBodysCollider) {
  Floor({0, -0.5f, 0}, {20, 1, 20});
  engine::GameObject& body = Make("Body", {0, 1, 0});
  auto& own = body.AddComponent<engine::BoxCollider>();
  GroundSensor sensor(body.transform(), &own);
  // The origin is a world position: 3 above the floor's top, hence the distance of 3. The ray
  // meets the body's box from outside, so the box is passed over because it was given to the
  // constructor, not because the cast starts within it.
  sensor.SetCastOrigin({0, 3, 0});
  sensor.SetCastLength(10);
  for (auto type : {GroundSensor::CastType::Raycast, GroundSensor::CastType::RaycastArray}) {
    sensor.SetCastType(type);
    sensor.Cast();
    ASSERT_TRUE(sensor.HasDetectedHit());
    EXPECT_EQ(sensor.GetCollider()->gameObject().Name(), "Floor");
    EXPECT_NEAR(sensor.GetDistance(), 3, 1e-3f);
  }
}

TEST_F(MoverTest, DisablingAndReenablingKeepsTheBodyInPlaceWithZeroVelocity) {
  Mover& m = MakeMover({0, 5, 0});
  engine::Rigidbody& body = *m.Body();
  body.SetUseGravity(true);
  engine_->Step(0.02);
  m.SetVelocity({3, 0, 0});
  m.SetEnabled(false);
  EXPECT_EQ(body.Velocity(), Vector3(0));
  Vector3 held = body.transform().Position();
  // The impulse must neither move the disabled body nor be stored and released on re-enabling,
  // which is why the velocity is checked again at the end.
  body.AddForce({0, 0, 500}, engine::ForceMode::Impulse);
  for (int i = 0; i < 10; ++i) engine_->Step(0.02);
  EXPECT_EQ(body.transform().Position(), held);
  m.SetEnabled(true);
  EXPECT_EQ(body.Constraints(), engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(body.transform().Position(), held);
  EXPECT_EQ(body.Velocity(), Vector3(0));
}

}  // namespace
}  // namespace game
