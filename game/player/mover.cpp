/*
 * Sizes the body collider, casts for ground from its centre and turns the measured distance into a
 * correcting velocity. Awake prepares the components, then the sensor, then the dimensions; a
 * later resize recalibrates the sensor too. In a physics step CheckForGround must come before
 * SetVelocity, which adds the adjustment the last check stored.
 */
#include "game/player/mover.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"

namespace game {

using engine::Vector3;
namespace math = engine::math;

void Mover::Setup() {
  _col = GetComponent<engine::Collider>();
  if (!_col) _col = &gameObject().AddComponent<engine::CapsuleCollider>();
  _rig = GetComponent<engine::Rigidbody>();
  if (!_rig) _rig = &gameObject().AddComponent<engine::Rigidbody>();
  // Looked up after the fallback capsule is added, so that capsuleCollider finds it; the sizing
  // code picks its shape through these three references.
  boxCollider = GetComponent<engine::BoxCollider>();
  sphereCollider = GetComponent<engine::SphereCollider>();
  capsuleCollider = GetComponent<engine::CapsuleCollider>();
  // Gravity comes from the movement component.
  _rig->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  _rig->SetUseGravity(false);
}

void Mover::Awake() {
  Setup();
  _sensor = std::make_unique<GroundSensor>(transform(), _col.Get());
  RecalculateColliderDimensions();
  RecalibrateSensor();
}

void Mover::OnEnable() {
  if (_rig) _rig->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
}

void Mover::OnDisable() {
  if (!_rig) return;
  // Clearing the velocity as well keeps the old motion from resuming when OnEnable lifts the
  // position freeze.
  _rig->SetVelocity(math::kZero);
  _rig->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
}

void Mover::SetColliderHeight(float h) {
  if (h == colliderHeight) return;
  colliderHeight = h;
  RecalculateColliderDimensions();
}

void Mover::SetColliderThickness(float t) {
  if (t == colliderThickness) return;
  colliderThickness = std::max(t, 0.0f);
  RecalculateColliderDimensions();
}

void Mover::SetStepHeightRatio(float r) {
  stepHeightRatio = math::Clamp01(r);
  RecalculateColliderDimensions();
}

void Mover::RecalculateColliderDimensions() {
  if (!_col) {
    Setup();
    if (!_col) {
      engine::Log::Warning("There is no collider attached to {0}!", gameObject().Name());
      return;
    }
  }
  const float H = colliderHeight, T = colliderThickness, r = stepHeightRatio;
  const Vector3 O = colliderOffset;
  // The box gives up the step share at the bottom while its top stays put. With height 2, ratio
  // 0.25 and no offset, its height is 1.5 and its centre 0.25, so it spans -0.5 to 1 instead of -1
  // to 1. The offset is counted in collider heights, not units.
  if (boxCollider) {
    Vector3 centre = O * H;
    centre.y += r * H / 2;
    boxCollider->SetSize({T, H * (1 - r), T});
    boxCollider->SetCenter(centre);
  } else if (sphereCollider) {
    float radius = H / 2;
    Vector3 centre = O * H;
    centre.y += r * radius;
    sphereCollider->SetCenter(centre);
    sphereCollider->SetRadius(radius * (1 - r));
  } else if (capsuleCollider) {
    float radius = T / 2;
    // A capsule cannot be wider than it is tall: height 0.8 with thickness 1 gives radius 0.4, not
    // 0.5.
    if (H / 2 < radius) radius = H / 2;
    capsuleCollider->SetHeight(H);
    capsuleCollider->SetRadius(radius);
    capsuleCollider->SetCenter({0, O.y + H / 2, 0});
  }
  if (_sensor) RecalibrateSensor();
}

Vector3 Mover::ColliderCentre() const {
  // The centre of the collider's world bounds.
  if (boxCollider) return transform().TransformPoint(boxCollider->Center());
  if (sphereCollider) return transform().TransformPoint(sphereCollider->Center());
  if (capsuleCollider) return transform().TransformPoint(capsuleCollider->Center());
  return _col ? _col->GetBounds().center : transform().Position();
}

void Mover::RecalibrateSensor() {
  if (!_col) Setup();
  GroundSensor& s = *_sensor;
  s.SetCastOrigin(ColliderCentre());
  s.SetCastDirection(math::kDown);
  RecalculateSensorLayerMask();
  s.SetCastType(sensorType);

  const float H = colliderHeight, r = stepHeightRatio;
  float radius = colliderThickness / 2 * sensorRadiusModifier;
  float halfHeight = -1;
  if (boxCollider) halfHeight = boxCollider->Size().y / 2;
  else if (sphereCollider) halfHeight = sphereCollider->Radius();
  else if (capsuleCollider) halfHeight = capsuleCollider->Height() / 2;
  // Keeps the cast sphere just under half the collider's height; the inner max stops the upper
  // bound from falling below the lower one.
  if (halfHeight >= 0) radius = math::Clamp(radius, 0.001f, std::max(0.001f, halfHeight * 0.999f));
  float scale = transform().LocalScale().x;
  s.SetSphereCastRadius(radius * scale);

  // From the collider's centre to the ground: the step gap plus half the collider, 0.5 + 0.75 =
  // 1.25 for height 2 and ratio 0.25. The range kept for the checks is slightly longer, so ground
  // at exactly that distance is still within reach.
  float length = H * r + H * (1 - r) / 2;
  baseSensorRange = length * 1.001f * scale;
  s.SetCastLength(length * scale);

  s.SetArrayLayout(sensorArrayRows, sensorArrayRayCount, sensorArrayRowsAreOffset);
  s.SetDebugMode(isInDebugMode);
  s.SetCalculateRealDistance(true);
  s.SetCalculateRealSurfaceNormal(true);
  s.RecalibrateRaycastArrayPositions();
}

void Mover::RecalculateSensorLayerMask() {
  int layer = gameObject().Layer();
  std::uint32_t mask = 0;
  for (int i = 0; i < engine::ProjectSettings::kLayerCount; ++i)
    if (!engine::Physics::GetIgnoreLayerCollision(layer, i)) mask |= 1u << i;
  int ignore = engine::LayerMask::NameToLayer("Ignore Raycast");
  if (ignore >= 0) mask &= ~(1u << ignore);
  _sensor->SetLayermask(mask);
  currentLayer = layer;
}

void Mover::CheckForGround() {
  if (!_sensor) return;
  if (currentLayer != gameObject().Layer()) RecalculateSensorLayerMask();
  Check();
}

void Mover::Check() {
  // Reset first, so a check without a hit leaves no correction and SetVelocity passes the movement
  // velocity on unchanged.
  currentGroundAdjustmentVelocity = math::kZero;
  const float H = colliderHeight, r = stepHeightRatio;
  float scale = transform().LocalScale().x;
  float length = baseSensorRange;
  // One more step height of reach finds ground that lies below the floating distance: with the
  // numbers above, about 1.75 instead of 1.25.
  if (IsUsingExtendedSensorRange) length += H * scale * r;
  _sensor->SetCastLength(length);
  _sensor->Cast();
  if (!_sensor->HasDetectedHit()) {
    bool was = isGrounded;
    isGrounded = false;
    if (was) OnGroundedChanged.Raise();
    return;
  }
  bool was = isGrounded;
  isGrounded = true;
  // Raised only on a flip; listeners see the new isGrounded but an adjustment that is still zero.
  if (!was) OnGroundedChanged.Raise();
  float distance = _sensor->GetDistance();
  float target = H * scale * (1 - r) / 2 + H * scale * r;
  // Positive when the body is too low, negative when it is too high. A target of 1.25 and a
  // distance of 1.15 leave 0.1, which over a 0.02 s step becomes 5 units per second upward, enough
  // to close the gap in one step.
  float distanceToGo = target - distance;
  currentGroundAdjustmentVelocity = transform().Up() * (distanceToGo / engine::Time::FixedDeltaTime());
}

void Mover::SetVelocity(const Vector3& velocity) {
  if (_rig) _rig->SetVelocity(velocity + currentGroundAdjustmentVelocity);
}

Vector3 Mover::GetGroundNormal() const { return _sensor ? _sensor->GetNormal() : math::kUp; }
Vector3 Mover::GetGroundPoint() const { return _sensor ? _sensor->GetPosition() : math::kZero; }
engine::Collider* Mover::GetGroundCollider() const { return _sensor ? _sensor->GetCollider() : nullptr; }

}  // namespace game
