/*
 * Keeps at most one item, taking it in from a holder and passing it on to a receiver. The
 * reference is the only record of what is held, so each way out clears it.
 */
#include "game/world/items_storage.h"

#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"
#include "engine/scene/world.h"

namespace game {

ItemsStorage::ItemsStorage(engine::Transform& itemPoint, StorageType type, float animationDuration,
                           std::string receiveLayer)
    : AnimationDuration(animationDuration), _type(type), _receiveLayer(std::move(receiveLayer)), _itemPoint(itemPoint) {}

bool ItemsStorage::TryReceive(Item* item) {
  if (_heldItem || !item) return false;
  _heldItem = item;
  item->ToRetentionState();
  item->transform().SetParent(_itemPoint.Get());
  item->gameObject().SetLayer(engine::LayerMask::NameToLayer(_receiveLayer));
  const TransformPoint pose = PositionPreset::PoseOf(item->GetPositionPreset(), _type, item->gameObject().Name());
  item->Move(AnimationDuration, pose).Forget();
  return true;
}

bool ItemsStorage::TryHandOverTo(IItemsReciving& receiver) {
  // An empty store passes null on, so the receiver's refusal of null makes this false.
  if (!receiver.TryReceive(_heldItem.Get())) return false;
  _heldItem = nullptr;
  return true;
}

void ItemsStorage::DestroyItem() {
  Item* item = _heldItem.Get();
  // Cleared first, so whatever the destruction sets off already finds the store empty.
  _heldItem = nullptr;
  if (item) engine::Destroy(item->gameObject());
}

}  // namespace game
