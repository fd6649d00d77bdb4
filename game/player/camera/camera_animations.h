#pragma once
// The rig's small players (BaseAnimation):
//
// - MoveCamera flies the main camera itself, linearly over _duration, to the world
//   pose of _targetPoint. Skip ends the move on the camera's mount (the rig's
//   Skip); Stop leaves the camera where it stands.
// - ReturnCamera brings the camera back onto its mount over _duration; Skip puts
//   it there at once, Stop leaves it where it stands.
// - BounceAnimation dips the player's camera point to _fallPoint (local) and lets
//   it spring back to rest: the landing of a fall. Skip lands it at rest at once;
//   Stop leaves it displaced until the next bounce.
//
// Either way a play ends normally. After the rig's disposal the rig's moves are
// inert, so MoveCamera and ReturnCamera then end at once.
#include <memory>

#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/presentation/animations/base_animation.h"
#include "game/presentation/tweens/path_movement.h"

namespace game {

class CameraMotion;

class MoveCamera : public BaseAnimation {
public:
  void Construct(CameraMotion& motion) { _motion = &motion; }

  template <class V>
  void Fields(V& v) {
    v("_targetPoint", _targetPoint);
    v("_duration", _duration);
  }

protected:
  engine::Task<> OnPlay() override;
  void OnSkip() override;
  void OnStop() override;

private:
  engine::Ref<engine::Transform> _targetPoint;
  float _duration = 0;  // seconds
  CameraMotion* _motion = nullptr;
};

class ReturnCamera : public BaseAnimation {
public:
  void Construct(CameraMotion& cameraMotion) { _cameraMotion = &cameraMotion; }

  template <class V>
  void Fields(V& v) {
    v("_duration", _duration);
  }

protected:
  engine::Task<> OnPlay() override;
  void OnSkip() override;
  void OnStop() override;

private:
  float _duration = 0;  // seconds
  CameraMotion* _cameraMotion = nullptr;
};

class BounceAnimation : public BaseAnimation {
public:
  template <class V>
  void Fields(V& v) {
    v("_cameraPoint", _cameraPoint);
    v("_fallPoint", _fallPoint);
    v("_fallDuration", _fallDuration);
    v("_fallEase", _fallEase);
    v("_upDuration", _upDuration);
    v("_upEase", _upEase);
  }

protected:
  engine::Task<> OnPlay() override;
  void OnSkip() override {
    if (_cameraPointMove) _cameraPointMove->Skip();
  }
  void OnStop() override {
    if (_cameraPointMove) _cameraPointMove->Stop();
  }
  void Destroy() override;

private:
  PathMovement& CameraPointMove();

  engine::Ref<engine::Transform> _cameraPoint;
  engine::Vector3 _fallPoint{0, -1, 0};
  float _fallDuration = 0.25f;  // seconds
  engine::Ease _fallEase = engine::Ease::InOutCubic;
  float _upDuration = 0.75f;  // seconds
  engine::Ease _upEase = engine::Ease::OutExpo;
  std::unique_ptr<PathMovement> _cameraPointMove;
};

}  // namespace game
