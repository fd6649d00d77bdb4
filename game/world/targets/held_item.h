#pragma once
// The dispatch every puzzle target starts with: whether the item in the player's
// hands applies itself to the target, through the overload of the target's type.
// No item answers false.
#include "game/player/player.h"
#include "game/world/item.h"

namespace game {

template <class Target>
bool HeldItemApplies(Player& player, Target& target) {
  Item* held = player.HeldItem();
  if (!held) return false;
  if constexpr (requires { held->TryApplyTo(target, player); })
    return held->TryApplyTo(target, player);
  else
    return held->TryApplyTo(target);
}

}  // namespace game
