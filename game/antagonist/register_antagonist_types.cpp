#include "game/antagonist/register_antagonist_types.h"

#include "engine/scene/content_reader.h"
#include "engine/scene/type_registry.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_trigger.h"

namespace game {

void RegisterAntagonistTypes(engine::TypeRegistry& types) {
  types.Component<AntagonistBody>();
  types.Component<AntagonistTrigger>();
}

}  // namespace game
