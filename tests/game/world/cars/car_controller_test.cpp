#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "tests/game/world/cars/cars_fixture.h"

namespace game::cars_test {
namespace {

namespace math = engine::math;

using Cars = CarsFixture;

// One driving step straight after the velocity was written: no physics step
// has run, so no wheel touches the ground and the steering assist stays out.
TEST_F(Cars, ReverseInputBrakesWhenRollingForwardFastAndReversesOtherwise) {
  struct Case {
    const char* name;
    Vector3 velocity;  // metres per second; 10 m/s is 22 mph, 1 m/s is 2.2 mph
    float accel;
    float brake, motor;  // expected on every wheel
  };
  const float thrust = 0.3f / 4;  // the starting torque (half the full 0.6) over four wheels
  const Case cases[] = {
      {"fast forward, full reverse: brakes", {0, 0, 10}, -1, 2.0f, -thrust},
      {"fast forward, half reverse", {0, 0, 10}, -0.5f, 1.0f, -thrust / 2},
      {"fast forward, released", {0, 0, 10}, 0, 0, 0},
      {"fast forward, driving", {0, 0, 10}, 1, 0, thrust},
      {"slow forward, reverse: reverses", {0, 0, 1}, -1, 0, -0.3f},
      {"slow, released: the brake lets go", {0, 0, 1}, 0, 0, 0},
      {"at rest, released", {0, 0, 0}, 0, 0, 0},
      {"fast backward, reverse: reverses", {0, 0, -10}, -0.5f, 0, -0.15f},
      {"fast, 60 degrees off the heading", {8.66f, 0, 5}, -1, 0, -0.3f},
      {"fast, 40 degrees off the heading", {6.43f, 0, 7.66f}, -1, 2.0f, -thrust},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CarController& car = Car({0, 5, 0});
    car.StartControll();
    body->SetUseGravity(false);
    for (engine::WheelCollider* w : wheels) w->SetBrakeTorque(50);  // left on by an earlier brake
    body->SetVelocity(c.velocity);
    car.Move(c.accel, 0);
    for (engine::WheelCollider* w : wheels) {
      EXPECT_FLOAT_EQ(w->BrakeTorque(), c.brake);
      EXPECT_FLOAT_EQ(w->MotorTorque(), c.motor);
    }
    engine::Destroy(car.gameObject());
    Steps(1);
  }
}

TEST_F(Cars, TheSpeedCapHoldsInEitherUnit) {
  struct Case {
    SpeedType unit;
    float speed;     // metres per second, along the heading
    float expected;  // metres per second after the step
  };
  const Case cases[] = {
      {SpeedType::MPH, 100, 200 / 2.2369363f},
      {SpeedType::KPH, 100, 200 / 3.6f},
      {SpeedType::MPH, 80, 80},
      {SpeedType::KPH, 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EnumName(c.unit)) + " " + std::to_string(c.speed));
    CarController& car = Car({0, 5, 0}, [&](CarController& k) {
      SetField(k, "m_SpeedType", c.unit);
      SetField(k, "m_Topspeed", 200.0f);
    });
    car.StartControll();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, c.speed});
    car.Move(0, 0);
    EXPECT_NEAR(body->Velocity().z, c.expected, 1e-3f);
    EXPECT_NEAR(body->Velocity().x, 0, 1e-5f);
    engine::Destroy(car.gameObject());
    Steps(1);
  }
}

// Reverse input while the wheels slip raises the torque; it stops at the full
// torque, and the next forward step drives with no more than that.
TEST_F(Cars, TractionControlNeverRaisesTheTorqueAboveFull) {
  struct Case {
    CarDriveType drive;
    int drivenWheel;
    float perWheel;  // share of the full torque on a driven wheel
  };
  const Case cases[] = {
      {CarDriveType::FourWheelDrive, 3, 0.25f},
      {CarDriveType::FrontWheelDrive, 0, 0.5f},
      {CarDriveType::RearWheelDrive, 2, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.drive));
    CarController& car = Car({0, 5, 0}, [&](CarController& k) {
      SetField(k, "m_CarDriveType", c.drive);
      SetField(k, "m_TractionControl", 1.0f);
      SetField(k, "m_SlipLimit", -1.0f);  // every wheel counts as slipping
    });
    car.StartControll();
    body->SetUseGravity(false);
    EXPECT_FLOAT_EQ(car.CurrentTorque(), 0);
    for (int i = 0; i < 20; ++i) car.Move(-1, 0);
    EXPECT_FLOAT_EQ(car.CurrentTorque(), 0.6f);
    for (int i = 0; i < 20; ++i) car.Move(1, 0);
    EXPECT_FLOAT_EQ(car.CurrentTorque(), 0.6f);
    EXPECT_FLOAT_EQ(wheels[c.drivenWheel]->MotorTorque(), 0.6f * c.perWheel);
    engine::Destroy(car.gameObject());
    Steps(1);
  }
}

