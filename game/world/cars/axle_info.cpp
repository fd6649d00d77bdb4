/*
 * Turns steering input into a steer angle per wheel, uneven suspension travel into a pair of
 * opposing forces, and collider poses into visual poses. The three operations can run in any
 * order, and each does nothing unless both wheel colliders are set. Steering and anti-roll also
 * leave their results in the axle's public fields.
 */
#include "game/world/cars/axle_info.h"

#include <cmath>

namespace game {

namespace math = engine::math;

namespace {

// How far the wheel hangs out: 0 fully compressed .. 1 fully extended, and 1 in the air.
float Travel(const engine::WheelCollider& wheel, bool& grounded) {
  engine::WheelHit hit;
  grounded = wheel.GetGroundHit(hit);
  if (!grounded || wheel.SuspensionDistance() <= 0) return 1;
  const float y = wheel.transform().InverseTransformPoint(hit.point).y;
  // The radius is taken off the contact depth and the rest is suspension: contact at local y -0.4
  // with radius 0.3 and suspension distance 0.2 gives 0.5.
  return (-y - wheel.Radius()) / wheel.SuspensionDistance();
}

void Show(const engine::WheelCollider& wheel, engine::Transform& visual) {
  engine::Vector3 position;
  engine::Quaternion rotation;
  wheel.GetWorldPose(position, rotation);
  visual.SetPositionAndRotation(position, rotation);
}

}  // namespace

float AxleInfo::MeanLocalZ() const {
  return (leftWheel->transform().LocalPosition().z + rightWheel->transform().LocalPosition().z) * 0.5f;
}

void AxleInfo::CalculateAndApplySteering(float input, float maxSteerAngle, const std::vector<AxleInfo>& allAxles) {
  if (!HasWheels()) return;
  float left = 0, right = 0;
  const float a = input * maxSteerAngle;
  if (input != 0) {
    // For nonzero input the list must hold at least one axle with both wheels, since the geometry
    // below is measured from it.
    const AxleInfo* reference = nullptr;
    for (const AxleInfo& axle : allAxles)
      if (axle.HasWheels() && (!reference || axle.MeanLocalZ() < reference->MeanLocalZ())) reference = &axle;
    const float wheelbase = std::abs(reference->MeanLocalZ()) + std::abs(MeanLocalZ());
    const float halfTrack = (std::abs(leftWheel->transform().LocalPosition().x) +
                             std::abs(rightWheel->transform().LocalPosition().x)) * 0.25f;
    const float turn = std::abs(a);
    // The same as wheelbase / tan(turn). With wheelbase 2, turn 45 and halfTrack 0.25 the radius
    // is 2, inner is about 48.8 and outer about 41.6 degrees; ackermanSteering 1 uses these, 0
    // leaves both wheels at 45.
    const float radius = std::abs(std::tan((90.0f - turn) * math::kDeg2Rad) * wheelbase);
    const float inner = std::atan(wheelbase / (radius - halfTrack)) * math::kRad2Deg;
    const float outer = std::atan(wheelbase / (radius + halfTrack)) * math::kRad2Deg;
    const float sign = a > 0 ? 1.0f : -1.0f;
    const float innerAngle = sign * (turn + (inner - turn) * ackermanSteering);
    const float outerAngle = sign * (turn + (outer - turn) * ackermanSteering);
    // Turning right, the right wheel is the inner one.
    left = a > 0 ? outerAngle : innerAngle;
    right = a > 0 ? innerAngle : outerAngle;
  }
  leftAckermanCorrectionAngle = left;
  rightAckermanCorrectionAngle = right;
  leftWheel->SetSteerAngle(left);
  rightWheel->SetSteerAngle(right);
}

void AxleInfo::CalculateAndApplyAntiRollForce(engine::Rigidbody& body) {
  if (!HasWheels()) return;
  engine::WheelCollider& left = *leftWheel;
  engine::WheelCollider& right = *rightWheel;
  travelL = Travel(left, leftGrounded);
  travelR = Travel(right, rightGrounded);
  // With travelL 0.2, travelR 0.8 and Antiroll 10000 this is -6000, so the left side is pushed up
  // and the right side down by 6000. An airborne wheel counts as travel 1 but gets no force
  // itself.
  AntrollForce = (travelL - travelR) * Antiroll;
  if (leftGrounded) body.AddForceAtPosition(-left.transform().Up() * AntrollForce, left.transform().Position());
  if (rightGrounded) body.AddForceAtPosition(right.transform().Up() * AntrollForce, right.transform().Position());
}

void AxleInfo::UpdateVisuals() const {
  engine::Transform* leftVisual = leftWheelVisuals.Get();
  if (!leftVisual || !HasWheels()) return;
  Show(*leftWheel, *leftVisual);
  if (engine::Transform* rightVisual = rightWheelVisuals.Get()) Show(*rightWheel, *rightVisual);
}

}  // namespace game
