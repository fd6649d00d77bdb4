#pragma once
// The player's body controller.
//
// BaseMovement turns the two movement axes into a camera-relative velocity for
// the ground mover, once per physics step (Move): check the ground, compute the
// direction, scale it by CurrentSpeed, let the subclass adjust the velocity, and
// hand it to the mover. Enabled, the mover runs (the body is free); disabled, the
// body stops and is frozen.
//
// DefaultMovement, the player's, adds gravity (no terminal speed), crouch speed,
// the fall on landing, ladder climbing and the push body that follows the player
// and turns with the view.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/base/utils/transforms.h"
#include "game/player/body/climbing.h"
#include "game/player/body/crouching.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/input/movable.h"
#include "game/player/mover.h"

namespace game {

class BaseMovement : public engine::Component, public IMovable, public IChangableTransform {
public:
  using Interfaces = engine::di::Interfaces<IMovable, IChangableTransform, ITransform>;

  void Construct(CameraMotion& cameraMotion);

  float MovementSpeed() const { return _movementSpeed; }
  float CurrentSpeed() const { return _currentSpeed; }
  void SetDefaultSpeed() { _currentSpeed = _movementSpeed; }

  // One physics step of movement.
  void Move(float forward, float side) override;
  engine::Vector3 Position() const override { return transform().Position(); }
  engine::Quaternion Rotation() const override { return transform().Rotation(); }
  void SetPosition(const engine::Vector3& position) override { transform().SetPosition(position); }
  void SetRotation(const engine::Quaternion& rotation) override { transform().SetRotation(rotation); }
  void SetPositionAndRotation(const engine::Vector3& position, const engine::Quaternion& rotation) override {
    transform().SetPositionAndRotation(position, rotation);
  }

  bool IsGrounded() const { return _mover && _mover->IsGrounded(); }
  // The camera's forward direction (the body's when there is no camera).
  engine::Vector3 GetForward() const;
  Mover* GetMover() const { return _mover.Get(); }
  // The direction of one step's movement for the axes (length up to 1, on a
  // ladder's foot up to the ground force).
  virtual engine::Vector3 CalculateMovementDirection(float forward, float side) const {
    return GroundDirection(forward, side);
  }

  template <class V>
  void Fields(V& v) {
    v("MovementSpeed", _movementSpeed);
    v("_mover", _mover);
  }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual bool IsExtendSensorRange() const { return IsGrounded(); }
  virtual void UpdateVelocity(engine::Vector3&) {}
  virtual void Subscribe() {}
  virtual void Unsubscribe() {}
  virtual void GroundedChanged() {}

  // The camera's right and forward, flattened onto the body's horizontal plane;
  // a combined length above 1 is cut to 1, a shorter one kept (partial input).
  engine::Vector3 GroundDirection(float forward, float side) const;
  const engine::Transform& CameraTransform() const;

  float _currentSpeed = 0;

private:
  float _movementSpeed = 0;
  engine::Ref<Mover> _mover;
  engine::Ref<engine::Transform> _camera;
  engine::EventToken _groundedToken;
};

class DefaultMovement : public BaseMovement {
public:
  engine::Event<> OnFall;

  // Not while jumping, climbing or crouching already.
  void Crouch();
  // Only while crouching and not climbing.
  void StandUp();
  // Not while jumping, crouching or climbing. Nothing in the game calls it.
  void Jump();

  bool IsClimbing() const { return _climbing && _climbing->IsClimbing(); }
  bool IsClimbingPeak() const { return _climbing && _climbing->IsClimbingPeak(); }
  bool IsCrouching() const { return _crouching && _crouching->IsCrouching(); }
  float CurrentVerticalSpeed() const { return _currentVerticalSpeed; }
  IClimbing* Climbing() const { return _climbing.Get(); }
  ICrouching* Crouching() const { return _crouching.Get(); }
  // The climbing direction on a ladder, else the ground direction.
  engine::Vector3 CalculateMovementDirection(float forward, float side) const override;

  template <class V>
  void Fields(V& v) {
    BaseMovement::Fields(v);
    v("_playerBody", _playerBody);
    v("_pushBody", _pushBody);
    v("_pushBodyTarget", _pushBodyTarget);
    v("_climbing", _climbing);
    v("_crouching", _crouching);
    v("_crouchSpeed", _crouchSpeed);
    v("_jumpSpeed", _jumpSpeed);
    v("_gravity", _gravity);
    v("_increaseGroundForce", _increaseGroundForce);
    v("_pushBodySpeed", _pushBodySpeed);
    v("_minFallDistance", _minFallDistance);
  }

protected:
  bool IsExtendSensorRange() const override { return !IsClimbing() && !_isJump; }
  void UpdateVelocity(engine::Vector3& velocity) override;
  void Subscribe() override;
  void Unsubscribe() override;
  void GroundedChanged() override;

private:
  engine::Vector3 CalculateClimbing(float forward, float side) const;
  // Stands up through the crouch component; on success back at walking speed.
  void StandUpPose();
  void MovePushBody();

  engine::Ref<engine::Rigidbody> _playerBody;
  engine::Ref<engine::Rigidbody> _pushBody;
  engine::Ref<engine::Transform> _pushBodyTarget;
  engine::Ref<IClimbing> _climbing;
  engine::Ref<ICrouching> _crouching;
  float _crouchSpeed = 0;
  float _jumpSpeed = 10;
  float _gravity = 25;
  float _increaseGroundForce = 2;
  float _pushBodySpeed = 0;
  float _minFallDistance = 0;
  float _currentVerticalSpeed = 0;
  bool _isJump = false;
  engine::EventToken _climbStartToken;
};

}  // namespace game
