#include "game/world/register_world_types.h"

#include "engine/scene/type_registry.h"
#include "game/world/cut_scene_player.h"
#include "game/world/item.h"
#include "game/world/items_filter.h"
#include "game/world/scene_actions.h"
#include "game/world/scene_state/object_states.h"
#include "game/world/world_stand_ins.h"

namespace game {

void RegisterWorldTypes(engine::TypeRegistry& types) {
  types.Component<CutScenePlayer>();
  types.Component<Item, InteractableEntity>();
  types.Record<SetActiveObject>();
  types.Component<PlayerTriggerListener>();
  types.Asset<ItemsFilter>();
  types.Asset<ItemsDataSet>();
  types.Asset<StateDataSet>();
  types.Component<DisposablePlayerTrigger, DisposableBehaviour>();
}

}  // namespace game
