#include "game/collision/register_collision_types.h"

#include "engine/scene/content_reader.h"
#include "engine/scene/type_registry.h"
#include "game/collision/thudra_manager.h"

namespace game {

void RegisterCollisionTypes(engine::TypeRegistry& types) {
  types.Asset<ThudraTagLibraryBase>();
  types.Asset<ThudraTagLibrary, ThudraTagLibraryBase>();
  types.Asset<ThudraMaterialBase>();
  types.Asset<ThudraMaterial, ThudraMaterialBase>();
  types.Component<ThudraManager>();
}

}  // namespace game
