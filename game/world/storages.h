#pragma once
// The scene's item storages besides the hands.
//   StoragePoint: a fixed place that holds one item (a section of the bike
//   basket, a slot): the item sits at `_itemsPoint`, kinematic, without
//   collisions and unavailable, until DropItem frees it. Its id is its unique
//   id, or `_id` when `_isUniqueId` is off. Content binds it as IItemStoring.
//   SceneStorageHandler: the scene's storages by id (the player's hands,
//   "PlayerInventory", among them), and the storage that last picked up each
//   item kind. Two storages with one id fail its construction.
// Stand-ins until the items are built: a storage point is not interactable.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/unique_id.h"
#include "game/base/contracts/item_contracts.h"
#include "game/world/item.h"

namespace game {

class StoragePoint : public engine::Component, public IItemStoring {
public:
  using Interfaces = engine::di::Interfaces<IItemStoring, IItemsReciving, IPickingUp>;

  Item* HeldItem() const override { return _heldItem.Get(); }
  std::string Id() const override;
  engine::Transform& ItemPoint() const override;
  // False for none, while full and while unavailable.
  bool TryReceive(Item* item) override;
  bool IsAvailable() const { return _isAvailable; }
  void SetAvailable(bool available) { _isAvailable = available; }
  void DropItem(float force) override;
  // Destroys the held item (nothing when empty).
  void DestroyItem();
  engine::Event<Item&>& OnPickup() override { return _onPickup; }

  template <class V>
  void Fields(V& v) {
    v("_itemsPoint", _itemsPoint);
    v("_isUniqueId", _isUniqueId);
    v("_uniqueid", _uniqueid);
    v("_id", _id);
    v("_isAvailable", _isAvailable);
  }

private:
  engine::Ref<engine::Transform> _itemsPoint;
  bool _isAvailable = true;
  bool _isUniqueId = true;
  engine::Ref<engine::UniqueId> _uniqueid;
  std::string _id;
  engine::Ref<Item> _heldItem;
  engine::Event<Item&> _onPickup;
};

class SceneStorageHandler : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<std::vector<IItemStoring*>>;
  // Throws std::invalid_argument for two storages with one id.
  explicit SceneStorageHandler(std::vector<IItemStoring*> storages);

  bool TryGetStorage(const std::string& storageId, IItemStoring*& storage) const;
  // The storage that last picked up an item of this kind, while it still holds one of it.
  bool TryGetStorageByItemId(const std::string& itemId, IItemStoring*& storage) const;
  void Store(Item& item, IItemStoring& storage);
  void Dispose() override;

private:
  engine::OrderedMap<std::string, IItemStoring*> _storages;
  engine::OrderedMap<std::string, IItemStoring*> _items;
  std::vector<std::pair<IItemStoring*, engine::EventToken>> _subscriptions;
};

}  // namespace game
