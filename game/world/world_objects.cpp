#include "game/world/world_objects.h"

#include "game/base/utils/extension_utilities.h"

namespace game {

void OpenEggsBox::Interact(Player&) {
  if (!IsAvailable() || _isClosed) return;
  _isClosed = true;
  SetIsAvailable(false);
  ExtensionUtilities::Invoke(_onClose);
  OnClose.Raise();
}

void BikeBasket::Clear() {
  for (const engine::Ref<StoragePoint>& section : _sections) {
    if (!section) continue;
    section->Destroyitem();
    section->SetIsAvailable(false);
  }
}

void ItemsTable::OnEnable() {
  for (const engine::Ref<StoragePoint>& slot : _slots)
    if (slot) _tokens.push_back(slot->OnPickup().Subscribe([this](Item&) { CheckFull(); }));
}

void ItemsTable::OnDisable() {
  std::size_t i = 0;
  for (const engine::Ref<StoragePoint>& slot : _slots)
    if (slot && i < _tokens.size()) slot->OnPickup().Unsubscribe(_tokens[i++]);
  _tokens.clear();
}

void ItemsTable::CheckFull() {
  if (_isFull) return;
  for (const engine::Ref<StoragePoint>& slot : _slots)
    if (!slot || !slot->HeldItem()) return;
  _isFull = true;
  for (const engine::Ref<StoragePoint>& slot : _slots) slot->SetIsAvailable(false);
  OnTableFull.Raise();
}

}  // namespace game
