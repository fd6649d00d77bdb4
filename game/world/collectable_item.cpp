#include "game/world/collectable_item.h"

#include "engine/scene/project_settings.h"

namespace game {

void CollectableItem::Interact(Player&) {
  // Only an available one is reached by the interactor; a second call changes nothing.
  if (IsCollected()) return;
  _state = CollectableState::Collected;
  OnCollect.Raise();
  SetIsAvailable(false);
}

void CollectableItem::Initialize() {
  SetActiveIcon(false);
  if (IsCollected()) OnCollectedInitialize();
}

void CollectableItem::OnAvailableChange() {
  SetActiveIcon(false);
  if (engine::GameObject* mesh = _mesh.Get()) mesh->SetActive(IsAvailable());
  gameObject().SetLayer(engine::LayerMask::NameToLayer(IsAvailable() ? "Interaction" : "Ignore Raycast"));
}

}  // namespace game
