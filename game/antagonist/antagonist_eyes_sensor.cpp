/*
 * Decides each frame whether the player is seen. LateTick moves the aim point, then stores the
 * direction and angle to the player, which CheckVisibility and the ray fan read, so those must run
 * after it in the same frame. Events are raised only when the seen state flips.
 */
#include "game/antagonist/antagonist_eyes_sensor.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace game {

namespace math = engine::math;

AntagonistEyesSensor::AntagonistEyesSensor(AntagonistStats& stats, Player& player, AntagonistEyesData& eyesData,
                                           AntagonistBindings& bindings)
    : _stats(stats),
      _player(player),
      _eyesData(eyesData),
      _bindings(bindings),
      _raycastPoint(bindings.RaycastPoint),
      _aimPoint(bindings.AimPoint),
      _defaultAimPoint(bindings.DefaultAimPoint) {}

void AntagonistEyesSensor::LateTick() {
  if (!_stats.CanSeePlayer()) {
    // Tests the raw flag, since IsPlayerVisible() is already false here and the loss of sight
    // would go unreported.
    if (_isPlayerVisible) OnGetOutSight.Raise();
    _isPlayerVisible = false;
    return;
  }
  if (!_raycastPoint) return;
  const float dt = engine::Time::DeltaTime();
  if (_aimPoint) {
    engine::Vector3 goal = IsPlayerVisible() || !_defaultAimPoint ? _player.HeadPosition() : _defaultAimPoint->Position();
    _aimPoint->SetPosition(math::SmoothDamp(_aimPoint->Position(), goal, _velocity, _eyesData.SmoothAimTime(), dt));
  }
  const engine::Vector3 origin = _raycastPoint->Position();
  _playerDirection = _player.Position() - origin;
  const engine::Vector3 eyesForward = _raycastPoint->Forward();
  const engine::Vector3 bodyForward = _bindings.transform().Forward();
  // The player's own height is replaced by that of the eyes' forward vector, so standing higher or
  // lower does not change the angle.
  _angleToPlayer = math::Angle(engine::Vector3{_playerDirection.x, eyesForward.y, _playerDirection.z}, bodyForward);
  CheckVisibility();
}

void AntagonistEyesSensor::CheckVisibility() {
  const float distance = math::Magnitude(_playerDirection);
  // LookAngle is the whole cone: 90 admits up to 45 degrees to either side. The rays come last,
  // cast only when the two cheap tests pass.
  const bool looking = distance < _stats.LookDistance() && _stats.LookAngle() >= 2 * _angleToPlayer &&
                       RaycastToPlayer(_raycastPoint->Position());
  if (looking && !IsPlayerVisible()) {
    // At a speed of 2 the timer fills in half a second. If the look breaks off before that,
    // neither branch runs and the timer keeps its value.
    _timer = math::Clamp01(_timer + engine::Time::DeltaTime() * _stats.SigthSpeed());
    const bool near = distance < _stats.DelaySeeDistance();
    if (_timer >= 1 || near) {
      engine::Log::Info("VisibleIfLowDistance = {0}", near);
      _timer = 0;
      _isPlayerVisible = true;
      OnGetInSight.Raise();
    }
  } else if (IsPlayerVisible() && !looking) {
    OnGetOutSight.Raise();
    _isPlayerVisible = false;
    _timer = 0;
  }
}

bool AntagonistEyesSensor::RaycastToPlayer(const engine::Vector3& origin) const {
  const int n = _eyesData.LookRays();
  const float length = math::Magnitude(_playerDirection);
  if (length <= 0) return false;
  // The side vector is as long as the horizontal part of d, so dividing by length makes the shift
  // nearly independent of distance: 12 gives about 0.21 metres at a player on level ground.
  const float h = _eyesData.DeltaRayH() * math::kPi / 180.0f / length;
  engine::Vector3 d = _playerDirection;
  d.y += _eyesData.DeltaRayY();
  const engine::Vector3 side = math::Cross(d, math::kUp);
  // With 2 look rays, i takes -1 and 1, giving four rays, two sideways and two vertical. With 1,
  // only the skipped 0 remains and the player cannot be seen.
  for (int i = 1 - n; i <= n - 1; ++i) {
    if (i == 0) continue;
    const float step = static_cast<float>(i);
    if (CastRay(origin, d + side * h * step)) return true;
    if (CastRay(origin, d + engine::Vector3{0, _eyesData.DeltaRayV() * step, 0})) return true;
  }
  return false;
}

bool AntagonistEyesSensor::CastRay(const engine::Vector3& origin, const engine::Vector3& direction) const {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(origin, math::Normalize(direction), hit, _stats.LookDistance(), _eyesData.Mask()))
    return false;
  return hit.collider && hit.collider->gameObject().CompareTag("Player");
}

}  // namespace game
