#pragma once
// ItemsStorage: the one-item store every holder keeps. A received item is held
// (kinematic, unavailable), parented to the item point on the receive layer and
// tweened into its pose for the storage's type.
#include <string>

#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/base/contracts/item_contracts.h"
#include "game/world/item.h"

namespace game {

class ItemsStorage : public IItemsTransmitting {
public:
  ItemsStorage(engine::Transform& itemPoint, StorageType type, float animationDuration, std::string receiveLayer);

  float AnimationDuration;

  engine::Transform& ItemPoint() const override { return *_itemPoint; }
  Item* HeldItem() const { return _heldItem.Get(); }
  // False for none and while an item is held.
  bool TryReceive(Item* item) override;
  // Forgets the item only when the receiver takes it.
  bool TryHandOverTo(IItemsReciving& receiver) override;
  // Forgets the held item without touching it.
  void ReleaseItem() { _heldItem = nullptr; }
  // Destroys the held item's object and forgets it (nothing when empty).
  void DestroyItem();

private:
  StorageType _type;
  std::string _receiveLayer;
  engine::Ref<engine::Transform> _itemPoint;
  engine::Ref<Item> _heldItem;
};

}  // namespace game
