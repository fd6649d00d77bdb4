#pragma once
// CollectableItem: a collectable of the scene. A use collects it (Collected,
// unavailable and hidden, then OnCollect). MoveToState only stores a restored
// state; Initialize applies it.
// Stand-in until the collectables are built: no collection effects.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "game/base/contracts/state_switchers.h"
#include "game/player/interaction/interactable_entity.h"

namespace game {

class CollectableItem : public InteractableEntity, public IInteractableSwitcher<CollectableState> {
public:
  using Interfaces = engine::di::Interfaces<IInteractable, IInteractableSwitcher<CollectableState>,
                                            IStateSwitcher<CollectableState>>;

  CollectableState StateTitle() const override { return _state; }
  void MoveToState(CollectableState state) override { _state = state; }
  void Initialize() override {
    if (_state == CollectableState::Collected) Hide();
  }
  void Interact(Player&) override {
    if (_state == CollectableState::Collected) return;
    _state = CollectableState::Collected;
    Hide();
    OnCollect.Raise();
  }

  engine::Event<> OnCollect;

  template <class V>
  void Fields(V& v) {
    InteractableEntity::Fields(v);
  }

private:
  void Hide() {
    SetIsAvailable(false);
    TrySetVisible(false);
  }

  CollectableState _state = CollectableState::Available;
};

}  // namespace game
