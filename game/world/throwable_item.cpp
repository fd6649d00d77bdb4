/*
 * Throws the item by having its holder let go, then watches contacts to learn when the flight
 * ends. Apply and OnPush set the flags that OnCollisionEnter requires, and ReturnLayer clears
 * both, so later contacts do nothing until the next push. Before Construct, Apply returns early.
 */
#include "game/world/throwable_item.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"
#include "game/world/storages.h"

namespace game {

void ThrowableItem::Construct(SceneStorageHandler& storageCollection) {
  _storageCollection = &storageCollection;
  _layerMask = engine::LayerMask::GetMask({"Default", "Door", "Transparent", "Movable", "Interaction"});
}

void ThrowableItem::Apply(Player&) {
  IItemStoring* holder = nullptr;
  if (!_storageCollection || !_storageCollection->TryGetStorageByItemId(KindId(), holder)) return;
  holder->DropItem(_throwForce);
  // OnPush marks drops and throws alike; this flag sets a throw apart, so ReturnLayer raises
  // OnThrowCollide for it alone.
  _throwing = true;
  _onThrow.Raise();
}

void ThrowableItem::ReturnLayer() {
  if (engine::Rigidbody* body = Body()) body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
  // Copied and cleared before the event, so a handler that starts a new throw does not have its
  // flag wiped afterwards.
  const bool thrown = _throwing;
  _throwing = false;
  _pushing = false;
  if (thrown) OnThrowCollide.Raise();
}

void ThrowableItem::OnPush() {
  _pushing = true;
  gameObject().SetLayer(engine::LayerMask::NameToLayer("Projectile"));
}

void ThrowableItem::OnItemActiveChange(bool active) {
  _canSave = active;
  if (engine::Rigidbody* body = Body())
    body->SetCollisionDetectionMode(active ? engine::CollisionDetectionMode::ContinuousDynamic
                                           : engine::CollisionDetectionMode::ContinuousSpeculative);
}

void ThrowableItem::OnCollisionEnter(const engine::Collision& collision) {
  if (!(_pushing || _throwing) || !collision.collider) return;
  const int layer = collision.collider->gameObject().Layer();
  // Layer 3 tests bit 1u << 3 = 8. The sign check comes first because a negative shift is
  // undefined.
  if (layer >= 0 && (_layerMask & (1u << layer))) ReturnLayer();
}

}  // namespace game
