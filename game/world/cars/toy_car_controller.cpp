/*
 * Sets up the body and wheel colliders at start, then turns each Move into steering, motor torque,
 * wheel visuals and anti-roll force. An axle lacking a wheel is reported in Start and skipped in
 * every Move, so the other axles still drive. Without a body, the centre of mass and the anti-roll
 * force are left out.
 */
#include "game/world/cars/toy_car_controller.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace game {

void ToyCarController::Awake() { MakeStuckHandler(); }

void ToyCarController::Start() {
  _rbody = gameObject().GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* body = _rbody.Get())
    body->SetCenterOfMass(_centerOfMass);
  else
    engine::Log::Error("{}: a toy car needs a body on its own object", gameObject());
  RememberStartPose();
  for (const AxleInfo& axle : _axleInfos) {
    if (!axle.HasWheels()) {
      engine::Log::Error("{}: an axle needs both wheel colliders; it is left out", gameObject());
      continue;
    }
    axle.leftWheel->ConfigureVehicleSubsteps(_speedThreshold, _stepBelowThreshold, _stepAboweThreshold);
    axle.rightWheel->ConfigureVehicleSubsteps(_speedThreshold, _stepBelowThreshold, _stepAboweThreshold);
  }
}

void ToyCarController::Move(float accel, float steering) {
  engine::Rigidbody* body = _rbody.Get();
  for (AxleInfo& axle : _axleInfos) {
    if (!axle.HasWheels()) continue;
    if (axle.steering) axle.CalculateAndApplySteering(steering, _maxSteeringAngle, _axleInfos);
    if (axle.motor) {
      // Torque is set anew on each Move: with _maxMotorTorque 400, accel 0.5 gives each wheel 200,
      // and accel 0 clears it.
      axle.leftWheel->SetMotorTorque(_maxMotorTorque * accel);
      axle.rightWheel->SetMotorTorque(_maxMotorTorque * accel);
    }
    axle.UpdateVisuals();
    if (body) axle.CalculateAndApplyAntiRollForce(*body);
  }
  if (accel > 0 || steering > 0) TestStuck();
}

}  // namespace game
