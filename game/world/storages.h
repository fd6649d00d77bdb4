#pragma once
// The scene's item storages besides the hands.
//   StoragePoint: a fixed place that holds one item (a section of the bike
//   basket, a slot of the items table, any other place). Using it while it is
//   empty and the hands hold an item puts the item in; using it while it holds
//   one and the hands are empty gives the item to the player; it always runs
//   its `_startInteraction` list first. A held item sits at `_itemsPoint` on
//   "InteractionView" in its pose for `_storageType`. A point offered an item
//   while full (or offered none) becomes unavailable ("Ignore Raycast"). While
//   it holds an item it reads as that item (its EntityData). Its id is its
//   unique id, or `_id` when `_isUniqueId` is off. Content binds it as
//   IItemStoring.
//   SceneStorageHandler: the scene's storages by id (the player's hands,
//   "PlayerInventory", among them), and the storage that last picked up each
//   item kind. A second storage with an id already taken is logged and left out.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "engine/scene/unique_id.h"
#include "game/base/contracts/item_contracts.h"
#include "game/base/contracts/scene_event.h"
#include "game/base/utils/subscriptions.h"
#include "game/player/interaction/environment_interaction.h"
#include "game/player/interaction/interactable_collecting.h"
#include "game/player/player_data.h"
#include "game/world/item.h"
#include "game/world/items_drop.h"
#include "game/world/items_storage.h"

namespace game {

class StoragePoint : public EnvironmentInteraction, public virtual IItemStoring, public IInteractableCollecting {
public:
  using Interfaces =
      engine::di::Interfaces<IItemStoring, IItemsReciving, IPickingUp, IInteractableCollecting, IInteractable>;

  // Makes the drop receiver (the item point, this object's transform as the
  // camera point) and the storage.
  void Construct(PlayerData& data);

  EntityData* Data() const override;
  Item* HeldItem() const override;
  std::string Id() const override;
  engine::Transform& ItemPoint() const override;
  // False for an item IsItemInvalid rejects; otherwise availability follows
  // whether the storage took it.
  bool TryReceive(Item* item) override;
  void DropItem(float force) override;
  // Destroys the held item (nothing when empty).
  void Destroyitem();
  engine::Event<Item&>& OnPickup() override { return _onPickup; }
  virtual bool IsItemInvalid(Item*) const { return false; }

  template <class V>
  void Fields(V& v) {
    EnvironmentInteraction::Fields(v);
    v("_storageType", _storageType);
    v("_itemsPoint", _itemsPoint);
    v("_isUniqueId", _isUniqueId);
    v("_uniqueid", _uniqueid);
    v("_id", _id);
    v("_animationDuration", _animationDuration);
    v("_startInteraction", _startInteraction);
  }

protected:
  void OnAvailableChange() override { SetInteractionLayer(IsAvailable()); }
  void OnInteract(Player& player) override;
  bool CanInteract() const override { return true; }
  ItemsStorage& Storage();

private:
  void Make(float wallDropDuration);

  engine::Event<Item&> _onPickup;
  StorageType _storageType = StorageType::Basket;
  engine::Ref<engine::Transform> _itemsPoint;
  bool _isUniqueId = true;
  engine::Ref<engine::UniqueId> _uniqueid;
  std::string _id;
  float _animationDuration = 0.3f;
  std::vector<engine::InterfaceRef<IEvent>> _startInteraction;
  std::optional<ItemsDrop> _itemsDrop;
  std::optional<ItemsStorage> _storage;
};

// Adds an action to a storage's OnPickup when made; Unsubscribe removes it.
class StoringPickUpSubscriptions : public ISubscription {
public:
  StoringPickUpSubscriptions(IItemStoring& storing, std::function<void(Item&)> action);
  void Unsubscribe() override;

private:
  IItemStoring* _storing;
  engine::EventToken _token;
};

class SceneStorageHandler : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<std::vector<IItemStoring*>>;
  explicit SceneStorageHandler(std::vector<IItemStoring*> storages);

  bool TryGetStorage(const std::string& storageId, IItemStoring*& storage) const;
  // The storage that last picked up an item of this kind, while it still holds one of it.
  bool TryGetStorageByItemId(const std::string& itemId, IItemStoring*& storage) const;
  void Store(Item& item, IItemStoring& storage);
  void Dispose() override;

private:
  engine::OrderedMap<std::string, IItemStoring*> _storages;
  engine::OrderedMap<std::string, IItemStoring*> _items;
  Subscriptions _subscriptions;
};

}  // namespace game
