/*
 * Plays short camera moves as tasks, two through the shared rig and one through a path movement of
 * its own. Skip and Stop go to the same object that runs the move. Construct has to come before
 * any use of the rig, or Require throws; an unset target or camera point throws when the play
 * starts.
 */
#include "game/player/camera/camera_animations.h"

#include <stdexcept>
#include <string>

#include "engine/scene/game_object.h"
#include "game/player/camera/camera_motion.h"

namespace game {

namespace math = engine::math;

namespace {
template <class T>
T& Require(T* service, const engine::Component& player) {
  if (!service) throw std::logic_error("the camera player " + player.gameObject().Path() + " was not constructed");
  return *service;
}
}  // namespace

engine::Task<> MoveCamera::OnPlay() {
  CameraMotion& motion = Require(_motion, *this);
  if (!_targetPoint) throw std::invalid_argument("the camera move " + gameObject().Path() + " has no target point");
  // The target's pose is read once here, so moving the target during the flight does not redirect
  // the camera.
  co_await motion.MoveTo(
      TweenPoint(_targetPoint->Position(), _targetPoint->Rotation(), false, _duration, engine::Ease::Linear));
}

void MoveCamera::OnSkip() { Require(_motion, *this).Skip(); }
void MoveCamera::OnStop() { Require(_motion, *this).Stop(); }

engine::Task<> ReturnCamera::OnPlay() { return Require(_cameraMotion, *this).ReturnCamera(_duration); }
void ReturnCamera::OnSkip() { Require(_cameraMotion, *this).Skip(); }
void ReturnCamera::OnStop() { Require(_cameraMotion, *this).Stop(); }

PathMovement& BounceAnimation::CameraPointMove() {
  // Created on the first bounce and reused by later ones; a Skip or Stop before that finds none
  // and does nothing.
  if (!_cameraPointMove) {
    if (!_cameraPoint) throw std::invalid_argument("the camera bounce " + gameObject().Path() + " has no camera point");
    _cameraPointMove = std::make_unique<PathMovement>(_cameraPoint);
  }
  return *_cameraPointMove;
}

engine::Task<> BounceAnimation::OnPlay() {
  // By default the dip takes 0.25 s and the return 0.75 s, one second in all. The return goes to
  // local zero, so the camera point must rest at its parent's origin.
  return CameraPointMove().MoveTransformOnly({TweenPoint(_fallPoint, math::Identity(), true, _fallDuration, _fallEase),
                                              TweenPoint(math::kZero, math::Identity(), true, _upDuration, _upEase)});
}

void BounceAnimation::Destroy() {
  // Its plays end with the object, unresumed; then the move stops.
  KillTasks();
  _cameraPointMove.reset();
}

}  // namespace game
