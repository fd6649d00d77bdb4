#include "game/presentation/animations/register_types.h"

#include "engine/scene/type_registry.h"
#include "game/presentation/animations/animation_hub.h"
#include "game/presentation/animations/animator_extension.h"
#include "game/presentation/animations/change_animator_state.h"
#include "game/presentation/animations/wait_cancel_animation.h"

namespace game {

void RegisterPresentationAnimationTypes(engine::TypeRegistry& types) {
  types.Component<AnimationHub, BaseAnimation>();
  types.Component<WaitCancelAnimation, BaseAnimation>();
  types.Component<AnimatorExtension, BaseAnimation>();
  types.Component<ChangeAnimatorState>();
  // Scene events (buttons, signals) may skip and stop any player.
  types.Method<BaseAnimation>("Skip", &BaseAnimation::Skip);
  types.Method<BaseAnimation>("Stop", &BaseAnimation::Stop);
  types.Method<AnimatorExtension>("ChangeAnimationStateName", &AnimatorExtension::ChangeAnimationStateName);
}

}  // namespace game
