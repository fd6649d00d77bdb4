#pragma once
// Mover: the player's physics body. It owns the rigid body and the body collider,
// sizes the collider from a height, a thickness and a step-height ratio, senses
// the ground with a downward cast, reports flips of the grounded state, and
// writes the velocity the movement component computes plus the correction that
// keeps the collider floating at step height above the ground.
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/player/ground_sensor.h"

namespace game {

class Mover : public engine::Component {
public:
  using SensorType = GroundSensor::CastType;

  engine::Event<> OnGroundedChanged;

  // Rebuilds the layer mask when the object's layer changed, then checks the ground.
  // The movement component calls it at the start of each physics step.
  void CheckForGround();
  // Body velocity = velocity + the current ground adjustment.
  void SetVelocity(const engine::Vector3& velocity);
  bool IsGrounded() const { return isGrounded; }
  void SetExtendSensorRange(bool on) { IsUsingExtendedSensorRange = on; }
  engine::Vector3 GetGroundNormal() const;
  engine::Vector3 GetGroundPoint() const;
  engine::Collider* GetGroundCollider() const;
  // Resizes the collider and recalibrates the sensor.
  void RecalculateColliderDimensions();

  float ColliderHeight() const { return colliderHeight; }
  void SetColliderHeight(float h);
  float ColliderThickness() const { return colliderThickness; }
  void SetColliderThickness(float t);
  float StepHeightRatio() const { return stepHeightRatio; }
  void SetStepHeightRatio(float r);
  engine::Vector3 CurrentGroundAdjustmentVelocity() const { return currentGroundAdjustmentVelocity; }
  void SetCurrentGroundAdjustmentVelocity(const engine::Vector3& v) { currentGroundAdjustmentVelocity = v; }
  float BaseSensorRange() const { return baseSensorRange; }
  GroundSensor* Sensor() const { return _sensor.get(); }
  engine::Collider* BodyCollider() const { return _col.Get(); }
  engine::Rigidbody* Body() const { return _rig.Get(); }

  template <class V>
  void Fields(V& v) {
    v("stepHeightRatio", stepHeightRatio);
    v("colliderHeight", colliderHeight);
    v("colliderThickness", colliderThickness);
    v("colliderOffset", colliderOffset);
    v("boxCollider", boxCollider);
    v("sphereCollider", sphereCollider);
    v("capsuleCollider", capsuleCollider);
    v("sensorType", sensorType);
    v("sensorRadiusModifier", sensorRadiusModifier);
    v("currentLayer", currentLayer);
    v("isInDebugMode", isInDebugMode);
    v("sensorArrayRows", sensorArrayRows);
    v("sensorArrayRayCount", sensorArrayRayCount);
    v("sensorArrayRowsAreOffset", sensorArrayRowsAreOffset);
    v("raycastArrayPreviewPositions", raycastArrayPreviewPositions);
    v("isGrounded", isGrounded);
    v("IsUsingExtendedSensorRange", IsUsingExtendedSensorRange);
    v("baseSensorRange", baseSensorRange);
  }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void Setup();
  void RecalibrateSensor();
  void RecalculateSensorLayerMask();
  void Check();
  engine::Vector3 ColliderCentre() const;

  float stepHeightRatio = 0.25f;
  float colliderHeight = 2;
  float colliderThickness = 1;
  engine::Vector3 colliderOffset{0, 0, 0};
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Ref<engine::SphereCollider> sphereCollider;
  engine::Ref<engine::CapsuleCollider> capsuleCollider;
  SensorType sensorType = SensorType::Raycast;
  float sensorRadiusModifier = 0.8f;
  int currentLayer = 0;
  bool isInDebugMode = false;
  int sensorArrayRows = 1;
  int sensorArrayRayCount = 6;
  bool sensorArrayRowsAreOffset = false;
  std::vector<engine::Vector3> raycastArrayPreviewPositions;
  bool isGrounded = false;
  bool IsUsingExtendedSensorRange = true;
  float baseSensorRange = 0;
  engine::Vector3 currentGroundAdjustmentVelocity{0, 0, 0};

  engine::Ref<engine::Collider> _col;
  engine::Ref<engine::Rigidbody> _rig;
  std::unique_ptr<GroundSensor> _sensor;
};

}  // namespace game
