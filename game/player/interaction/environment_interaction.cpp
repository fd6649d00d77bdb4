/*
 * Runs a use as test, action and event in that order, so OnInteracted listeners see the action's
 * effects.
 */
#include "game/player/interaction/environment_interaction.h"

#include "game/base/utils/extension_utilities.h"

namespace game {

void EnvironmentInteraction::Interact(Player& actor) {
  if (!CanInteract()) return;
  OnInteract(actor);
  OnInteracted.Raise();
}

void FakeInteraction::OnInteract(Player&) { ExtensionUtilities::Invoke(_startInteraction); }

}  // namespace game
