/*
 * Makes the controller asset and the animator, legacy animation and rig components known to the
 * registry that the caller passes in.
 */
#include "engine/animation/register_animation_types.h"

#include "engine/animation/animator.h"
#include "engine/animation/legacy_animation.h"
#include "engine/animation/rig.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& types) {
  types.Asset<AnimatorController>();
  types.Component<Animator>();
  types.Component<LegacyAnimation>();
  types.Component<Rig>();
}

}  // namespace engine
