/*
 * Runs a car's physics step from Move, which steers, applies torque, limits speed and then updates
 * the emulated gearbox, the torque and the stuck test. Awake has to come first, as it finds the
 * two bodies, sets the starting torque and remembers the start pose. The helpers called by Move
 * use wheels and bodies without checking them and rely on its HasWheels test. Torque, gear, rev
 * factor and heading carry over from one step to the next.
 */
#include "game/world/cars/car_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"

namespace game {

namespace math = engine::math;

// Gives null for an index outside the list as well as for an unset entry, so callers need only one
// check.
engine::WheelCollider* CarController::Wheel(int i) const {
  return i >= 0 && i < static_cast<int>(m_WheelColliders.size()) ? m_WheelColliders[i].Get() : nullptr;
}

engine::GameObject* CarController::WheelMesh(int i) const {
  return i >= 0 && i < static_cast<int>(m_WheelMeshes.size()) ? m_WheelMeshes[i].Get() : nullptr;
}

// Guards Move: the four wheels and both bodies must exist before a driving helper may run.
bool CarController::HasWheels() const {
  for (int i = 0; i < kWheels; ++i)
    if (!Wheel(i)) return false;
  return m_Rigidbody.Get() && _frontBody.Get();
}

void CarController::Awake() {
  MakeStuckHandler();
  // The body on this object serves control, speed and the speed cap, while the body found above
  // wheel 0 takes the centre of mass and the down force. The two lookups may give the same body.
  m_Rigidbody = gameObject().GetComponent<engine::Rigidbody>();
  // The wheels join their body only once enabled, after this object's Awake.
  if (engine::WheelCollider* front = Wheel(0)) _frontBody = front->GetComponentInParent<engine::Rigidbody>();
  if (m_WheelColliders.size() != kWheels || m_WheelMeshes.size() != kWheels || !HasWheels())
    engine::Log::Error("{}: a car needs 4 wheel colliders, 4 wheel meshes and a body above them; it will not drive",
                       gameObject());
  for (int i = 0; i < kWheels && i < static_cast<int>(m_WheelMeshes.size()); ++i)
    if (engine::GameObject* mesh = m_WheelMeshes[i].Get()) m_WheelMeshLocalRotations[i] = mesh->transform().LocalRotation();
  ConfigureVehicleSubsteps();
  if (engine::Rigidbody* body = _frontBody.Get()) body->SetCenterOfMass(m_CentreOfMassOffset);
  // The car starts with the share of torque that traction control leaves: full torque 1000 and
  // m_TractionControl 0.25 give 750.
  m_CurrentTorque = m_FullTorqueOverAllWheels - m_TractionControl * m_FullTorqueOverAllWheels;
  RememberStartPose();
}

// Awake calls this even for an incomplete car, so missing wheels are skipped here.
void CarController::ConfigureVehicleSubsteps() {
  for (int i = 0; i < kWheels; ++i)
    if (engine::WheelCollider* wheel = Wheel(i))
      wheel->ConfigureVehicleSubsteps(_speedThreshold, _stepsBelowThreshold, _stepsAboveThreshold);
}

float CarController::CurrentSpeed() const {
  engine::Rigidbody* body = m_Rigidbody.Get();
  return body ? math::Magnitude(body->Velocity()) * kMetresPerSecondToMph : 0.0f;
}

void CarController::Move(float accel, float steering) {
  if (!IsControled() || !HasWheels()) return;
  // Only reverse input gives a footbrake, as a positive amount: accel -0.4 becomes 0.4, and any
  // forward input becomes 0.
  const float footbrake = -math::Clamp(accel, -1.0f, 0.0f);
  const float steer = math::Clamp(steering, -1.0f, 1.0f);
  if (CarSound* sound = Sound()) sound->UpdateSound(std::abs(accel));
  UpdateWheelMeshes();
  m_SteerAngle = steer * m_MaximumSteerAngle;
  Wheel(0)->SetSteerAngle(m_SteerAngle);
  Wheel(1)->SetSteerAngle(m_SteerAngle);
  SteerHelper();
  ApplyDrive(accel, footbrake);
  CapSpeed();
  CalculateRevs();
  GearChanging();
  AddDownForce();
  // This comes after ApplyDrive, so a changed torque is first felt in the next step.
  TractionControl(accel);
  // Steps are tested only while the car is controlled, so a parked car never gathers stuck time. A
  // controlled car standing still without input does.
  TestStuck();
}

void CarController::UpdateWheelMeshes() {
  for (int i = 0; i < kWheels && i < static_cast<int>(m_WheelMeshes.size()); ++i) {
    engine::GameObject* mesh = m_WheelMeshes[i].Get();
    if (!mesh) continue;
    engine::Vector3 position;
    engine::Quaternion rotation;
    Wheel(i)->GetWorldPose(position, rotation);
    mesh->transform().SetPositionAndRotation(position, rotation);
  }
}

// Turns the velocity with part of the body's heading change, so that the car
// follows its nose; never while a wheel is off the ground, and never across a
// jump of 10 degrees or more (a wrap or a spin).
void CarController::SteerHelper() {
  engine::WheelHit hit;
  for (int i = 0; i < kWheels; ++i) {
    Wheel(i)->GetGroundHit(hit);
    if (hit.normal == math::kZero) return;
  }
  const float yaw = transform().EulerAngles().y;
  // With m_SteerHelper 0.5, a heading change from 10 to 14 degrees turns the velocity by 2. Going
  // from 359 to 1 reads as a difference of 358 and is skipped for that step.
  if (std::abs(m_OldRotation - yaw) < 10.0f) {
    const float turn = (yaw - m_OldRotation) * m_SteerHelper;
    engine::Rigidbody& body = *m_Rigidbody;
    body.SetVelocity(math::AngleAxis(turn, math::kUp) * body.Velocity());
  }
  // Stored even when the turn was skipped, so that the step after a wrap compares two nearby
  // headings again.
  m_OldRotation = yaw;
}

// The current torque is split over the driven wheels: 1000 at accel 0.5 gives 125 on each of four
// wheels, or 250 on each of two.
void CarController::ApplyDrive(float accel, float footbrake) {
  switch (m_CarDriveType) {
    case CarDriveType::FourWheelDrive: {
      const float thrust = accel * (m_CurrentTorque / 4.0f);
      for (int i = 0; i < kWheels; ++i) Wheel(i)->SetMotorTorque(thrust);
      break;
    }
    case CarDriveType::FrontWheelDrive: {
      const float thrust = accel * (m_CurrentTorque / 2.0f);
      Wheel(0)->SetMotorTorque(thrust);
      Wheel(1)->SetMotorTorque(thrust);
      break;
    }
    case CarDriveType::RearWheelDrive: {
      const float thrust = accel * (m_CurrentTorque / 2.0f);
      Wheel(2)->SetMotorTorque(thrust);
      Wheel(3)->SetMotorTorque(thrust);
      break;
    }
  }
  // Rolling forward fast, reverse input brakes; otherwise it reverses. A
  // released pedal releases the brake whatever the speed, so a car that braked
  // down to a crawl can drive on.
  const bool rollingForward =
      CurrentSpeed() > 5.0f && math::Angle(transform().Forward(), m_Rigidbody->Velocity()) < 50.0f;
  for (int i = 0; i < kWheels; ++i) {
    engine::WheelCollider& wheel = *Wheel(i);
    if (rollingForward) {
      wheel.SetBrakeTorque(m_BrakeTorque * footbrake);
    } else {
      wheel.SetBrakeTorque(0);
      // Replaces the thrust set above, on all four wheels whatever the drive type.
      if (footbrake > 0) wheel.SetMotorTorque(-m_ReverseTorque * footbrake);
    }
  }
}

void CarController::CapSpeed() {
  engine::Rigidbody& body = *m_Rigidbody;
  const engine::Vector3 velocity = body.Velocity();
  const float factor = m_SpeedType == SpeedType::KPH ? kMetresPerSecondToKph : kMetresPerSecondToMph;
  const float speed = math::Magnitude(velocity) * factor;
  // The limit is converted back to metres per second and the direction is kept: a top speed of 90
  // in KPH becomes 25.
  if (speed > m_Topspeed) body.SetVelocity(math::Normalize(velocity) * (m_Topspeed / factor));
}

void CarController::CalculateRevs() {
  const float gears = static_cast<float>(NoOfGears);
  const float share = m_Topspeed != 0 ? std::abs(CurrentSpeed() / m_Topspeed) : 0.0f;
  // Each gear covers a fifth of the speed share. Gear 1 spans 0.2 to 0.4, so a share of 0.3 gives
  // a target of 0.5.
  const float target = math::InverseLerp(m_GearNum / gears, (m_GearNum + 1) / gears, share);
  // Eases toward the target instead of jumping at a gear change; a step of 0.02 s closes a tenth
  // of the gap.
  m_GearFactor = math::Lerp(m_GearFactor, target, engine::Time::FixedDeltaTime() * 5.0f);
  const float g = m_GearNum / gears;
  // The curve lifts the bottom of the rev range quickly in the lower gears. In gear 1 with
  // boundary 1, g is 0.2, low is 0.36 and high is 1, so a gear factor of 0.5 gives revs of 0.68.
  const float curve = 1 - (1 - g) * (1 - g);
  const float low = m_RevRangeBoundary * curve;
  const float high = (1 - g) * m_RevRangeBoundary + g;
  _revs = low + (high - low) * m_GearFactor;
}

// Shifts at most one gear per step and stays within 0 and NoOfGears - 1. Gear 2 drops below a
// share of 0.4 and rises above 0.6. The revs of this step were already computed with the old gear.
void CarController::GearChanging() {
  const float gears = static_cast<float>(NoOfGears);
  const float share = m_Topspeed != 0 ? std::abs(CurrentSpeed() / m_Topspeed) : 0.0f;
  const float up = (m_GearNum + 1) / gears;
  const float down = m_GearNum / gears;
  if (m_GearNum > 0 && share < down) --m_GearNum;
  if (share > up && m_GearNum < NoOfGears - 1) ++m_GearNum;
}

void CarController::AddDownForce() {
  engine::Rigidbody* body = _frontBody.Get();
  // Pushes along the body's own down axis, so it also holds on slopes, and grows with speed:
  // m_Downforce 100 at 20 m/s gives 2000, and a standing car gets none.
  body->AddForce(-body->transform().Up() * m_Downforce * math::Magnitude(body->Velocity()));
}

void CarController::TractionControl(float accel) {
  engine::WheelHit hit;
  switch (m_CarDriveType) {
    case CarDriveType::FourWheelDrive:
      for (int i = 0; i < kWheels; ++i) {
        Wheel(i)->GetGroundHit(hit);
        AdjustTorque(hit.forwardSlip, accel);
      }
      break;
    case CarDriveType::FrontWheelDrive:
    case CarDriveType::RearWheelDrive:
      for (int i = 0; i < 2; ++i) SetTorque(m_CurrentTorque + _accel * m_TractionControl);
      break;
  }
}

void CarController::AdjustTorque(float forwardSlip, float accel) {
  if (accel > 0)
    SetTorque(m_CurrentTorque + _accel * m_TractionControl * accel);
  else if (forwardSlip > m_SlipLimit)
    SetTorque(m_CurrentTorque - _accel * m_TractionControl * accel);
}

// The torque stays within 0 and the full torque: reverse input while a wheel
// slips would otherwise raise it without bound for the next forward step.
void CarController::SetTorque(float torque) { m_CurrentTorque = math::Clamp(torque, 0.0f, m_FullTorqueOverAllWheels); }

}  // namespace game
