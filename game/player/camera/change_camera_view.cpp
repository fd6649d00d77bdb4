/*
 * Glides the look pivot to a view point and then hands the look to that view. SetTarget,
 * SetPlayerBorders and ToDefault only prepare the parent, target and borders that the next play
 * reads. OnPlay raises a guard against a second move, and MoveIntoView lowers it after the
 * handover. A skip ends the move by cancelling the token that the waiting coroutine checks when it
 * resumes.
 */
#include "game/player/camera/change_camera_view.h"

#include "game/player/camera/camera_motion.h"
#include "game/player/player.h"

namespace game {

namespace math = engine::math;

void ChangeCameraView::Construct(CameraMotion& cameraMotion, Player& player) {
  _cameraMotion = &cameraMotion;
  _player = &player;
  SequenceToken();
  // Must come before ToDefault, which takes the yaw origin and the target's rotation from this
  // value.
  if (engine::Transform* parent = _defaultCameraParent.Get()) _startCameraRotation = parent->LocalRotation();
  ToDefault();
}

CameraMotion& ChangeCameraView::Motion() const {
  if (!_cameraMotion) throw std::logic_error("the camera view " + gameObject().Path() + " was not constructed");
  return *_cameraMotion;
}

void ChangeCameraView::SetTarget(engine::Transform& parent, engine::Transform& rotationTarget) {
  _cameraParent = &parent;
  _rotationTarget = &rotationTarget;
}

void ChangeCameraView::SetPlayerBorders() { _borders = Motion().DefaultBorders(); }

void ChangeCameraView::ToDefault() {
  _cameraParent = _defaultCameraParent;
  _rotationTarget = _defaultRotationTarget;
  _borders = _defaultBorders;
  // The limits are measured from the start yaw: at 90 degrees with both horizontal limits 40, the
  // look may turn from 50 to 130.
  _borders.AngleXOrigin = math::EulerAngles(_startCameraRotation).y;
  if (engine::Transform* target = _rotationTarget.Get()) target->SetLocalRotation(_startCameraRotation);
}

engine::Task<> ChangeCameraView::ToPlayer(engine::CancellationToken token) {
  if (!_player) throw std::logic_error("the camera view " + gameObject().Path() + " was not constructed");
  return PlayTo(_player->CameraPoint(), token);
}

engine::Task<> ChangeCameraView::BackTo(engine::Transform& point, engine::CancellationToken token) {
  // Read before PlayTo makes the point itself the look target; afterwards CameraTarget would
  // return the point, and the old view direction would be lost.
  if (engine::Transform* target = CameraTarget()) point.SetRotation(target->Rotation());
  return PlayTo(point, token);
}

engine::Task<> ChangeCameraView::PlayTo(engine::Transform& point, engine::CancellationToken token) {
  // Parent and look target are the same here, which makes MoveIntoView end at the zero local pose.
  SetTarget(point, point);
  SetPlayerBorders();
  return Play(token);
}

engine::Task<> ChangeCameraView::OnPlay() {
  if (_isEnter) throw NotImplementedError("the camera view " + gameObject().Path() + " is still moving in");
  // Checked before the guard is raised, so this failure does not block later plays.
  if (!_cameraParent) throw std::invalid_argument("the camera view " + gameObject().Path() + " has no camera parent");
  _isEnter = true;
  co_await MoveIntoView(_duration);
}

engine::Task<> ChangeCameraView::MoveIntoView(float duration) {
  const engine::CancellationToken token = RenewSequence();
  CameraMotion& motion = Motion();
  engine::Transform& parent = *_cameraParent;
  engine::Transform* rotationTarget = _rotationTarget.Get();
  motion.Stop();
  // No look target during the glide, so look input cannot turn the view while the pivot travels.
  motion.SetRotationTarget(nullptr, parent);
  const TweenPoint destination = &parent == rotationTarget
                                     ? TweenPoint(math::kZero, math::Identity(), true, duration, engine::Ease::Linear)
                                     : TweenPoint(parent.LocalPosition(), parent.LocalRotation(), true, duration,
                                                  engine::Ease::Linear);
  co_await motion.MoveRotationTo(destination);
  if (token.IsCancellationRequested()) co_return;
  const engine::Vector3 angles = parent.LocalEulerAngles();
  motion.SetRotationTarget(rotationTarget, parent);
  // Euler y is the yaw and x the pitch, hence the swapped order. Local angles of x 350 and y 90
  // are stored as yaw 90 and pitch -10.
  motion.SetNextRotation(angles.y, angles.x);
  if (_setBorders) motion.SetBorders(_borders);
  // Only the live play clears the guard: an ended one resumed late leaves a newer
  // play's guard alone (its token was cancelled when that play renewed it).
  _isEnter = false;
}

void ChangeCameraView::OnSkip() {
  if (!_isEnter) return;
  _isEnter = false;
  // Cancelled before the tween is stopped: a coroutine resumed by the stop must already see the
  // cancelled token, or it would hand over the look.
  CancelSequence();
  Motion().Stop();
}

}  // namespace game
