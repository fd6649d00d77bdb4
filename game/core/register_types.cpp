#include "game/core/register_types.h"

#include "engine/scene/type_registry.h"
#include "game/core/utils/register_types.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) { RegisterUtilsTypes(types); }

}  // namespace game
