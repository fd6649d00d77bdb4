/*
 * Disposes the armed trigger when a collider whose own object carries PlayerBody enters; unarmed
 * or disposed, it ignores entries.
 */
#include "game/world/world_stand_ins.h"

#include "engine/physics/collider.h"
#include "game/player/body/player_body.h"

namespace game {

void DisposablePlayerTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!_isActive || IsDisposed()) return;
  if (other.gameObject().GetComponent<PlayerBody>()) Dispose();
}

}  // namespace game
