#pragma once
// AxleInfo: one axle of a toy car, two wheel colliders with their visuals.
// A steering axle turns its wheels with Ackermann geometry (the inner wheel
// more, blended in by ackermanSteering), measured against the rearmost axle of
// the car; every axle pushes its body against rolling over in turns.
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace game {

struct AxleInfo {
  engine::Ref<engine::WheelCollider> leftWheel;
  engine::Ref<engine::Transform> leftWheelVisuals;
  bool leftGrounded = false;
  float travelL = 0;
  float leftAckermanCorrectionAngle = 0;
  engine::Ref<engine::WheelCollider> rightWheel;
  engine::Ref<engine::Transform> rightWheelVisuals;
  bool rightGrounded = false;
  float travelR = 0;
  float rightAckermanCorrectionAngle = 0;
  bool motor = false;
  bool steering = false;
  float Antiroll = 10000;
  float AntrollForce = 0;
  float ackermanSteering = 1;

  bool HasWheels() const { return leftWheel.Get() && rightWheel.Get(); }
  // The mean local z (along the car) of the two wheels.
  float MeanLocalZ() const;
  // Steers both wheels for `input` (-1..1) of `maxSteerAngle` degrees; input 0 straightens them.
  void CalculateAndApplySteering(float input, float maxSteerAngle, const std::vector<AxleInfo>& allAxles);
  // Pushes the compressed side up and the extended side down, each at its grounded wheel.
  void CalculateAndApplyAntiRollForce(engine::Rigidbody& body);
  // Each visual takes its collider's world pose; none when the left visual is missing.
  void UpdateVisuals() const;

  template <class V>
  void Fields(V& v) {
    v("leftWheel", leftWheel);
    v("leftWheelVisuals", leftWheelVisuals);
    v("rightWheel", rightWheel);
    v("rightWheelVisuals", rightWheelVisuals);
    v("motor", motor);
    v("steering", steering);
    v("Antiroll", Antiroll);
    v("ackermanSteering", ackermanSteering);
  }
};

}  // namespace game
