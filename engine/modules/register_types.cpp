#include "engine/modules/register_types.h"

#include "engine/navigation/navigation_types.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) { RegisterNavigationTypes(types); }

}  // namespace engine
