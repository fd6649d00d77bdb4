#pragma once
// CollectableItem: a collectable of the scene, collected once. A use collects
// it: Collected, OnCollect, then unavailable. A collectable never shows its
// icon; its mesh is shown and it sits on "Interaction" exactly while it is
// available ("Ignore Raycast" otherwise), so a collected one is gone from view
// and from targeting. MoveToState only stores a restored state; Initialize
// applies it.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/state_switchers.h"
#include "game/player/interaction/interactable_entity.h"

namespace game {

class CollectableItem : public InteractableEntity, public IInteractableSwitcher<CollectableState> {
public:
  using Interfaces = engine::di::Interfaces<IInteractable, IInteractableSwitcher<CollectableState>,
                                            IStateSwitcher<CollectableState>>;

  engine::Event<> OnCollect;

  void Interact(Player& actor) override;
  CollectableState StateTitle() const override { return _state; }
  // Hides the icon; a Collected one becomes unavailable, any other keeps the
  // availability it has.
  void Initialize() override;
  void MoveToState(CollectableState state) override { _state = state; }
  void OnCollectedInitialize() { SetIsAvailable(false); }
  bool IsCollected() const { return _state == CollectableState::Collected; }

  template <class V>
  void Fields(V& v) {
    InteractableEntity::Fields(v);
    v("_mesh", _mesh);
  }

protected:
  void OnAvailableChange() override;

private:
  engine::Ref<engine::GameObject> _mesh;
  CollectableState _state = CollectableState::Available;
};

}  // namespace game
