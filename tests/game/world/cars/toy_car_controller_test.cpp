/*
 * Checks a ToyCarController through the steer angles, motor torques and events that its Move
 * produces. The steering and stuck tests hang the car 5 m up with no floor, so nothing touches the
 * wheels, and the driving test puts it on a floor and runs the physics. Cars built in a loop are
 * destroyed before the next one, because the fixture's wheel and body pointers follow the latest
 * chassis.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "tests/game/world/cars/cars_fixture.h"

namespace game::cars_test {
namespace {

namespace math = engine::math;

using ToyCars = CarsFixture;

TEST_F(ToyCars, AckermannSteering) {
  struct Case {
    const char* name;
    float ackerman;
    float input;
  };
  const Case cases[] = {
      {"straight", 1, 0},
      {"full right", 1, 1},
      {"full left", 1, -1},
      {"half right", 1, 0.5f},
      {"full right without Ackermann", 0, 1},
      {"half right, half Ackermann", 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToyCarController& car = ToyCar(c.ackerman, {0, 5, 0});
    Steps(1);
    // An angle that Move would not produce here: the front wheels must lose it even for zero
    // input, and the rear wheels must still have it afterwards.
    for (engine::WheelCollider* w : wheels) w->SetSteerAngle(7);
    car.Move(0, c.input);
    const float a = c.input * 25;
    const float left = wheels[0]->SteerAngle(), right = wheels[1]->SteerAngle();
    if (c.input == 0) {
      EXPECT_EQ(left, 0.0f);
      EXPECT_EQ(right, 0.0f);
    } else if (c.ackerman == 0) {
      EXPECT_FLOAT_EQ(left, a);
      EXPECT_FLOAT_EQ(right, a);
    } else {
      // The inner wheel turns more than the nominal angle, the outer one less.
      const float inner = c.input > 0 ? right : left, outer = c.input > 0 ? left : right;
      EXPECT_GT(std::abs(inner), std::abs(a));
      EXPECT_LT(std::abs(outer), std::abs(a));
      EXPECT_EQ(math::Sign(inner), math::Sign(a));
      EXPECT_EQ(math::Sign(outer), math::Sign(a));
    }
    // The rear axle does not steer.
    EXPECT_EQ(wheels[2]->SteerAngle(), 7.0f);
    EXPECT_EQ(car.Axles()[0].leftAckermanCorrectionAngle, left);
    EXPECT_EQ(car.Axles()[0].rightAckermanCorrectionAngle, right);
    engine::Destroy(car.gameObject());
    Steps(1);
  }
}

// Wheelbase 0.3 m (the rear axle is the reference), half track a quarter of 0.2 m.
TEST_F(ToyCars, FullRightGivesTheAckermannAngles) {
  ToyCarController& car = ToyCar(1, {0, 5, 0});
  Steps(1);
  car.Move(0, 1);
  // A 25 degree turn gives a radius of tan(65°) * 0.3, about 0.643 m. The inner right wheel then
  // gets atan(0.3 / 0.593), about 26.8 degrees, and the outer left one atan(0.3 / 0.693), about
  // 23.4.
  const float radius = std::tan((90.0f - 25) * math::kDeg2Rad) * 0.3f;
  EXPECT_NEAR(wheels[1]->SteerAngle(), std::atan(0.3f / (radius - 0.05f)) * math::kRad2Deg, 1e-3f);
  EXPECT_NEAR(wheels[0]->SteerAngle(), std::atan(0.3f / (radius + 0.05f)) * math::kRad2Deg, 1e-3f);
}

TEST_F(ToyCars, OnlyForwardOrRightwardInputCanMakeItStuck) {
  struct Case {
    const char* name;
    float accel, steering;
    bool stuck;
  };
  const Case cases[] = {
      {"forward", 1, 0, true},
      {"right", 0, 1, true},
      {"reverse", -1, 0, false},
      {"left", 0, -1, false},
      {"reverse and left", -1, -1, false},
      {"no input", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToyCarController& car = ToyCar(1, {0, 5, 0});
    Steps(1);
    body->SetIsKinematic(true);  // held in place
    int stuck = 0;
    car.OnStuck.Subscribe([&] { ++stuck; });
    // No physics step runs between these calls, so the position stays the same for all of them.
    // The event must come once, although the calls go on after it.
    for (int i = 0; i < 150; ++i) car.Move(c.accel, c.steering);
    EXPECT_EQ(stuck, c.stuck ? 1 : 0);
    engine::Destroy(car.gameObject());
    Steps(1);
  }
}

TEST_F(ToyCars, DrivesOnTheFloorWithTheRearAxle) {
  Floor();
  ToyCarController& car = ToyCar();
  car.StartControll();
  EXPECT_TRUE(car.IsControled());
  EXPECT_FALSE(body->IsKinematic());
  // One second without input lets the car drop onto its wheels before the grounded check.
  Drive(car, 0, 0, 50);
  for (engine::WheelCollider* w : wheels) EXPECT_TRUE(w->IsGrounded());
  Drive(car, 1, 0, 50);
  EXPECT_EQ(wheels[2]->MotorTorque(), 0.15f);
  EXPECT_EQ(wheels[0]->MotorTorque(), 0.0f);
  EXPECT_GT(car.transform().Position().z, 0.2f);
  EXPECT_LT(math::Angle(car.transform().Up(), math::kUp), 10.0f);
  // The visuals follow their wheels.
  Vector3 position;
  engine::Quaternion rotation;
  wheels[3]->GetWorldPose(position, rotation);
  // Move places the visuals, and no step follows the pose read above, so both sides of the
  // comparison describe the same wheel pose.
  car.Move(1, 0);
  EXPECT_NEAR(math::Distance(meshes[3]->transform().Position(), position), 0, 1e-5f);
  car.StopControll();
  EXPECT_TRUE(body->IsKinematic());
}

}  // namespace
}  // namespace game::cars_test
