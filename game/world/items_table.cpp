/*
 * Collects one item per slot and announces when the slots are full. A use goes through the held
 * item: OnInteract asks it to apply itself, a table kind calls back into PutItem, and the slot
 * then takes the item out of the player's hands. OnEnable ties the table's availability to the
 * hands until OnDisable drops the subscriptions.
 */
#include "game/world/items_table.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/scene/content_database.h"
#include "game/base/utils/extension_utilities.h"
#include "game/player/player.h"
#include "game/publisher/analytics_manager.h"
#include "game/world/hands_subscriptions.h"

namespace game {
namespace {

// The registered class name of an item (its kind id when the class is not registered).
std::string ClassName(const Item& item) {
  // typeid on a reference gives the dynamic type, so a Hammer is looked up as Hammer, not as Item.
  const engine::TypeInfo* type = engine::ContentDatabase::Get().Types().FindDynamic(typeid(item));
  return type ? type->name : item.KindId();
}

}  // namespace

void ItemsTable::OnEnable() {
  if (_player) {
    FollowHands(*_player, _subscriptions, [this](Item& item) { Activate(item); },
                [this](Item& item) { Deactivate(item); });
  }
  for (auto& [kind, slot] : _storages) {
    StoragePoint* point = slot.Get();
    if (!point) continue;
    point->SetIsAvailable(false);
    _subscriptions.Add(std::make_shared<StoringPickUpSubscriptions>(
        *point, [point](Item&) { point->SetIsAvailable(false); }));
  }
  // Targetable exactly while the hands hold something.
  SetIsAvailable(_player && _player->HeldItem());
}

void ItemsTable::OnDisable() { _subscriptions.UnsubscribeAll(); }

void ItemsTable::Activate(Item&) { SetIsAvailable(true); }

void ItemsTable::Deactivate(Item&) { SetIsAvailable(false); }

void ItemsTable::OnInteract(Player& player) {
  Item* held = player.HeldItem();
  if (held && held->TryApplyTo(*this)) {
    // Read after TryApplyTo, because that call may have filled the last slot.
    if (!_isFull) ExtensionUtilities::Invoke(_startInteraction);
    return;
  }
  ExtensionUtilities::Invoke(_invalidInteraction);
}

StoragePoint* ItemsTable::SlotOf(const Item& item) const {
  // Entries whose kind is gone are skipped, so an item without data cannot match one of them by
  // null.
  for (const auto& [kind, slot] : _storages)
    if (kind.Get() && kind.Get() == item.Data()) return slot.Get();
  return nullptr;
}

bool ItemsTable::PutItem(Item& item) {
  StoragePoint* slot = SlotOf(item);
  if (!slot || slot->HeldItem() || !_player || _player->HeldItem() != &item) return false;
  slot->Interact(*_player);
  // The slot itself shows whether the item went in; nothing is raised or logged before that is
  // certain.
  if (slot->HeldItem() != &item) return false;
  slot->SetIsAvailable(false);
  // For the last item this raises OnTableFull before OnPickup.
  CheckItemsCount();
  _onPickup.Raise(item);
  AnalyticsManager::Instance().LogParameter("item_on_table", ClassName(item));
  return true;
}

void ItemsTable::CheckItemsCount() {
  std::size_t filled = 0;
  for (const auto& [kind, slot] : _storages)
    if (slot && slot->HeldItem()) ++filled;
  // A missing slot still counts in the size: of five entries with one slot missing, at most 4 are
  // filled and the table never becomes full.
  if (filled >= _storages.size()) TableFull();
}

void ItemsTable::TableFull() {
  _isFull = true;
  SetIsAvailable(false);
  OnTableFull.Raise();
}

std::vector<std::pair<EntityData*, bool>> ItemsTable::GetItemsState() const {
  std::vector<std::pair<EntityData*, bool>> state;
  for (const auto& [kind, slot] : _storages) state.emplace_back(kind.Get(), slot && slot->HeldItem());
  return state;
}

}  // namespace game
