/*
 * Registers PlayerBindings, the one component type handled here, with the type registry.
 */
#include "game/player/player_types.h"

#include "engine/scene/type_registry.h"
#include "game/player/player_bindings.h"

namespace game {

void RegisterPlayerTypes(engine::TypeRegistry& types) { types.Component<PlayerBindings>(); }

}  // namespace game
