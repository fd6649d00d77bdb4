#include "game/world/world_objects.h"

#include "game/base/utils/extension_utilities.h"
#include "game/world/item_kinds.h"

namespace game {

void OpenEggsBox::Interact(Player&) {
  if (!IsAvailable() || _isClosed) return;
  _isClosed = true;
  SetIsAvailable(false);
  ExtensionUtilities::Invoke(_onClose);
  OnClose.Raise();
}

void OpenEggsBox::PickUp(EggsStack& stack) { _pickedUpEggs.push_back(stack.Number()); }

}  // namespace game
