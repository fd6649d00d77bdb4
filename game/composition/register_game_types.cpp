#include "game/composition/register_game_types.h"

#include "engine/scene/type_registry.h"
#include "game/base/register_base_types.h"
#include "game/collision/register_collision_types.h"
#include "game/core/register_core_types.h"
#include "game/player/register_player_types.h"
#include "game/presentation/register_presentation_types.h"
#include "game/ui/register_ui_types.h"
#include "game/world/register_world_types.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) {
  RegisterUtilsTypes(types);
  RegisterPresentationTypes(types);
  RegisterCoreTypes(types);
  RegisterUiTypes(types);
  RegisterWorldTypes(types);
  RegisterCollisionTypes(types);
  RegisterPlayerTypes(types);
}

}  // namespace game
