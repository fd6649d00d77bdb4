#pragma once
// ChangeCameraView: a player (BaseAnimation) that brings the rig's look pivot to a
// view point and hands the look (its target and, when _setBorders, its borders) to
// the view. A play moves into the view set last: SetTarget and SetPlayerBorders
// (the way back to the player, see ToPlayer) or ToDefault (the view's own point,
// target and borders).
//
//   Play: fails with NotImplementedError while a move into the view still runs
//   (after OnStart; the running move goes on). Otherwise the pivot hangs under
//   the camera parent with no look target and glides linearly over _duration to
//   its destination (zero local pose when the parent is the look target, else the
//   parent's own local pose); then the look turns the target from the parent's
//   local angles, and the borders apply.
//   Skip, and Stop which is Skip: only during a move: the pivot halts where it
//   is, without a look target or new borders, and the play ends normally.
//
// A move that was ended and then resumes late never clears the guard of a newer
// play: only the play whose token is the live one clears it.
//
// Content fields: "_defaultCameraParent", "_defaultRotationTarget", "_duration",
// "_setBorders", "_defaultBorders".
#include <stdexcept>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/camera/camera_borders.h"
#include "game/presentation/animations/base_animation.h"

namespace game {

class CameraMotion;
class Player;

// What a view answers a play it cannot run yet.
class NotImplementedError : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

class ChangeCameraView : public BaseAnimation {
public:
  // Also takes the view point's start rotation and applies the defaults.
  void Construct(CameraMotion& cameraMotion, Player& player);

  // The camera parent and look target of the next play.
  void SetTarget(engine::Transform& parent, engine::Transform& rotationTarget);
  // The next play applies the rig's default borders.
  void SetPlayerBorders();
  // Back to the view's own parent, target and borders (their yaw origin the view
  // point's start yaw); the target turns back to that start rotation.
  void ToDefault();
  // Back to the player's camera point with the player's borders; a cancellation
  // of `token` during the move skips it.
  engine::Task<> ToPlayer(engine::CancellationToken token);
  // Leaving a view for the player's camera point `point` (stop the view first):
  // the point takes the world rotation of CameraTarget, so that the player faces
  // where the view looked, then the move back as ToPlayer does.
  engine::Task<> BackTo(engine::Transform& point, engine::CancellationToken token);

  engine::Transform* CameraTarget() const {
    return _rotationTarget ? _rotationTarget.Get() : _defaultRotationTarget.Get();
  }
  engine::Transform* DefaultCameraParent() const { return _defaultCameraParent.Get(); }
  bool IsEntering() const { return _isEnter; }

  template <class V>
  void Fields(V& v) {
    v("_defaultCameraParent", _defaultCameraParent);
    v("_defaultRotationTarget", _defaultRotationTarget);
    v("_duration", _duration);
    v("_setBorders", _setBorders);
    v("_defaultBorders", _defaultBorders);
  }

protected:
  engine::Task<> OnPlay() override;
  void OnSkip() override;
  void OnStop() override { OnSkip(); }

private:
  engine::Task<> PlayTo(engine::Transform& point, engine::CancellationToken token);
  engine::Task<> MoveIntoView(float duration);
  CameraMotion& Motion() const;

  engine::Ref<engine::Transform> _defaultCameraParent;
  engine::Ref<engine::Transform> _defaultRotationTarget;
  float _duration = 0;  // seconds
  bool _setBorders = false;
  CameraBorders _defaultBorders;

  CameraMotion* _cameraMotion = nullptr;
  Player* _player = nullptr;
  engine::Ref<engine::Transform> _cameraParent;
  engine::Ref<engine::Transform> _rotationTarget;
  engine::Quaternion _startCameraRotation{1, 0, 0, 0};
  CameraBorders _borders;
  bool _isEnter = false;
};

}  // namespace game
