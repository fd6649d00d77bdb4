#pragma once
// InteractableSensor: the player's reach volume (a trigger). It keeps the
// interactables whose colliders' own objects are inside, without duplicates.
// An object deactivated inside sends no exit and stays counted; one that is gone
// counts as absent.
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/player/interaction/interactable.h"

namespace game {

class InteractableSensor : public engine::Component {
public:
  engine::Event<> OnInteractableEnter;
  engine::Event<> OnInteractableExit;

  int Count() const;
  bool Contains(const IInteractable* interactable) const;
  // What the trigger callbacks do for the interactable of a collider's own object:
  // Enter adds it (once) and raises OnInteractableEnter; Exit removes it and raises
  // OnInteractableExit.
  void Enter(IInteractable& interactable);
  void Exit(IInteractable& interactable);

  template <class V>
  void Fields(V&) {}

protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  std::vector<engine::Ref<IInteractable>> _interactables;
};

}  // namespace game
