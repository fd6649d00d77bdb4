#include "game/presentation/tweens/register_types.h"

#include "engine/scene/type_registry.h"
#include "game/presentation/tweens/slide_animation.h"

namespace game {

void RegisterPresentationTweenTypes(engine::TypeRegistry& types) {
  // The player base is shared by every player family; whichever registers first adds it.
  if (!types.Find(engine::TypeOf<BaseAnimation>())) types.Component<BaseAnimation>();
  types.Component<SlideAnimation, BaseAnimation>();
}

}  // namespace game
