/*
 * Adds stacks to a running egg total, mirrors that total onto the egg objects and swaps a full box
 * for a spawned closed one. PickUp never closes the box; OnInteract does, testing the total once
 * the held item has been applied.
 */
#include "game/world/targets/open_eggs_box.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/project_settings.h"
#include "game/base/utils/extension_utilities.h"
#include "game/world/item_kinds.h"
#include "game/world/targets/held_item.h"

namespace game {

void OpenEggsBox::PickUp(EggsStack& stack) {
  _heldEggs += stack.Number();
  // With 6 places and 4 eggs held, a stack of 3 makes 7: the minimum stops the loop at 6, inside
  // _eggs, and 7 > 6 skips _addEggs below.
  const int shown = std::min(_heldEggs, Places());
  for (int i = 0; i < shown; ++i)
    if (engine::GameObject* egg = _eggs[static_cast<std::size_t>(i)].Get()) egg->SetActive(true);
  if (_heldEggs <= Places()) ExtensionUtilities::Invoke(_addEggs);
}

void OpenEggsBox::OnInteract(Player& player) {
  if (!HeldItemApplies(player, *this)) {
    ExtensionUtilities::Invoke(_invalidItem);
    return;
  }
  if (_heldEggs < Places()) return;
  ExtensionUtilities::Invoke(_startClosing);
  Close().Forget();
}

engine::Task<> OpenEggsBox::Close() {
  // Done before the first suspension, so the box cannot be targeted while its animation plays.
  gameObject().SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
  if (BaseAnimation* animation = _closeAnimation.Get()) co_await animation->Play();
  OnClose.Raise();
  ExtensionUtilities::Invoke(_closeBox);
  if (engine::Transform* point = _closedSpawnPoint.Get(); point && _spawner)
    _spawner->Spawn(_boxTemplate, point->Position(), point->Rotation());
  else
    engine::Log::Error("{0}: OpenEggsBox has no spawner or _closedSpawnPoint; no closed box is made", gameObject().Path());
  // Comes last because it leads to OnAvailableChange, which deactivates the whole object.
  SetIsAvailable(false);
}

void OpenEggsBox::OnAvailableChange() {
  gameObject().SetLayer(engine::LayerMask::NameToLayer(IsAvailable() ? "Interaction" : "Ignore Raycast"));
  gameObject().SetActive(IsAvailable());
}

}  // namespace game
