/*
 * Narrows trigger callbacks down to one configured game object, tracking whether it is inside and
 * raising the matching event.
 */
#include "game/player/triggers/object_triggers.h"

#include "engine/physics/collider.h"

namespace game {

bool SceneObjectTrigger::IsTriggering(const engine::Collider& other) const {
  return _triggeringObject && &other.gameObject() == _triggeringObject.Get();
}

void SceneObjectTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!IsTriggering(other)) return;
  // Set before the event is raised, so handlers that read IsObjectInTrigger see the new state.
  _isObjectInTrigger = true;
  OnObjectEnter.Raise();
}

void SceneObjectTrigger::OnTriggerExit(engine::Collider& other) {
  if (!IsTriggering(other)) return;
  _isObjectInTrigger = false;
  OnObjectExit.Raise();
}

}  // namespace game
