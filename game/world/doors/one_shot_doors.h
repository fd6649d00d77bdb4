#pragma once
// One-shot doors and locks: used once, they dispose themselves and play their
// change; restored as disposed they show the end of it at once.
//
//   DisposableDoor: a door pushed open once. Its end pose is an offset from the
//   door's local pose at the moment of use; a restore applies the whole offset
//   (position and rotation), so the door stands where it was left.
//   DoorsBasement: a double door broken open with an item that accepts it (the
//   crowbar): the lock breaks, the doorway's collider goes, both leaves open,
//   and only then the navigation obstacle.
//   Lock: a padlock holding an openable shut until it is opened with the key (the
//   key's model flies to the lock and turns) or broken with the crowbar (at once,
//   without the end actions).
//
// A wrong item, or none, runs only the invalid-use actions.
#include <memory>

#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/presentation/animations/base_animation.h"
#include "game/presentation/tweens/transform_movement.h"
#include "game/world/doors/open_interaction.h"
#include "game/world/doors/opening.h"
#include "game/world/doors/opening_states.h"

namespace game {

class DisposableDoor : public DisposeInteraction {
public:
  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_door", _door);
    v("_targetPosition", _targetPosition);
    v("_targetRotation", _targetRotation);
    v("_movingDuration", _movingDuration);
    v("_startInteraction", _startInteraction);
    v("_endAnimation", _endAnimation);
  }

protected:
  void Awake() override { Door(); }
  void OnInteract(Player&) override;
  void OnDisposeInitialize() override;

private:
  // The door (the own transform when unset) and its mover, made on first need.
  engine::Transform& Door();
  engine::Task<> OpenDoor();
  engine::Vector3 EndPosition() { return Door().LocalPosition() + _targetPosition; }
  engine::Quaternion EndRotation() { return Door().LocalRotation() * engine::math::Euler(_targetRotation); }

  engine::Ref<engine::Transform> _door;
  engine::Vector3 _targetPosition{0, 0, 0};
  engine::Vector3 _targetRotation{0, 0, 0};
  float _movingDuration = 0;
  SceneEvents _startInteraction, _endAnimation;
  std::unique_ptr<TransformMovement> _transformMovement;
};

class DoorsBasement : public DisposeInteraction {
public:
  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_leftDoor", _leftDoor);
    v("_rightDoor", _rightDoor);
    v("_obstacle", _obstacle);
    v("_collider", _collider);
    v("_lockAnimation", _lockAnimation);
    v("_brokenLock", _brokenLock);
    v("_lock", _lock);
    v("_finalBrokenPosition", _finalBrokenPosition);
    v("_startInteraction", _startInteraction);
    v("_invalidInteraction", _invalidInteraction);
    v("_endBrokeAnimation", _endBrokeAnimation);
  }

protected:
  void OnInteract(Player& player) override;
  void OnDisposeInitialize() override;

private:
  engine::Task<> Break();
  void ShowBrokenLock();
  void PutBrokenLockToRest();
  void SetObstacle(bool enabled);
  void SetCollider(bool active);

  engine::Ref<Opening> _leftDoor, _rightDoor;
  engine::Ref<engine::NavMeshObstacle> _obstacle;
  engine::Ref<engine::GameObject> _collider;
  engine::Ref<BaseAnimation> _lockAnimation;
  engine::Ref<engine::Transform> _brokenLock, _lock, _finalBrokenPosition;
  SceneEvents _startInteraction, _invalidInteraction, _endBrokeAnimation;
};

class Lock : public DisposeInteraction {
public:
  // The key's model that turns in the lock; set when the key is applied.
  void Unlock(BaseAnimation& animation) { _unlockAnimation = &animation; }
  BaseAnimation* UnlockAnimation() const { return _unlockAnimation.Get(); }

  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_lockBody", _lockBody);
    v("_door", _door);
    v("_keyPosition", _keyPosition);
    v("_animationDuration", _animationDuration);
    v("_startInteraction", _startInteraction);
    v("_invalidInteraction", _invalidInteraction);
    v("_endAnimation", _endAnimation);
    v("_unlockAnimation", _unlockAnimation);
  }

protected:
  void OnInteract(Player& player) override;
  void OnDisposeInitialize() override;
  void OnAvailableInitialize() override;

private:
  engine::Task<> UnlockWithKey(engine::Ref<BaseAnimation> key);
  // The padlock falls; its door becomes usable.
  void Release();
  void SetDoorAvailable(bool available);

  engine::Ref<engine::Rigidbody> _lockBody;
  engine::Ref<OpenInteraction> _door;
  engine::Ref<engine::Transform> _keyPosition;
  float _animationDuration = 1;
  SceneEvents _startInteraction, _invalidInteraction, _endAnimation;
  engine::Ref<BaseAnimation> _unlockAnimation;
};

}  // namespace game
