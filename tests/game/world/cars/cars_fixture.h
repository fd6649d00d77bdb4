#pragma once
// Cars built in code on a flat floor over the engine's physics: a 2 kg toy-sized
// box body on four wheel colliders (front left, front right, rear left, rear
// right), either as a CarController or as a ToyCarController with a front
// steering axle and a rear motor axle. The fields go in before the car wakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/modules/register_engine_types.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/world.h"
#include "game/composition/register_game_types.h"
#include "game/world/cars/car_controller.h"
#include "game/world/cars/toy_car_controller.h"
#include "tests/support/set_field.h"
#include "tests/support/test_engine.h"

namespace game::cars_test {

using engine::Vector3;
using testing_support::SetField;

inline const Vector3 kWheelSpots[4] = {{-0.1f, 0, 0.15f}, {0.1f, 0, 0.15f}, {-0.1f, 0, -0.15f}, {0.1f, 0, -0.15f}};

// A toy-sized car body and its four wheels made in `scene`, asleep (inactive)
// so that fields go in before it wakes.
struct ChassisParts {
  engine::GameObject* car = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::WheelCollider* wheels[4] = {};
  engine::GameObject* meshes[4] = {};
};

inline ChassisParts MakeChassis(engine::World& world, engine::Scene* scene, const Vector3& at) {
  ChassisParts parts;
  engine::GameObject& car = world.CreateGameObject("Car", scene);
  car.transform().SetPosition(at);
  car.SetActive(false);
  car.AddComponent<engine::BoxCollider>().SetSize({0.18f, 0.06f, 0.36f});
  parts.car = &car;
  parts.body = &car.AddComponent<engine::Rigidbody>();
  parts.body->SetMass(2);
  const char* names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
  const auto child = [&](const std::string& name, const Vector3& local) -> engine::GameObject& {
    engine::GameObject& go = world.CreateGameObject(name, scene, &car.transform());
    go.transform().SetLocalPosition(local);
    return go;
  };
  for (int i = 0; i < 4; ++i) {
    engine::WheelCollider& wheel = child(names[i], kWheelSpots[i]).AddComponent<engine::WheelCollider>();
    wheel.SetRadius(0.04f);
    wheel.SetSuspensionDistance(0.03f);
    wheel.SetWheelMass(0.05f);
    wheel.SetWheelDampingRate(0.02f);
    parts.wheels[i] = &wheel;
    parts.meshes[i] = &child(std::string(names[i]) + "Mesh", kWheelSpots[i]);
  }
  return parts;
}

// A car controller with the toy tuning on a sleeping chassis.
inline CarController& AddCarController(const ChassisParts& parts) {
  CarController& car = parts.car->AddComponent<CarController>();
  std::vector<engine::Ref<engine::WheelCollider>> colliders(parts.wheels, parts.wheels + 4);
  std::vector<engine::Ref<engine::GameObject>> visuals(parts.meshes, parts.meshes + 4);
  SetField(car, "m_WheelColliders", colliders);
  SetField(car, "m_WheelMeshes", visuals);
  SetField(car, "m_CentreOfMassOffset", Vector3(0, -0.02f, 0));
  SetField(car, "m_MaximumSteerAngle", 25.0f);
  SetField(car, "m_SteerHelper", 0.5f);
  SetField(car, "m_TractionControl", 0.5f);
  SetField(car, "m_FullTorqueOverAllWheels", 0.6f);
  SetField(car, "m_ReverseTorque", 0.3f);
  SetField(car, "m_Downforce", 0.5f);
  SetField(car, "m_Topspeed", 12.0f);
  SetField(car, "m_SlipLimit", 0.3f);
  SetField(car, "m_BrakeTorque", 2.0f);
  return car;
}

class CarsFixture : public ::testing::Test {
protected:
  CarsFixture() {
    engine::RegisterEngineTypes(engine_->Types());
    RegisterGameTypes(engine_->Types());
    engine::World& world = engine_->GetWorld();
    scene_ = &world.CreateScene("Scenes/Test", -1);
    world.SetActiveScene(*scene_);
    world.AwakeScene(*scene_);
  }

  engine::GameObject& Make(const std::string& name, const Vector3& at = {0, 0, 0}, engine::Transform* parent = nullptr) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name, scene_, parent);
    if (parent)
      go.transform().SetLocalPosition(at);
    else
      go.transform().SetPosition(at);
    return go;
  }
  engine::BoxCollider& Floor(const Vector3& centre = {0, -0.5f, 0}, const Vector3& size = {40, 1, 40}) {
    engine::BoxCollider& box = Make("Floor", centre).AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    return box;
  }

  // The body and its four wheels, asleep until Wake.
  engine::GameObject& Chassis(const Vector3& at) {
    chassis_ = MakeChassis(engine_->GetWorld(), scene_, at);
    body = chassis_.body;
    for (int i = 0; i < 4; ++i) {
      wheels[i] = chassis_.wheels[i];
      meshes[i] = chassis_.meshes[i];
    }
    return *chassis_.car;
  }

  // A car controller with the toy tuning; `tune` sets more fields before it wakes.
  template <class Tune>
  CarController& Car(const Vector3& at, Tune tune) {
    engine::GameObject& go = Chassis(at);
    CarController& car = AddCarController(chassis_);
    tune(car);
    go.SetActive(true);
    return car;
  }
  CarController& Car(const Vector3& at = {0, 0.1f, 0}) {
    return Car(at, [](CarController&) {});
  }

  // A toy car controller: front axle steering, rear axle driving.
  ToyCarController& ToyCar(float ackermanSteering = 1, const Vector3& at = {0, 0.1f, 0}) {
    engine::GameObject& go = Chassis(at);
    ToyCarController& car = go.AddComponent<ToyCarController>();
    std::vector<AxleInfo> axles(2);
    for (int a = 0; a < 2; ++a) {
      axles[a].leftWheel = wheels[2 * a];
      axles[a].rightWheel = wheels[2 * a + 1];
      axles[a].leftWheelVisuals = &meshes[2 * a]->transform();
      axles[a].rightWheelVisuals = &meshes[2 * a + 1]->transform();
      axles[a].ackermanSteering = ackermanSteering;
      axles[a].Antiroll = 2;
    }
    axles[0].steering = true;
    axles[1].motor = true;
    SetField(car, "_axleInfos", std::move(axles));
    SetField(car, "_maxMotorTorque", 0.15f);
    SetField(car, "_maxSteeringAngle", 25.0f);
    go.SetActive(true);
    return car;
  }

  // Physics steps of 0.02 s (one frame each), the car driven before each.
  void Drive(engine::Component& car, float accel, float steering, int steps) {
    for (int i = 0; i < steps; ++i) {
      dynamic_cast<IMovable&>(car).Move(accel, steering);
      engine_->Step(0.02);
    }
  }
  void Steps(int steps) {
    for (int i = 0; i < steps; ++i) engine_->Step(0.02);
  }

  testing_support::TestEngine engine_;
  engine::Scene* scene_ = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::WheelCollider* wheels[4] = {};
  engine::GameObject* meshes[4] = {};
  ChassisParts chassis_;
};

}  // namespace game::cars_test
