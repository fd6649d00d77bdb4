#include "game/world/scene_actions.h"

#include "engine/physics/collider.h"
#include "game/base/utils/extension_utilities.h"
#include "game/player/body/player_body.h"

namespace game {

void PlayerTriggerListener::OnTriggerEnter(engine::Collider& other) {
  if (!_isAvailable) return;
  if (other.gameObject().GetComponent<PlayerBody>()) ExtensionUtilities::Invoke(_enter);
}

}  // namespace game
