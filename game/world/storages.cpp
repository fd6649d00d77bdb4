#include "game/world/storages.h"

#include <stdexcept>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace game {

std::string StoragePoint::Id() const {
  if (!_isUniqueId) return _id;
  return _uniqueid ? _uniqueid->Id() : std::string();
}

engine::Transform& StoragePoint::ItemPoint() const { return _itemsPoint ? *_itemsPoint : transform(); }

bool StoragePoint::TryReceive(Item* item) {
  if (!item || _heldItem || !_isAvailable) return false;
  _heldItem = item;
  item->SetIsAvailable(false);
  if (engine::Rigidbody* body = item->Body()) {
    body->SetVelocity(engine::math::kZero);
    body->SetIsKinematic(true);
    body->SetDetectCollisions(false);
  }
  engine::Transform& t = item->transform();
  t.SetParent(&ItemPoint());
  t.SetLocalPosition(engine::math::kZero);
  t.SetLocalRotation(engine::math::Identity());
  _onPickup.Raise(*item);
  return true;
}

void StoragePoint::DropItem(float force) {
  Item* item = _heldItem.Get();
  _heldItem = nullptr;
  if (!item) return;
  item->transform().SetParent(nullptr);
  item->SetIsAvailable(true);
  if (engine::Rigidbody* body = item->Body()) {
    body->SetIsKinematic(false);
    body->SetDetectCollisions(true);
    body->AddForce(ItemPoint().Forward() * force, engine::ForceMode::Impulse);
  }
}

void StoragePoint::DestroyItem() {
  Item* item = _heldItem.Get();
  _heldItem = nullptr;
  if (item) engine::Destroy(item->gameObject());
}

SceneStorageHandler::SceneStorageHandler(std::vector<IItemStoring*> storages) {
  for (IItemStoring* storage : storages) {
    const std::string id = storage->Id();
    if (_storages.TryGet(id)) throw std::invalid_argument("Two item storages of the scene have the id \"" + id + "\"");
    _storages.Set(id, storage);
    _subscriptions.emplace_back(storage, storage->OnPickup().Subscribe([this, storage](Item& item) { Store(item, *storage); }));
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
  if (!held || held->KindId() != itemId) return false;
  storage = *found;
  return true;
}

void SceneStorageHandler::Store(Item& item, IItemStoring& storage) { _items.Set(item.KindId(), &storage); }

void SceneStorageHandler::Dispose() {
  for (auto& [storage, token] : _subscriptions) storage->OnPickup().Unsubscribe(token);
  _subscriptions.clear();
}

}  // namespace game
