/*
 * Hands out item copies from a queue ordered by when each was last given. OnInteract gets a copy
 * through GetItem, which spawns or recycles, and then lets the item offer itself to the player.
 * Recycling depends on IsHeld, so it relies on items keeping their availability and active state
 * correct.
 */
#include "game/world/item_giver.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/base/utils/extension_utilities.h"

namespace game {
namespace {

// In a holder: active and not available (a free copy is available, a returned one inactive).
bool IsHeld(const Item& item) { return item.gameObject().ActiveInHierarchy() && !item.IsAvailable(); }

}  // namespace

void ItemGiver::OnInteract(Player& player) {
  ExtensionUtilities::Invoke(_startInteraction);
  Item* item = GetItem();
  if (!item) return;
  item->Interact(player);
  OnGiveItem.Raise(*item);
}

Item* ItemGiver::Spawn() {
  if (!_spawner) {
    engine::Log::Error("Item giver {0} has no spawner", gameObject().Name());
    return nullptr;
  }
  engine::Transform& point = SpawnPoint();
  return _spawner->Spawn(_givableItem, point.Position(), point.Rotation());
}

Item* ItemGiver::GetItem() {
  // Destroyed copies go first, or they would count towards the limit and block new spawns.
  std::erase_if(_items, [](const engine::Ref<Item>& item) { return !item; });
  // With a limit of 2, the first two uses spawn and the third recycles the oldest copy not held.
  // If both are held, a third is spawned and the queue grows to 3. A limit of 0 or less counts as
  // 1.
  const std::size_t count = static_cast<std::size_t>(std::max(_existingItemsCount, 1));
  Item* item = _items.size() < count ? Spawn() : GetFromPool();
  if (!item) item = Spawn();
  if (!item) return nullptr;
  item->ToDefaultState();
  _items.emplace_back(item);
  return item;
}

Item* ItemGiver::GetFromPool() {
  auto it = std::find_if(_items.begin(), _items.end(),
                         [](const engine::Ref<Item>& item) { return item && !IsHeld(*item); });
  if (it == _items.end()) return nullptr;
  Item* item = it->Get();
  // Taken off here because GetItem appends the copy again; left in, it would be queued twice.
  _items.erase(it);
  if (item->IsAvailable()) engine::Log::Info("item.IsAvailable");
  engine::Transform& point = SpawnPoint();
  item->transform().SetPositionAndRotation(point.Position(), point.Rotation());
  return item;
}

// The copies stay queued, and being inactive they no longer count as held, so GetFromPool can hand
// them out again.
void ItemGiver::ReturnAll() {
  for (const engine::Ref<Item>& item : _items)
    if (item) item->gameObject().SetActive(false);
}

void ItemGiver::DestroyAll() {
  for (const engine::Ref<Item>& item : _items)
    if (item) engine::Destroy(item->gameObject());
  _items.clear();
}

}  // namespace game