// A car turned 5 degrees since the last step: with all four wheels down the
// velocity follows half the turn; with one wheel over a gap nothing turns and
// the old yaw stays.
TEST_F(Cars, TheSteeringAssistWaitsWhileAWheelIsInTheAir) {
  struct Case {
    const char* name;
    bool gapUnderRearRight;
    float oldYaw;
    float velocityYaw;
  };
  const Case cases[] = {
      {"all wheels down", false, 5, 2.5f},
      {"rear right wheel in the air", true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The floor, or the floor without the quarter under the rear right wheel.
    std::vector<engine::GameObject*> floor;
    if (c.gapUnderRearRight) {
      floor.push_back(&Floor({-5, -0.5f, 0}, {10, 1, 20}).gameObject());
      floor.push_back(&Floor({5, -0.5f, 5}, {10, 1, 10}).gameObject());
    } else {
      floor.push_back(&Floor().gameObject());
    }
    CarController& car = Car({0, 0.06f, 0});
    car.StartControll();
    car.Move(0, 0);
    Steps(1);
    ASSERT_EQ(wheels[3]->IsGrounded(), !c.gapUnderRearRight);
    ASSERT_TRUE(wheels[0]->IsGrounded());
    car.transform().SetRotation(math::Identity());
    car.Move(0, 0);  // with all wheels down the assist takes the yaw of now
    ASSERT_NEAR(car.OldRotation(), 0, 1e-3f);
    car.transform().SetRotation(math::Euler(0, 5, 0));
    body->SetVelocity({0, 0, 1});
    car.Move(0, 0);
    EXPECT_NEAR(car.OldRotation(), c.oldYaw, 0.01f);
    const Vector3 v = body->Velocity();
    EXPECT_NEAR(std::atan2(v.x, v.z) * math::kRad2Deg, c.velocityYaw, 0.01f);
    engine::Destroy(car.gameObject());
    for (engine::GameObject* part : floor) engine::Destroy(*part);
    Steps(1);
  }
}

TEST_F(Cars, EnableCyclesLeaveOneRelayPerEvent) {
  CarController& car = Car({0, 5, 0});
  int stuck = 0, unstuck = 0;
  car.OnStuck.Subscribe([&] { ++stuck; });
  car.OnUnstack.Subscribe([&] { ++unstuck; });
  for (int i = 0; i < 3; ++i) {
    car.SetEnabled(false);
    car.SetEnabled(true);
  }
  car.StartControll();
  body->SetUseGravity(false);
  for (int i = 0; i < 150; ++i) car.Move(0, 0);  // no physics step: the car stands still
  EXPECT_EQ(stuck, 1);
  car.transform().SetPosition(car.transform().Position() + Vector3(0, 0, 1));
  car.Move(0, 0);
  EXPECT_EQ(unstuck, 1);
  // Disabled, nothing is relayed.
  car.SetEnabled(false);
  for (int i = 0; i < 150; ++i) car.Move(0, 0);
  EXPECT_EQ(stuck, 1);
}

TEST_F(Cars, AnUncontrolledCarIgnoresMoves) {
  CarController& car = Car({0, 5, 0});
  EXPECT_TRUE(body->IsKinematic() || !car.IsControled());
  int stuck = 0;
  car.OnStuck.Subscribe([&] { ++stuck; });
  for (int i = 0; i < 150; ++i) car.Move(1, 1);
  EXPECT_EQ(stuck, 0);
  EXPECT_EQ(car.Stuck()->StillTime(), 0);
  for (engine::WheelCollider* w : wheels) {
    EXPECT_EQ(w->MotorTorque(), 0);
    EXPECT_EQ(w->SteerAngle(), 0);
  }
  // Controlled and stopped again, the same.
  car.StartControll();
  car.StopControll();
  EXPECT_TRUE(body->IsKinematic());
  car.Move(1, 1);
  EXPECT_EQ(car.Stuck()->StillTime(), 0);
}

TEST_F(Cars, ResetReturnsToTheStartPoseAtRest) {
  Floor();
  CarController& car = Car({1, 0.1f, 2});
  car.StartControll();
  Drive(car, 1, 0.5f, 60);
  ASSERT_GT(math::Distance(car.transform().Position(), {1, 0.1f, 2}), 0.1f);
  car.ResetCar();
  EXPECT_NEAR(math::Distance(car.transform().Position(), {1, 0.1f, 2}), 0, 1e-5f);
  EXPECT_NEAR(math::Angle(car.transform().Rotation(), math::Identity()), 0, 1e-3f);
  EXPECT_EQ(body->Velocity(), math::kZero);
  EXPECT_EQ(body->AngularVelocity(), math::kZero);
}

TEST_F(Cars, TheWheelMeshesFollowTheirColliders) {
  Floor();
  CarController& car = Car();
  car.StartControll();
  Drive(car, 1, 1, 30);
  car.Move(1, 1);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Vector3 position;
    engine::Quaternion rotation;
    wheels[i]->GetWorldPose(position, rotation);
    EXPECT_NEAR(math::Distance(meshes[i]->transform().Position(), position), 0, 1e-5f);
    EXPECT_NEAR(math::Angle(meshes[i]->transform().Rotation(), rotation), 0, 0.1f);
  }
  EXPECT_FLOAT_EQ(wheels[0]->SteerAngle(), 25);
  EXPECT_FLOAT_EQ(wheels[1]->SteerAngle(), 25);
  EXPECT_FLOAT_EQ(wheels[2]->SteerAngle(), 0);
}

TEST_F(Cars, AMissingWheelIsReportedAndTheCarStandsStill) {
  engine::ScopedLogCapture log;
  engine::GameObject& go = Chassis({0, 5, 0});
  CarController& car = go.AddComponent<CarController>();
  std::vector<engine::Ref<engine::WheelCollider>> three(wheels, wheels + 3);
  SetField(car, "m_WheelColliders", three);
  go.SetActive(true);
  EXPECT_TRUE(log->Contains("a car needs 4 wheel colliders"));
  car.StartControll();
  car.Move(1, 1);
  EXPECT_EQ(wheels[0]->MotorTorque(), 0);
}

}  // namespace
}  // namespace game::cars_test
