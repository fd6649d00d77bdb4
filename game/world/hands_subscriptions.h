#pragma once
// What the item collectors (the items table, the bike basket) follow: the
// player's hands taking an item and letting one go.
#include <functional>
#include <memory>

#include "game/base/utils/subscriptions.h"
#include "game/player/player.h"
#include "game/world/item.h"

namespace game {

// `onPickup` on the player's OnPickup and `onDrop` on its OnDropItem, held in `subscriptions`.
inline void FollowHands(Player& player, Subscriptions& subscriptions, std::function<void(Item&)> onPickup,
                        std::function<void(Item&)> onDrop) {
  using ItemEvent = EventSubscription<engine::Event<Item&>, Item&>;
  subscriptions.Add(std::make_shared<ItemEvent>(player.OnPickup(), std::move(onPickup)));
  subscriptions.Add(std::make_shared<ItemEvent>(player.OnDropItem, std::move(onDrop)));
}

}  // namespace game
