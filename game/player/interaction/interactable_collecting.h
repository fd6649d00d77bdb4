#pragma once
// The mark of interactables that collect items (storage points, the items
// table); the collecting hint entity holds one.
#include "game/base/contracts/item_contracts.h"
#include "game/player/interaction/interactable.h"

namespace game {

class IInteractableCollecting : public virtual IPickingUp, public virtual IInteractable {};

}  // namespace game
