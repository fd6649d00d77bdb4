#pragma once
// CameraMotion: how scripted sequences move the first-person camera and its look
// pivot, change the look target and borders, and return the camera to its mount.
// It owns two tween movers: one over the camera (camera moves) and one over the
// pivot (pivot moves); a new move on a mover kills the one it runs.
//
// After Dispose the operations marked (d) do nothing, and the awaitable ones
// complete at once; Skip, Stop, SetParent and SetParentToRotationCamera still act.
#include <memory>

#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/render/camera.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/base/contracts/animation_interfaces.h"
#include "game/base/settings/camera_settings.h"
#include "game/base/utils/poses.h"
#include "game/player/camera/camera_borders.h"
#include "game/player/camera/transform_rotation.h"
#include "game/presentation/tweens/path_movement.h"

namespace game {

class CameraMotion : public IStopable, public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<IStopable>;
  using Inject = engine::di::Ctor<TransformRotation&, CameraSettings&>;
  // Takes the main camera (a scene without one cannot start), sets its field of
  // view and switches off a cinematic camera brain on it.
  CameraMotion(TransformRotation& rotation, CameraSettings& cameraSettings);

  engine::Camera& Camera() const { return *_camera; }
  engine::Transform* CameraTarget() const { return _rotation.Target(); }
  const CameraBorders& Borders() const { return _rotation.Borders(); }
  const CameraBorders& DefaultBorders() const { return _defaultBorders; }

  // (d) The look turns `target`; the pivot itself is unrotated.
  void SetRotationTarget(engine::Transform& target);
  // (d) The pivot moves under `parent`, and the look turns `target` (none: the
  // look turns nothing).
  void SetRotationTarget(engine::Transform* target, engine::Transform& parent);
  void SetBorders(const CameraBorders& borders);                    // (d)
  void SetNextRotation(float x, float y);                           // (d) shown at the next look update
  void SetRotation(float x, float y);                               // (d) shown at once
  // (d) The pivot under `parent` (when given), at the world pose.
  void WarpRotationTo(const engine::Vector3& position, const engine::Quaternion& rotation, engine::Transform* parent);
  engine::Task<> RotateTo(const engine::Quaternion& rotation, float duration);  // (d) pivot, linear
  engine::Task<> MoveRotationTo(const TweenPoint& point);                       // (d) pivot
  engine::Task<> MoveTo(const TweenPoint& point);                               // (d) camera
  void ReturnCamera();                                                           // (d) at once
  engine::Task<> ReturnCamera(float duration);                                   // (d) linear
  void SetParent(engine::Transform* parent);
  // `t` moves under the pivot, keeping its world pose.
  void SetParentToRotationCamera(engine::Transform& t);

  // Completes the camera move and puts the camera on its mount; kills the pivot move.
  void Skip() override;
  // Kills both moves where they stand.
  void Stop() override;
  // The first call only: disposed, then Skip.
  void Dispose() override;

private:
  engine::Transform& Pivot() const { return _rotation.transform(); }

  engine::Ref<engine::Camera> _camera;
  TransformRotation& _rotation;
  std::unique_ptr<PathMovement> _cameraMovement;
  std::unique_ptr<PathMovement> _pivotMovement;
  CameraBorders _defaultBorders;
  bool _isDisposed = false;
};

}  // namespace game
