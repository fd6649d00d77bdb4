#pragma once
// PlayerBody: the component on the player's body object that holds its parts
// (the movement, crouch and climbing components, the camera's smoothing followers,
// the catch point) and forwards the body operations to them. Its presence marks
// a body as the player's. It relays the crouch component's OnCrouch and OnStandUp
// and the movement's OnFall while it is enabled. A teleport resets both camera
// followers, so that the camera does not glide after it.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/base/utils/transforms.h"
#include "game/player/body/climbing.h"
#include "game/player/body/crouching.h"
#include "game/player/body/movement.h"
#include "game/player/body/smooth_followers.h"
#include "game/player/doors_opening.h"
#include "game/player/input/movable.h"

namespace game {

class PlayerBody : public engine::Component, public IDoorsOpening, public IMovable, public IChangableTransform {
public:
  using Interfaces = engine::di::Interfaces<IDoorsOpening, IMovable, IChangableTransform, ITransform>;

  engine::Event<> OnCrouch;
  engine::Event<> OnStandUp;
  engine::Event<> OnFall;

  int Priority() const override { return 0; }
  bool AutoOpen() const override { return false; }
  // The movement component's object.
  engine::Vector3 Position() const override;
  engine::Quaternion Rotation() const override;
  void Move(float forward, float side) override;
  void SetPosition(const engine::Vector3& position) override;
  void SetRotation(const engine::Quaternion& rotation) override;
  void SetPositionAndRotation(const engine::Vector3& position, const engine::Quaternion& rotation) override;

  void Crouch();
  void StandUp();
  void Jump();
  bool MovementEnabled() const;
  void SetMovementEnabled(bool enabled);
  // Body speed over the walking speed (not the current speed): about 1 walking,
  // less crouching; 0 without a walking speed.
  float VelocityMagnitude() const;
  const game::ClimbingData* ClimbingData() const;
  bool IsCrouching() const;
  bool IsClimbing() const;
  bool IsGrounded() const;
  engine::Transform* CatchPoint() const { return _catchPoint.Get(); }
  void SetActive(bool active);

  DefaultMovement* Movement() const { return _movement.Get(); }
  SmoothPosition* CameraPositionFollower() const { return _cameraPositionFollower.Get(); }

  template <class V>
  void Fields(V& v) {
    v("_rigidbody", _rigidbody);
    v("_movement", _movement);
    v("_cameraPositionFollower", _cameraPositionFollower);
    v("_cameraRotationFollower", _cameraRotationFollower);
    v("_crouching", _crouching);
    v("_climbing", _climbing);
    v("_catchPoint", _catchPoint);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void ResetFollowers();

  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<DefaultMovement> _movement;
  engine::Ref<SmoothPosition> _cameraPositionFollower;
  engine::Ref<SmoothRotation> _cameraRotationFollower;
  engine::Ref<ICrouching> _crouching;
  engine::Ref<IClimbing> _climbing;
  engine::Ref<engine::Transform> _catchPoint;
  engine::EventToken _crouchToken, _standUpToken, _fallToken;
};

}  // namespace game
