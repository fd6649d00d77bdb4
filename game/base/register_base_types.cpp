#include "game/base/register_base_types.h"

#include "engine/scene/type_registry.h"
#include "game/base/utils/entity_data.h"
#include "game/base/utils/find_objects.h"
#include "game/base/utils/start_events.h"

namespace game {

void RegisterUtilsTypes(engine::TypeRegistry& types) {
  types.Asset<EntityData>();
  types.Component<StartEvents>();
  types.Component<FindObjects>();
  types.Method<FindObjects>("PrintAll", &FindObjects::PrintAll);
}

}  // namespace game
