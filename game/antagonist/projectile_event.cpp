/*
 * Plugs the content's action list into the base trigger's ProjectileEnter hook.
 */
#include "game/antagonist/projectile_event.h"

#include "game/base/utils/extension_utilities.h"

namespace game {

void ProjectileEvent::ProjectileEnter() { ExtensionUtilities::Invoke(_onEnter); }

}  // namespace game
