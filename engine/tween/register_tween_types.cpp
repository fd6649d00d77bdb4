/*
 * Does nothing: tweens bring no content types to the registry.
 */
#include "engine/tween/register_tween_types.h"

#include "engine/scene/type_registry.h"

namespace engine {

void RegisterTweenTypes(TypeRegistry& types) { (void)types; }

}  // namespace engine
