/*
 * Keeps a list of the interactables inside a trigger and raises an event on entry and exit. The
 * trigger callbacks look up the interactable on the collider's own object and ignore colliders
 * without one. The list holds Refs, which can become empty, so readers skip empty entries and
 * Enter and Exit purge them.
 */
#include "game/player/interaction/interactable_sensor.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace game {

// Counts live entries only, since empty ones stay listed until the next Enter or Exit.
int InteractableSensor::Count() const {
  return static_cast<int>(std::count_if(_interactables.begin(), _interactables.end(),
                                        [](const engine::Ref<IInteractable>& i) { return static_cast<bool>(i); }));
}

bool InteractableSensor::Contains(const IInteractable* interactable) const {
  // A null argument would otherwise match an empty entry.
  if (!interactable) return false;
  return std::any_of(_interactables.begin(), _interactables.end(),
                     [interactable](const engine::Ref<IInteractable>& i) { return i.Get() == interactable; });
}

void InteractableSensor::Enter(IInteractable& interactable) {
  std::erase_if(_interactables, [](const engine::Ref<IInteractable>& i) { return !i; });
  // An interactable already listed is neither added again nor announced again.
  if (Contains(&interactable)) return;
  _interactables.emplace_back(&interactable);
  OnInteractableEnter.Raise();
}

void InteractableSensor::Exit(IInteractable& interactable) {
  std::erase_if(_interactables,
                [&interactable](const engine::Ref<IInteractable>& i) { return !i || i.Get() == &interactable; });
  OnInteractableExit.Raise();
}

void InteractableSensor::OnTriggerEnter(engine::Collider& other) {
  if (auto* interactable = other.gameObject().GetComponent<IInteractable>()) Enter(*interactable);
}

void InteractableSensor::OnTriggerExit(engine::Collider& other) {
  if (auto* interactable = other.gameObject().GetComponent<IInteractable>()) Exit(*interactable);
}

}  // namespace game
