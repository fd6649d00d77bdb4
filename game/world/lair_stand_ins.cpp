/*
 * Switches the cage between its two models, and reports when one chosen collider enters the
 * trigger.
 */
#include "game/world/lair_stand_ins.h"

#include "engine/scene/world.h"

namespace game {

void Cage::SetActive(bool active) {
  _isShown = active;
  if (engine::GameObject* normal = _normal.Get()) normal->SetActive(active);
  if (engine::GameObject* broken = _broken.Get()) broken->SetActive(!active);
}

void CageTrigger::OnTriggerEnter(engine::Collider& other) {
  if (_target.Get() == &other) OnCageEnter.Raise();
}

}  // namespace game
