/*
 * Moves the player's held item into the basket and decides whether the basket or its sections can
 * be targeted. Hand events and OnEnable feed ShowFor. An interaction goes through OnInteract to
 * TryStore, whose result picks the scene events to run.
 */
#include "game/world/bike_basket.h"

#include "game/base/utils/extension_utilities.h"
#include "game/player/player.h"
#include "game/world/hands_subscriptions.h"

namespace game {

void BikeBasket::OnEnable() {
  if (!_player) return;
  FollowHands(*_player, _subscriptions, [this](Item& item) { Activate(item); },
              [this](Item& item) { Deactivate(item); });
  // Sets the state from what the hands hold now, without waiting for a change.
  ShowFor(_player->HeldItem() != nullptr);
}

void BikeBasket::OnDisable() { _subscriptions.UnsubscribeAll(); }

void BikeBasket::Activate(Item&) { ShowFor(true); }

void BikeBasket::Deactivate(Item&) { ShowFor(false); }

void BikeBasket::ShowFor(bool handsFull) {
  SetIsAvailable(handsFull);
  for (const engine::Ref<BasketSection>& section : _segments)
    if (section) section->SetIsAvailable(!handsFull && section->HeldItem() != nullptr);
}

void BikeBasket::OnInteract(Player& player) {
  Item* held = player.HeldItem();
  if (!held || !held->Permissions().CanStore) {
    ExtensionUtilities::Invoke(_invalidInteraction);
    return;
  }
  ExtensionUtilities::Invoke(TryStore(player) ? _startInteraction : _fullBasket);
}

bool BikeBasket::TryStore(Player& player) {
  for (const engine::Ref<BasketSection>& section : _segments) {
    if (!section || section->HeldItem()) continue;
    section->Interact(player);
    // The section may refuse the item, so success is judged by whether it now holds one; a refusal
    // ends the search without trying the next section.
    if (!section->HeldItem()) return false;
    OnReceiveItem.Raise();
    return true;
  }
  return false;
}

void BikeBasket::Clear() {
  for (const engine::Ref<BasketSection>& section : _segments) {
    if (!section) continue;
    section->Destroyitem();
    section->SetIsAvailable(false);
  }
}

}  // namespace game
