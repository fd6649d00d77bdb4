#pragma once
// EnvironmentInteraction: an interactable scene object that acts when its
// CanInteract allows (by default: while available) and then raises OnInteracted.
// FakeInteraction runs its designer actions when used and lies on the targeting
// layers by its availability.
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/content_refs.h"
#include "game/base/contracts/scene_event.h"
#include "game/player/interaction/interactable_entity.h"

namespace game {

class EnvironmentInteraction : public InteractableEntity {
public:
  engine::Event<> OnInteracted;

  // When CanInteract(): OnInteract(actor), then OnInteracted; otherwise nothing.
  void Interact(Player& actor) override;

protected:
  virtual void OnInteract(Player&) {}
  virtual void OnInvalidInteract(Player&) {}
  virtual bool CanInteract() const { return IsAvailable(); }
};

class FakeInteraction : public EnvironmentInteraction {
public:
  template <class V>
  void Fields(V& v) {
    EnvironmentInteraction::Fields(v);
    v("_startInteraction", _startInteraction);
  }

protected:
  void OnAvailableChange() override { SetInteractionLayer(IsAvailable()); }
  void OnInteract(Player&) override;

private:
  std::vector<engine::InterfaceRef<IEvent>> _startInteraction;
};

}  // namespace game
