/*
 * Registers one component type, SlideAnimation, in the caller's registry with BaseAnimation as its
 * base.
 */
#include "game/presentation/tweens/register_types.h"

#include "engine/scene/type_registry.h"
#include "game/presentation/tweens/slide_animation.h"

namespace game {

void RegisterPresentationTweenTypes(engine::TypeRegistry& types) {
  types.Component<SlideAnimation, BaseAnimation>();
}

}  // namespace game
