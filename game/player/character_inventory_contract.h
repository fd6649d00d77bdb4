#pragma once
// The player's hands as the player's services drive them. The hands and the
// items are the world's (it implements this); the player forwards its item
// operations here and lets the input routing use the held item.
#include "engine/core/event.h"
#include "game/base/contracts/item_contracts.h"

namespace game {

class Player;

class ICharacterInventory : public virtual IItemsTransmitting, public virtual IItemStoring {
public:
  using IItemStoring::DropItem;
  // With the player data's drop force.
  virtual void DropItem() = 0;
  // OnDrop with the held item, then destroys it.
  virtual void DestroyItem() = 0;
  // Activates / deactivates the held item's object (nothing with empty hands).
  virtual void ShowItem() = 0;
  virtual void HideItem() = 0;
  // The held item's own action (Item.Apply), nothing with empty hands.
  virtual void ApplyHeldItem(Player& actor) = 0;
  virtual engine::Event<Item&>& OnDrop() = 0;
};

}  // namespace game
