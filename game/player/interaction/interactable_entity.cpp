/*
 * Keeps an interactable's icon, visibility and layer in step with its availability.
 */
#include "game/player/interaction/interactable_entity.h"

#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"

namespace game {

void InteractableEntity::SetIsAvailable(bool available) {
  _isAvailable = available;
  SetActiveIcon(available);
  if (_isVisibleAvailableOnly) _isVisible = available;
  // Called last so that overrides read the new availability and visibility.
  OnAvailableChange();
}

void InteractableEntity::SetActiveIcon(bool active) {
  if (engine::Transform* icon = _icon.Get()) icon->gameObject().SetActive(active);
}

bool InteractableEntity::TrySetVisible(bool visible) {
  if (_isVisibleAvailableOnly && visible != _isAvailable) return false;
  _isVisible = visible;
  return true;
}

// Setting the flag to its own value looks redundant, but it brings the icon, visibility and layer
// into line with a flag that was loaded directly.
void InteractableEntity::Construct() { SetIsAvailable(_isAvailable); }

void InteractableEntity::SetInteractionLayer(bool available) {
  gameObject().SetLayer(engine::LayerMask::NameToLayer(available ? "InteractionView" : "Ignore Raycast"));
}

}  // namespace game
