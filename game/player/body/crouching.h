#pragma once
// Crouching: CharacterCrouch swaps the mover's collider height and step-height
// ratio and the camera's height (the camera position follower's offset) between
// the standing pose, captured when the object wakes, and its crouched pose. It
// stands up only when a ray up from the camera root over the height to gain
// meets nothing on the layer "Default".
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/player/body/smooth_followers.h"
#include "game/player/mover.h"

namespace game {

class ICrouching {
public:
  virtual ~ICrouching() = default;
  virtual engine::Event<>& OnCrouch() = 0;
  virtual engine::Event<>& OnStandUp() = 0;
  virtual bool IsCrouching() const = 0;
  virtual void StandUp() = 0;
  virtual void Crouch() = 0;
};

class CharacterCrouch : public engine::Component, public ICrouching {
public:
  using Interfaces = engine::di::Interfaces<ICrouching>;

  engine::Event<>& OnCrouch() override { return _onCrouch; }
  engine::Event<>& OnStandUp() override { return _onStandUp; }
  bool IsCrouching() const override { return _isCrouching; }
  // Sets the crouched pose, then raises OnCrouch.
  void Crouch() override;
  // Blocked: logs "Player blocked by <name>" and stays. Otherwise logs "Player not
  // blocked, raysize = <distance>", sets the standing pose and raises OnStandUp,
  // also when already standing.
  void StandUp() override;

  template <class V>
  void Fields(V& v) {
    v("_mover", _mover);
    v("_cameraRoot", _cameraRoot);
    v("_colliderHeight", _colliderHeight);
    v("_stepHeightRatio", _stepHeightRatio);
    v("_cameraHeight", _cameraHeight);
  }

protected:
  void Awake() override;

private:
  void SetPose(float colliderHeight, float stepHeightRatio, float cameraHeight, bool crouching);

  engine::Event<> _onCrouch, _onStandUp;
  engine::Ref<Mover> _mover;
  engine::Ref<SmoothPosition> _cameraRoot;
  float _colliderHeight = 1;
  float _stepHeightRatio = 0.25f;
  float _cameraHeight = 0.9f;
  float _startColliderHeight = 2;
  float _startHeightRatio = 0.25f;
  float _startCameraHeight = 1.7f;
  bool _isCrouching = false;
};

}  // namespace game
