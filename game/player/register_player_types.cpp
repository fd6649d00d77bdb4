#include "game/player/register_player_types.h"

#include "engine/scene/content_reader.h"
#include "engine/scene/type_registry.h"
#include "game/player/mover.h"
#include "game/player/player_bindings.h"
#include "game/player/surface_identifier.h"
#include "game/player/surface_manager.h"

namespace game {

void RegisterPlayerTypes(engine::TypeRegistry& types) {
  types.Asset<SurfaceData>();
  types.Asset<SurfaceManager>();
  types.Component<SurfaceIdentifier>();
  types.Component<SurfaceEffect>();
  types.Component<Mover>();
  types.Component<PlayerBindings>();
}

}  // namespace game
