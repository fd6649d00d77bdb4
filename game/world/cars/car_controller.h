#pragma once
// CarController: a four-wheeled car on the engine's wheel colliders, driven one
// physics step at a time through Move(accel, steering) while it is controlled.
// Wheels 0 and 1 are the front (steered) ones, 2 and 3 the rear. Each step
// steers, drives or brakes (reverse input brakes while rolling forward above
// 5 mph, else reverses), helps the steering turn the velocity with the body,
// caps the speed, presses the car down with speed, keeps the torque under
// traction control and tests for a stuck car. The revs only emulate a gearbox.
// A driving step allocates nothing.
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/di/inject.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/game_object.h"
#include "game/world/cars/car_behaviour.h"
#include "game/world/cars/wheel_effects.h"

namespace game {

enum class CarDriveType { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };
ENGINE_ENUM(CarDriveType, FrontWheelDrive, RearWheelDrive, FourWheelDrive)

enum class SpeedType { MPH = 0, KPH = 1 };
ENGINE_ENUM(SpeedType, MPH, KPH)

class CarController : public CarBehaviour {
public:
  using Interfaces = engine::di::Interfaces<IMovable>;

  // Gears of the rev emulation, the same for every car.
  static constexpr int NoOfGears = 5;
  static constexpr float kMetresPerSecondToMph = 2.2369363f;
  static constexpr float kMetresPerSecondToKph = 3.6f;

  void Move(float accel, float steering) override;

  // The body's speed in miles per hour.
  float CurrentSpeed() const;
  float MaxSpeed() const { return m_Topspeed; }
  float Revs() const { return _revs; }
  float CurrentTorque() const { return m_CurrentTorque; }
  float CurrentSteerAngle() const { return m_SteerAngle; }
  int CurrentGear() const { return m_GearNum; }
  float OldRotation() const { return m_OldRotation; }
  CarDriveType DriveType() const { return m_CarDriveType; }
  engine::WheelCollider* Wheel(int i) const;
  engine::GameObject* WheelMesh(int i) const;
  // Sub-stepping of all four wheels, from the car's thresholds.
  void ConfigureVehicleSubsteps();

  template <class V>
  void Fields(V& v) {
    CarBehaviour::Fields(v);
    v("m_CarDriveType", m_CarDriveType);
    v("m_WheelColliders", m_WheelColliders);
    v("m_WheelMeshes", m_WheelMeshes);
    v("m_WheelEffects", m_WheelEffects);
    v("m_CentreOfMassOffset", m_CentreOfMassOffset);
    v("m_MaximumSteerAngle", m_MaximumSteerAngle);
    v("m_SteerHelper", m_SteerHelper);
    v("m_TractionControl", m_TractionControl);
    v("m_FullTorqueOverAllWheels", m_FullTorqueOverAllWheels);
    v("m_ReverseTorque", m_ReverseTorque);
    v("m_Downforce", m_Downforce);
    v("m_SpeedType", m_SpeedType);
    v("m_Topspeed", m_Topspeed);
    v("m_RevRangeBoundary", m_RevRangeBoundary);
    v("m_SlipLimit", m_SlipLimit);
    v("m_BrakeTorque", m_BrakeTorque);
    v("_speedThreshold", _speedThreshold);
    v("_stepsBelowThreshold", _stepsBelowThreshold);
    v("_stepsAboveThreshold", _stepsAboveThreshold);
  }

protected:
  void Awake() override;
  engine::Rigidbody* ControlledBody() const override { return m_Rigidbody.Get(); }

private:
  static constexpr int kWheels = 4;

  bool HasWheels() const;
  void UpdateWheelMeshes();
  void SteerHelper();
  void ApplyDrive(float accel, float footbrake);
  void CapSpeed();
  void CalculateRevs();
  void GearChanging();
  void AddDownForce();
  void TractionControl(float accel);
  void AdjustTorque(float forwardSlip, float accel);
  void SetTorque(float torque);

  CarDriveType m_CarDriveType = CarDriveType::FourWheelDrive;
  std::vector<engine::Ref<engine::WheelCollider>> m_WheelColliders;
  std::vector<engine::Ref<engine::GameObject>> m_WheelMeshes;
  std::vector<engine::Ref<WheelEffects>> m_WheelEffects;
  engine::Vector3 m_CentreOfMassOffset{0, 0, 0};
  float m_MaximumSteerAngle = 0;
  float m_SteerHelper = 0;
  float m_TractionControl = 0;
  float m_FullTorqueOverAllWheels = 0;
  float m_ReverseTorque = 0;
  float m_Downforce = 100;
  SpeedType m_SpeedType = SpeedType::MPH;
  float m_Topspeed = 200;
  float m_RevRangeBoundary = 1;
  float m_SlipLimit = 0;
  float m_BrakeTorque = 0;
  engine::Ref<engine::Rigidbody> m_Rigidbody;
  engine::Ref<engine::Rigidbody> _frontBody;  // the body of wheel 0

  engine::Quaternion m_WheelMeshLocalRotations[kWheels] = {};
  int m_GearNum = 0;
  float m_SteerAngle = 0;
  float m_GearFactor = 0;
  float m_OldRotation = 0;
  float m_CurrentTorque = 0;
  float _accel = 10;
  float _speedThreshold = 5;
  int _stepsBelowThreshold = 12;
  int _stepsAboveThreshold = 15;
  float _revs = 0;
};

}  // namespace game
