/*
 * Tests two refusals before the base animation, chase first, so a chased player holding an item
 * gets only the chase actions.
 */
#include "game/world/interactions/level_changer.h"

#include "game/base/utils/extension_utilities.h"
#include "game/player/player.h"

namespace game {

void LevelChanger::OnInteract(Player& player) {
  if (_chase && _chase->IsChase()) {
    ExtensionUtilities::Invoke(_chaseInteraction);
    return;
  }
  if (player.HeldItem()) {
    ExtensionUtilities::Invoke(_invalidInteraction);
    return;
  }
  AnimatableInteraction::OnInteract(player);
}

}  // namespace game
