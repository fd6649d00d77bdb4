/*
 * Lets an item go in one of two ways, chosen by a wall check. With no wall it is freed and pushed
 * at once; otherwise it is tweened to the camera point and the tween's callback pushes it. Both
 * ways end in Receive.
 */
#include "game/world/items_drop.h"

#include "engine/physics/physics.h"
#include "engine/scene/project_settings.h"
#include "game/world/item.h"

namespace game {

ItemsDrop::ItemsDrop(engine::Transform& itemsPoint, engine::Transform& cameraPoint, float duration)
    : _itemsPoint(itemsPoint),
      _cameraPoint(cameraPoint),
      _duration(duration),
      _layerMask(engine::LayerMask::GetMask({"Default", "Door", "Transparent"})) {}

bool ItemsDrop::TryReceive(Item* item) {
  if (!item) return false;
  if (CheckIsItemOverWall()) MoveItemToPlayer(*item);
  else Receive(*item, DropForce);
  return true;
}

bool ItemsDrop::CheckIsItemOverWall() const {
  const engine::Vector3 from = _cameraPoint->Position();
  const engine::Vector3 d = _itemsPoint->Position() - from;
  const float length = engine::math::Magnitude(d);
  // Coinciding points leave no direction to cast along, and the division below would be by zero.
  if (length <= 0) return false;
  return engine::Physics::Raycast(from, d / length, length * RaycastCoefficient, _layerMask);
}

void ItemsDrop::MoveItemToPlayer(Item& item) {
  item.ToRetentionState();
  const TransformPoint point(_cameraPoint->Position(), _itemsPoint->Rotation(), item.GetDefaultScale(), false);
  // A Ref: the item may be gone when the move ends (its destruction kills the move anyway).
  engine::Ref<Item> ref(item);
  const float force = DropForce / 5;
  // The callback uses this object's points, so it must outlive the move.
  item.Move(_duration, point, [this, ref, force] {
        if (Item* moved = ref.Get()) Receive(*moved, force);
      }).Forget();
}

void ItemsDrop::Receive(Item& item, float force) {
  const engine::Vector3 aim = _itemsPoint->Forward();
  const engine::Vector3 camera = _cameraPoint->Position();
  float distance = _aimDistance;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(camera, _cameraPoint->Forward(), hit, _aimDistance, _layerMask)) distance = hit.distance;
  // Both terms are offsets from the camera: aim (0, 0, 1), distance 4 and an item at offset (1, 0,
  // 1) give (-1, 0, 3) before normalizing.
  const engine::Vector3 direction = engine::math::Normalize(aim * distance - (item.transform().Position() - camera));
  item.ToDefaultState();
  item.Push(direction * force);
}

}  // namespace game
