#include "game/core/register_types.h"

#include "engine/scene/type_registry.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) { (void)types; }

}  // namespace game
