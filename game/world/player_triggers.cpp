/*
 * Uses up an armed player trigger when an object carrying a PlayerBody enters it, and starts the
 * cut scene when a cut-scene trigger is used.
 */
#include "game/world/player_triggers.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "game/player/body/player_body.h"

namespace game {

void DisposablePlayerTrigger::OnTriggerEnter(engine::Collider& other) {
  // An entry before arming is dropped, not remembered: a player already inside when the trigger is
  // armed has to leave and enter again.
  if (!_isActive || IsDisposed()) return;
  if (other.gameObject().GetComponent<PlayerBody>()) Dispose();
}

void CutSceneTrigger::OnDispose() {
  if (CutScenePlayer* player = _cutScenePlayer.Get())
    player->Play().Forget();
  else
    engine::Log::Error("{0}: CutSceneTrigger has no cut-scene player", gameObject().Path());
}

}  // namespace game
