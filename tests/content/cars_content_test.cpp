// The ride car template: four wheel colliders under one body, the front pair
// steered, each with its mesh and effects, and tuning that keeps the toy-sized
// car stable at the fixed step of 0.02 s: it settles, drives, steers, brakes
// and coasts to rest on a flat floor without tipping or bouncing, its engine
// sound following the control.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/modules/register_engine_types.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content_database.h"
#include "engine/scene/world.h"
#include "game/composition/register_game_types.h"
#include "game/world/cars/car_controller.h"
#include "tests/support/game/template_scene.h"

namespace game {
namespace {

namespace math = engine::math;
using engine::Vector3;

class CarsContent : public TemplateScene {
protected:
  CarController& RideCar(const Vector3& at) {
    engine::GameObject& go = Place("Cars/RideCar");
    go.transform().SetPosition(at);
    CarController* car = go.GetComponent<CarController>();
    EXPECT_NE(car, nullptr);
    return *car;
  }
};

TEST_F(CarsContent, TheRideCarHasFourWheelsFrontOnesSteered) {
  CarController& car = RideCar({0, 5, 0});
  engine::Rigidbody* body = car.gameObject().GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->IsKinematic());  // uncontrolled until a ride starts
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    engine::WheelCollider* wheel = car.Wheel(i);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->GetComponentInParent<engine::Rigidbody>(), body);
    EXPECT_NE(wheel->GetComponent<WheelEffects>(), nullptr);
    ASSERT_NE(car.WheelMesh(i), nullptr);
    EXPECT_NE(&car.WheelMesh(i)->transform(), &wheel->transform());
    const Vector3 local = car.transform().InverseTransformPoint(wheel->transform().Position());
    EXPECT_EQ(local.z > 0, i < 2) << "wheels 0 and 1 are the front ones";
    EXPECT_EQ(local.x > 0, i % 2 == 1) << "left, right, left, right";
    for (int j = 0; j < i; ++j) EXPECT_NE(car.Wheel(j), wheel);
  }
  EXPECT_GT(car.MaxSpeed(), 0);
  EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, ""));
}

TEST_F(CarsContent, TheRideCarDrivesSteersAndStopsOnAFlatFloor) {
  engine::BoxCollider& floor = engine_->GetWorld().CreateGameObject("Floor", scene_).AddComponent<engine::BoxCollider>();
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.SetSize({100, 1, 100});
  CarController& car = RideCar({0, 0.08f, 0});
  engine::Rigidbody& body = *car.gameObject().GetComponent<engine::Rigidbody>();
  engine::AudioSource& engineSound = *car.transform().Find("EngineSound")->gameObject().GetComponent<engine::AudioSource>();
  car.StartControll();
  EXPECT_FALSE(body.IsKinematic());
  EXPECT_TRUE(engineSound.IsPlaying());
  float maxTilt = 0, turned = 0;  // turned: degrees of yaw, to the right
  auto drive = [&](float accel, float steering, int steps) {
    for (int i = 0; i < steps; ++i) {
      const float before = car.transform().EulerAngles().y;
      car.Move(accel, steering);
      engine_->Step(0.02);
      turned += math::DeltaAngle(before, car.transform().EulerAngles().y);
      maxTilt = std::max(maxTilt, math::Angle(car.transform().Up(), math::kUp));
      const float y = car.transform().Position().y;
      ASSERT_TRUE(y > 0 && y < 0.2f) << "step " << i << ": the car left the floor, y " << y;
    }
  };
  drive(0, 0, 50);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(car.Wheel(i)->IsGrounded()) << i;
  EXPECT_LT(math::Magnitude(body.Velocity()), 0.05f);

  drive(1, 0, 100);
  EXPECT_GT(car.transform().Position().z, 2.0f);
  EXPECT_NEAR(car.CurrentSpeed(), car.MaxSpeed(), 0.5f);
  EXPECT_LT(std::abs(turned), 20.0f);
  EXPECT_GT(engineSound.Pitch(), 1.0f);

  turned = 0;
  drive(0.5f, 1, 60);
  EXPECT_GT(turned, 90.0f);  // positive steering turns right

  drive(-1, 0, 15);  // brakes while above 5 mph
  EXPECT_LT(car.CurrentSpeed(), 5.0f);
  drive(0, 0, 250);  // released, it rolls out
  EXPECT_LT(math::Magnitude(body.Velocity()), 0.05f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(car.Wheel(i)->BrakeTorque(), 0) << i;
  EXPECT_LT(maxTilt, 15.0f);

  car.StopControll();
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_FALSE(engineSound.IsPlaying());
}

}  // namespace
}  // namespace game
