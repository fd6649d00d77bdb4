/*
 * Moves single items between the player's hands and fixed places in the scene, and remembers which
 * storage last took each kind. A point leaves the holding to an ItemsStorage and the dropping to
 * an ItemsDrop, which Make creates together. A successful TryReceive raises the pickup event, and
 * through it the handler's subscriptions update the index by kind.
 */
#include "game/world/storages.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"
#include "game/base/utils/extension_utilities.h"
#include "game/player/player.h"

namespace game {

void StoragePoint::Construct(PlayerData& data) { Make(data.WallDropDuration()); }

void StoragePoint::Make(float wallDropDuration) {
  engine::Transform& point = ItemPoint();
  // emplace replaces what is already there, so Construct belongs before the first use of
  // Storage(); a later call would discard the storage in use.
  _itemsDrop.emplace(point, transform(), wallDropDuration);
  _storage.emplace(point, _storageType, _animationDuration, "InteractionView");
}

ItemsStorage& StoragePoint::Storage() {
  // A point made without injection (in code) has no wall pull-back duration.
  if (!_storage) Make(0);
  return *_storage;
}

EntityData* StoragePoint::Data() const {
  if (Item* held = HeldItem()) return held->Data();
  return EnvironmentInteraction::Data();
}

// Reads _storage directly, so asking a point that has not been built yet does not build it.
Item* StoragePoint::HeldItem() const { return _storage ? _storage->HeldItem() : nullptr; }

std::string StoragePoint::Id() const {
  if (!_isUniqueId) return _id;
  return _uniqueid ? _uniqueid->Id() : std::string();
}

engine::Transform& StoragePoint::ItemPoint() const { return _itemsPoint ? *_itemsPoint : transform(); }

bool StoragePoint::TryReceive(Item* item) {
  if (IsItemInvalid(item)) return false;
  const bool received = Storage().TryReceive(item);
  SetIsAvailable(received);
  if (!received) return false;
  // The layer and the event wait until the storage has accepted the item; a refused one keeps its
  // layer and raises nothing.
  item->gameObject().SetLayer(engine::LayerMask::NameToLayer("InteractionView"));
  _onPickup.Raise(*item);
  return true;
}

void StoragePoint::OnInteract(Player& player) {
  ExtensionUtilities::Invoke(_startInteraction);
  // The else limits one use to one transfer. Without it, a point that has just been filled from
  // the hands would meet the second condition and give the item straight back. With both full or
  // both empty, nothing moves.
  if (!HeldItem() && player.HeldItem()) player.TryHandOverTo(*this);
  else if (HeldItem() && !player.HeldItem()) Storage().TryHandOverTo(player);
}

void StoragePoint::DropItem(float force) {
  if (!HeldItem()) return;
  ItemsStorage& storage = Storage();
  // The force is set first because the hand-over passes only the receiver. A held item implies
  // that Make has run, so _itemsDrop exists here.
  _itemsDrop->DropForce = force;
  storage.TryHandOverTo(*_itemsDrop);
}

void StoragePoint::Destroyitem() {
  if (_storage) _storage->DestroyItem();
}

StoringPickUpSubscriptions::StoringPickUpSubscriptions(IItemStoring& storing, std::function<void(Item&)> action)
    : _storing(&storing), _token(storing.OnPickup().Subscribe(std::move(action))) {}

void StoringPickUpSubscriptions::Unsubscribe() {
  if (!_storing) return;
  _storing->OnPickup().Unsubscribe(_token);
  _storing = nullptr;
}

SceneStorageHandler::SceneStorageHandler(std::vector<IItemStoring*> storages) {
  for (IItemStoring* storage : storages) {
    const std::string id = storage->Id();
    if (_storages.TryGet(id)) {
      engine::Log::Error("Two item storages of the scene have the id \"{0}\": the first is kept", id);
      continue;
    }
    _storages.Set(id, storage);
    // The action stays in the storage's event and captures this handler, so Dispose must run
    // before the handler goes away if the storages live on.
    _subscriptions.Add(std::make_shared<StoringPickUpSubscriptions>(
        *storage, [this, storage](Item& item) { Store(item, *storage); }));
  }
}

bool SceneStorageHandler::TryGetStorage(const std::string& storageId, IItemStoring*& storage) const {
  IItemStoring* const* found = _storages.TryGet(storageId);
  storage = found ? *found : nullptr;
  return storage != nullptr;
}

bool SceneStorageHandler::TryGetStorageByItemId(const std::string& itemId, IItemStoring*& storage) const {
  storage = nullptr;
  IItemStoring* const* found = _items.TryGet(itemId);
  if (!found) return false;
  Item* held = (*found)->HeldItem();
  // Entries are not removed when an item leaves, so the recorded storage may by now be empty or
  // hold another kind.
  if (!held || held->KindId() != itemId) return false;
  storage = *found;
  return true;
}

// One storage is kept per kind: if two points each take an item of the same kind, only the later
// one can be found by it.
void SceneStorageHandler::Store(Item& item, IItemStoring& storage) { _items.Set(item.KindId(), &storage); }

void SceneStorageHandler::Dispose() { _subscriptions.UnsubscribeAll(); }

}  // namespace game
