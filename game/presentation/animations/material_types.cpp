#include "game/presentation/animations/material_types.h"

#include "engine/scene/type_registry.h"
#include "game/presentation/animations/material_animation.h"
#include "game/presentation/animations/material_changer.h"

namespace game {

void RegisterPresentationMaterialTypes(engine::TypeRegistry& types) {
  // The players' base may already be registered with the other players.
  types.Component<MaterialChanger>();
  types.Component<MaterialAnimation, BaseAnimation>();
  types.Method<MaterialAnimation>("EditorPlay", &MaterialAnimation::EditorPlay);
}

}  // namespace game
