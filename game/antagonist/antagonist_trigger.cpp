/*
 * Turns collider enter and exit callbacks into antagonist events, setting the flag before raising,
 * so a handler that reads StayInTrigger() during the event already sees the new value.
 */
#include "game/antagonist/antagonist_trigger.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace game {

void AntagonistTrigger::OnTriggerEnter(engine::Collider& other) {
  if (AntagonistBody* body = other.gameObject().GetComponent<AntagonistBody>()) {
    _stayInTrigger = true;
    OnAntagonistEnter.Raise(*this, *body);
  }
}

void AntagonistTrigger::OnTriggerExit(engine::Collider& other) {
  if (AntagonistBody* body = other.gameObject().GetComponent<AntagonistBody>()) {
    _stayInTrigger = false;
    OnAntagonistExit.Raise(*this, *body);
  }
}

}  // namespace game
