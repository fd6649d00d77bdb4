#pragma once
// Cage: the hanging cage of the cage abduction, a saved one-shot (IMovable).
// The player inside swings it with either movement axis: input of
// _inputMinLimit or more pushes the cage body along the camera's right and
// forward flattened onto the cage's plane, then pushes wait _forceDelay seconds
// of game time; a disposed cage takes no input. SetActive(true) stills both
// bodies (kinematic, unrotated, at rest, inertia reset, then free again) and
// shows the normal model; SetActive(false) shows the broken model and leaves the
// bodies alone. Restored, it is set active when available and broken when
// disposed.
//
// CageTrigger: raises OnCageEnter when the cage's target point (the transform
// of a collider entering its volume) arrives.
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/input/movable.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/world/doors/opening_states.h"

namespace game {

class Cage : public DisposableBehaviour, public IMovable {
public:
  using Interfaces = engine::di::Interfaces<IInteractableSwitcher<DisposableState>, IStateSwitcher<DisposableState>,
                                            IEnvironmentDisposable, IMovable>;

  void EnterCage();
  void ExitCage();
  bool IsInside() const { return _isEnter; }
  bool IsPushed() const { return _isPushed; }
  // True: the swinging reset and the normal model shown; false: the broken one.
  void SetActive(bool active);
  bool IsShown() const;
  void Move(float forward, float side) override;

  template <class V>
  void Fields(V& v) {
    DisposableBehaviour::Fields(v);
    v("_jointRb", _jointRb);
    v("_rigidbody", _rigidbody);
    v("_forceDelay", _forceDelay);
    v("_pushForce", _pushForce);
    v("_inputMinLimit", _inputMinLimit);
    v("_exitStartCamera", _exitStartCamera);
    v("_startCameraRotation", _startCameraRotation);
    v("_brokenCage", _brokenCage);
    v("_normalCage", _normalCage);
    v("_cutsceneCage", _cutsceneCage);
    v("_push", _push);
  }

protected:
  void Awake() override;
  void OnDisposeInitialize() override;
  void OnAvailableInitialize() override;
  void OnDispose() override { _isEnter = false; }

private:
  void UpdateMovement(float forward, float side);
  engine::Task<> PushDelay();
  engine::Vector3 CameraAxis(const engine::Vector3& axis) const;

  engine::Ref<engine::Rigidbody> _jointRb;
  engine::Ref<engine::Rigidbody> _rigidbody;
  float _forceDelay = 0.5f;
  float _pushForce = 1000;
  float _inputMinLimit = 0.9f;
  engine::Ref<engine::Transform> _exitStartCamera;
  engine::Quaternion _startCameraRotation{1, 0, 0, 0};
  engine::Ref<engine::GameObject> _brokenCage, _normalCage, _cutsceneCage;
  SceneEvents _push;
  engine::Ref<engine::Transform> _camera;
  bool _isPushed = false;
  bool _isEnter = false;
};

class CageTrigger : public engine::Component {
public:
  engine::Event<> OnCageEnter;

  template <class V>
  void Fields(V& v) {
    v("_targetPoint", _targetPoint);
  }

protected:
  void OnTriggerEnter(engine::Collider& other) override;

private:
  engine::Ref<engine::Transform> _targetPoint;
};

}  // namespace game
