/*
 * Rocks a cage by pushing its rigid body, and swaps the normal cage for a broken one. Move turns
 * input into a force along the camera's flattened axes, then PushDelay blocks further pushes for
 * _forceDelay seconds. The availability hooks choose the cage to show through SetActive and clear
 * _isPushed. CageTrigger works apart from this and reports when its target point enters.
 */
#include "game/world/cage.h"

#include <algorithm>
#include <cmath>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

namespace math = engine::math;

void Cage::Awake() {
  if (engine::Camera* main = engine::Camera::Main()) _camera = &main->transform();
}

void Cage::EnterCage() {
  if (IsDisposed()) return;
  if (engine::Transform* camera = _exitStartCamera.Get()) camera->SetLocalRotation(_startCameraRotation);
  _isEnter = true;
}

void Cage::ExitCage() {
  if (_isEnter && !IsDisposed()) _isEnter = false;
}

void Cage::Move(float forward, float side) {
  if (IsDisposed() || _isPushed) return;
  UpdateMovement(forward, side);
}

void Cage::UpdateMovement(float forward, float side) {
  // Input is dropped only when both axes are under the limit; one strong axis is enough.
  if (std::abs(forward) < _inputMinLimit && std::abs(side) < _inputMinLimit) return;
  engine::Rigidbody* body = _rigidbody.Get();
  if (!body) {
    engine::Log::Error("{0}: Cage has no cage body to push", gameObject().Path());
    return;
  }
  // A single input counts twice, in the vector and in the factor below: forward 0.5 alone gives
  // 0.5 × 0.5 = 0.25 of _pushForce. A full diagonal is clamped to length 1.
  const engine::Vector3 push = math::ClampMagnitude(CameraAxis(math::kRight) * side + CameraAxis(math::kForward) * forward, 1);
  body->AddForce(push * std::max(std::abs(forward), std::abs(side)) * _pushForce);
  PushDelay().Forget();
}

engine::Task<> Cage::PushDelay() {
  _isPushed = true;
  ExtensionUtilities::Invoke(_push);
  co_await engine::Delay(static_cast<int>(std::lround(_forceDelay * 1000)));
  _isPushed = false;
}

// One of the camera's axes flattened onto the plane across the cage's up axis.
engine::Vector3 Cage::CameraAxis(const engine::Vector3& axis) const {
  const engine::Transform* camera = _camera.Get();
  const engine::Vector3 world = camera ? camera->Rotation() * axis : transform().Rotation() * axis;
  return math::Normalize(math::ProjectOnPlane(world, transform().Up()));
}

void Cage::SetActive(bool active) {
  if (active) {
    // Both bodies are stopped and straightened before either is released, so neither moves while
    // the other is still being reset.
    for (engine::Rigidbody* body : {_jointRb.Get(), _rigidbody.Get()}) {
      if (!body) continue;
      body->SetIsKinematic(true);
      body->transform().SetLocalRotation(math::Identity());
      body->SetVelocity(math::kZero);
      body->SetAngularVelocity(math::kZero);
      body->ResetInertiaTensor();
    }
    for (engine::Rigidbody* body : {_jointRb.Get(), _rigidbody.Get()})
      if (body) body->SetIsKinematic(false);
  }
  if (engine::GameObject* normal = _normalCage.Get()) normal->SetActive(active);
  if (engine::GameObject* broken = _brokenCage.Get()) broken->SetActive(!active);
}

bool Cage::IsShown() const {
  const engine::GameObject* normal = _normalCage.Get();
  return normal && normal->ActiveSelf();
}

void Cage::OnAvailableInitialize() {
  SetActive(true);
  _isPushed = false;
}

void Cage::OnDisposeInitialize() {
  SetActive(false);
  _isPushed = false;
}

void CageTrigger::OnTriggerEnter(engine::Collider& other) {
  // The transform itself must match, so a collider on a child of the target point does not raise
  // the event.
  if (_targetPoint && &other.transform() == _targetPoint.Get()) OnCageEnter.Raise();
}

}  // namespace game
