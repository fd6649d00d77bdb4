/*
 * Passes one item between the hands' storage and other receivers and tells listeners about it. A
 * drop is a hand-over whose receiver is _itemsDrop, so both take the same path and raise the same
 * event.
 */
#include "game/world/character_inventory.h"

#include "engine/scene/game_object.h"

namespace game {

CharacterInventory::CharacterInventory(engine::Transform& itemPoint, engine::Transform& cameraPoint, PlayerData& data)
    : _data(data),
      _itemsDrop(itemPoint, cameraPoint, data.WallDropDuration()),
      _storage(itemPoint, StorageType::Hands, data.AnimationDuration(), "Overlay") {}

bool CharacterInventory::TryReceive(Item* item) {
  if (!item || item == HeldItem()) return false;
  DropItem();
  if (!_storage.TryReceive(item)) return false;
  _onPickup.Raise(*item);
  return true;
}

bool CharacterInventory::TryHandOverTo(IItemsReciving& receiver) {
  // Taken before the hand-over, as the storage may not hold the item afterwards. The check below
  // skips OnDrop when the reference is empty.
  const engine::Ref<Item> item(HeldItem());
  if (!_storage.TryHandOverTo(receiver)) return false;
  if (Item* left = item.Get()) _onDrop.Raise(*left);
  return true;
}

void CharacterInventory::DropItem(float force) {
  // The hand-over call carries no force, so it is left in the receiver first.
  _itemsDrop.DropForce = force;
  TryHandOverTo(_itemsDrop);
}

void CharacterInventory::DestroyItem() {
  Item* item = HeldItem();
  if (!item) return;
  // Raised before the destruction, so listeners still get a live item.
  _onDrop.Raise(*item);
  _storage.DestroyItem();
}

void CharacterInventory::ApplyHeldItem(Player& actor) {
  if (Item* item = HeldItem()) item->Apply(actor);
}

void CharacterInventory::ShowItem() {
  if (Item* item = HeldItem()) item->gameObject().SetActive(true);
}

void CharacterInventory::HideItem() {
  if (Item* item = HeldItem()) item->gameObject().SetActive(false);
}

}  // namespace game
