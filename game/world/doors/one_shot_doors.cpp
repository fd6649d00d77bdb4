/*
 * Runs doors and locks that work once. A use marks the object disposed before its animation
 * starts, and that animation is a task the caller does not wait for. The OnDisposeInitialize
 * methods set the end result directly, without the start and end actions. Where an item is needed,
 * the held item is asked to apply itself, and a refusal stops the use before anything is disposed.
 */
#include "game/world/doors/one_shot_doors.h"

#include <vector>

#include "engine/async/task.h"
#include "game/base/utils/extension_utilities.h"
#include "game/player/player.h"
#include "game/presentation/tweens/path_movement.h"
#include "game/world/item.h"

namespace game {

// ---------------------------------------------------------------- DisposableDoor

engine::Transform& DisposableDoor::Door() {
  // The fallback comes first, because the mover is bound to whatever _door holds.
  if (!_door) _door = &transform();
  if (!_transformMovement) _transformMovement = std::make_unique<TransformMovement>(_door);
  return *_door;
}

void DisposableDoor::OnInteract(Player&) {
  ExtensionUtilities::Invoke(_startInteraction);
  Dispose();
  OpenDoor().Forget();
}

engine::Task<> DisposableDoor::OpenDoor() {
  // Both ends are computed before the move changes the pose they build on. With the door at local
  // x = 2 and _targetPosition x = 1 the move ends at 3; computed again afterwards, it would be 4.
  const engine::Vector3 position = EndPosition();
  const engine::Quaternion rotation = EndRotation();
  co_await _transformMovement->LocalMove(_movingDuration, position, rotation);
  ExtensionUtilities::Invoke(_endAnimation);
}

void DisposableDoor::OnDisposeInitialize() {
  SetIsAvailable(false);
  // The offset is added to the pose the door has now, so this expects the unopened pose; a second
  // call would move the door further.
  const engine::Vector3 position = EndPosition();
  const engine::Quaternion rotation = EndRotation();
  Door().SetLocalPosition(position);
  Door().SetLocalRotation(rotation);
}

// ---------------------------------------------------------------- DoorsBasement

void DoorsBasement::OnInteract(Player& player) {
  Item* held = player.HeldItem();
  if (!held || !held->TryApplyTo(*this)) {
    ExtensionUtilities::Invoke(_invalidInteraction);
    return;
  }
  ExtensionUtilities::Invoke(_startInteraction);
  Break().Forget();
}

engine::Task<> DoorsBasement::Break() {
  // Disposed ahead of the first wait, so the door already counts as used while the lock animation
  // plays.
  Dispose();
  ShowBrokenLock();
  if (BaseAnimation* animation = _lockAnimation.Get()) co_await animation->Play();
  // Placed after the animation, so that the rest point has the last word on where the lock lies.
  // With no rest point it stays where it is.
  PutBrokenLockToRest();
  ExtensionUtilities::Invoke(_endBrokeAnimation);
  SetCollider(false);
  std::vector<engine::Task<>> leaves;
  for (Opening* leaf : {_leftDoor.Get(), _rightDoor.Get()})
    if (leaf) leaves.push_back(leaf->Open());
  // Both leaves are awaited together, so the slower one decides when the obstacle goes.
  co_await engine::WhenAll(std::move(leaves));
  SetObstacle(false);
}

void DoorsBasement::OnDisposeInitialize() {
  SetIsAvailable(false);
  PutBrokenLockToRest();
  ShowBrokenLock();
  SetCollider(false);
  for (Opening* leaf : {_leftDoor.Get(), _rightDoor.Get()})
    if (leaf) leaf->Open(0).Forget();
  // Nothing waits for the leaves here, so the obstacle goes at once, unlike in Break.
  SetObstacle(false);
}

void DoorsBasement::ShowBrokenLock() {
  if (engine::Transform* intact = _lock.Get()) intact->gameObject().SetActive(false);
  if (engine::Transform* broken = _brokenLock.Get()) broken->gameObject().SetActive(true);
}

void DoorsBasement::PutBrokenLockToRest() {
  engine::Transform* broken = _brokenLock.Get();
  engine::Transform* rest = _finalBrokenPosition.Get();
  if (broken && rest) broken->SetPositionAndRotation(rest->Position(), rest->Rotation());
}

void DoorsBasement::SetObstacle(bool enabled) {
  if (engine::NavMeshObstacle* obstacle = _obstacle.Get()) obstacle->SetEnabled(enabled);
}

void DoorsBasement::SetCollider(bool active) {
  if (engine::GameObject* collider = _collider.Get()) collider->SetActive(active);
}

// ---------------------------------------------------------------- Lock

void Lock::OnInteract(Player& player) {
  Item* held = player.HeldItem();
  if (!held || !held->TryApplyTo(*this, player)) {
    ExtensionUtilities::Invoke(_invalidInteraction);
    return;
  }
  ExtensionUtilities::Invoke(_startInteraction);
  Dispose();
  // This field tells the two ways of opening apart: when it is set, the release waits for the key;
  // when empty, it happens now.
  if (!_unlockAnimation) {
    Release();
    return;
  }
  UnlockWithKey(_unlockAnimation).Forget();
}

engine::Task<> Lock::UnlockWithKey(engine::Ref<BaseAnimation> key) {
  engine::Transform& model = key->transform();
  // The model joins the key point before the path is built, so that the zero position can stand
  // for that point.
  if (engine::Transform* point = _keyPosition.Get()) model.SetParent(point, true);
  PathMovement approach(&model);
  std::vector<TweenPoint> path;
  path.emplace_back(engine::Vector3{0, 0, 0}, engine::Quaternion{1, 0, 0, 0}, true, _animationDuration,
                    engine::Ease::Linear);
  co_await approach.Move(path);
  // The reference is asked again, since the model may have gone during the approach.
  if (BaseAnimation* animation = key.Get()) co_await animation->Play();
  Release();
  _unlockAnimation = nullptr;
  ExtensionUtilities::Invoke(_endAnimation);
}

void Lock::Release() {
  if (engine::Rigidbody* body = _lockBody.Get()) body->SetIsKinematic(false);
  SetDoorAvailable(true);
}

void Lock::SetDoorAvailable(bool available) {
  if (OpenInteraction* door = _door.Get()) door->SetIsAvailable(available);
}

void Lock::OnDisposeInitialize() {
  SetIsAvailable(false);
  // A restored lock is hidden instead of released, so its fall is not replayed.
  if (engine::Rigidbody* body = _lockBody.Get()) body->gameObject().SetActive(false);
  SetDoorAvailable(true);
}

void Lock::OnAvailableInitialize() {
  SetIsAvailable(true);
  // An unused lock turns its door off whatever availability the door had; Release or a disposed
  // restore turns it on.
  SetDoorAvailable(false);
}

}  // namespace game
