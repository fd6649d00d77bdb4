/*
 * Moves the main camera and the look pivot for scripted sequences through two separate tween
 * movers, so that a camera move and a pivot move can run side by side. Look target, angles and
 * borders go straight to the shared TransformRotation, whose transform is the pivot and whose
 * parent is the camera's mount. One flag, set by Dispose, turns the guarded operations into
 * no-ops, while Skip and Stop still reach both movers.
 */
#include "game/player/camera/camera_motion.h"

#include <stdexcept>

#include "engine/scene/game_object.h"
#include "engine/timeline/camera_brain.h"
#include "game/player/camera/main_camera.h"

namespace game {

namespace math = engine::math;

namespace {
engine::Camera& RequireMainCamera() {
  engine::Camera* camera = FindMainCamera();
  if (!camera) throw std::runtime_error("the camera rig needs a main camera (an enabled camera tagged MainCamera)");
  return *camera;
}
}  // namespace

CameraMotion::CameraMotion(TransformRotation& rotation, CameraSettings& cameraSettings)
    : _camera(RequireMainCamera()), _rotation(rotation) {
  _cameraMovement = std::make_unique<PathMovement>(engine::Ref<engine::Transform>(_camera->transform()));
  _pivotMovement = std::make_unique<PathMovement>(engine::Ref<engine::Transform>(Pivot()));
  // Copied before a sequence can change the borders through this object, so DefaultBorders keeps
  // the values found at construction.
  _defaultBorders = _rotation.Borders();
  _camera->SetFieldOfView(cameraSettings.Fow());
  if (auto* brain = _camera->GetComponent<engine::CameraBrain>()) brain->SetEnabled(false);
}

void CameraMotion::SetRotationTarget(engine::Transform& target) {
  if (_isDisposed) return;
  _rotation.SetTarget(&target);
  // Cleared so that the pivot adds no turn of its own to that of its parent.
  Pivot().SetLocalRotation(math::Identity());
}

void CameraMotion::SetRotationTarget(engine::Transform* target, engine::Transform& parent) {
  if (_isDisposed) return;
  Pivot().SetParent(&parent);
  _rotation.SetTarget(target);
}

void CameraMotion::SetBorders(const CameraBorders& borders) {
  if (!_isDisposed) _rotation.SetBorders(borders);
}

void CameraMotion::SetNextRotation(float x, float y) {
  if (!_isDisposed) _rotation.SetRotation(x, y);
}

void CameraMotion::SetRotation(float x, float y) {
  if (_isDisposed) return;
  _rotation.SetRotation(x, y);
  // Zero axes bring no new input; the update runs for its wrapping, clamping and writing to the
  // target. Without a target the angles are only stored.
  _rotation.UpdateRotation(0, 0);
}

void CameraMotion::WarpRotationTo(const engine::Vector3& position, const engine::Quaternion& rotation,
                                  engine::Transform* parent) {
  if (_isDisposed) return;
  if (parent) Pivot().SetParent(parent);
  Pivot().SetPositionAndRotation(position, rotation);
}

engine::Task<> CameraMotion::RotateTo(const engine::Quaternion& rotation, float duration) {
  if (_isDisposed) return engine::Task<>::CompletedTask();
  // The goal is a world pose whose position is the pivot's own at the time of the call, so only
  // the rotation changes.
  return _pivotMovement->Move({TweenPoint(Pivot().Position(), rotation, false, duration, engine::Ease::Linear)});
}

engine::Task<> CameraMotion::MoveRotationTo(const TweenPoint& point) {
  if (_isDisposed) return engine::Task<>::CompletedTask();
  return _pivotMovement->Move({point});
}

engine::Task<> CameraMotion::MoveTo(const TweenPoint& point) {
  if (_isDisposed) return engine::Task<>::CompletedTask();
  return _cameraMovement->Move({point});
}

void CameraMotion::ReturnCamera() {
  if (!_isDisposed) _rotation.SetDefaultPosition(_camera->transform());
}

engine::Task<> CameraMotion::ReturnCamera(float duration) {
  if (_isDisposed) return engine::Task<>::CompletedTask();
  // Hung on the mount first, because the tween's goal is the zero pose in the parent's space.
  _camera->transform().SetParent(_rotation.Parent());
  return _cameraMovement->Move({TweenPoint(math::kZero, math::Identity(), true, duration, engine::Ease::Linear)});
}

void CameraMotion::SetParent(engine::Transform* parent) { Pivot().SetParent(parent); }

void CameraMotion::SetParentToRotationCamera(engine::Transform& t) { t.SetParent(&Pivot()); }

void CameraMotion::Skip() {
  _cameraMovement->Skip();
  // Must follow the completed camera move, whose end pose would otherwise take the camera off its
  // mount again. The null check lets a skip go through without a camera.
  if (engine::Camera* camera = _camera.Get()) _rotation.SetDefaultPosition(camera->transform());
  _pivotMovement->Stop();
}

void CameraMotion::Stop() {
  _cameraMovement->Stop();
  _pivotMovement->Stop();
}

void CameraMotion::Dispose() {
  if (_isDisposed) return;
  // Set before Skip, so that code resumed by the completed move finds the guarded operations
  // already off.
  _isDisposed = true;
  Skip();
}

}  // namespace game
