/*
 * Fills one type registry for the whole game by calling each layer's registration function in
 * turn. The sequence matters, so a new layer's call belongs after those whose types it builds on.
 */
#include "game/core/register_types.h"

#include "engine/scene/type_registry.h"
#include "game/antagonist/register_antagonist_types.h"
#include "game/collision/register_collision_types.h"
#include "game/core/core_types.h"
#include "game/core/utils/register_types.h"
#include "game/player/register_player_types.h"
#include "game/presentation/register_presentation_types.h"
#include "game/ui/ui_types.h"
#include "game/world/world_types.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) {
  RegisterUtilsTypes(types);
  RegisterPresentationTypes(types);
  // Expects the base layer's types to be registered already.
  RegisterCoreTypes(types);
  RegisterUiTypes(types);
  // The player's interactable bases come before the world's items.
  RegisterPlayerTypes(types);
  RegisterWorldTypes(types);
  RegisterCollisionTypes(types);
  RegisterAntagonistTypes(types);
}

}  // namespace game
