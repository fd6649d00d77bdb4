#include "game/world/register_world_types.h"

#include "engine/scene/type_registry.h"
#include "game/world/cut_scene_player.h"
#include "game/world/items_filter.h"

namespace game {

void RegisterWorldTypes(engine::TypeRegistry& types) {
  types.Component<CutScenePlayer>();
  types.Asset<ItemsFilter>();
  types.Asset<ItemsDataSet>();
}

}  // namespace game
