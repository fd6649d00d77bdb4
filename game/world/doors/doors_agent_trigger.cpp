/*
 * Turns trigger contacts into agent events, looking the agent up anew on each contact, so no list
 * of those inside is kept.
 */
#include "game/world/doors/doors_agent_trigger.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace game {

void DoorsAgentTrigger::OnTriggerEnter(engine::Collider& other) {
  if (IDoorsOpening* agent = other.gameObject().GetComponent<IDoorsOpening>()) OnCharacterEnter.Raise(*agent);
}

void DoorsAgentTrigger::OnTriggerExit(engine::Collider& other) {
  if (IDoorsOpening* agent = other.gameObject().GetComponent<IDoorsOpening>()) OnCharacterExit.Raise(*agent);
}

}  // namespace game
