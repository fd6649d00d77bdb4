/*
 * Registers the player components with their bases, and the methods scene content calls by name.
 */
#include "game/presentation/animations/register_types.h"

#include <string>

#include "engine/scene/type_registry.h"
#include "game/presentation/animations/animation_hub.h"
#include "game/presentation/animations/animation_sound.h"
#include "game/presentation/animations/animator_extension.h"
#include "game/presentation/animations/change_animator_state.h"
#include "game/presentation/animations/open_lore_object.h"
#include "game/presentation/animations/wait_cancel_animation.h"

namespace game {

void RegisterPresentationAnimationTypes(engine::TypeRegistry& types) {
  types.Component<AnimationHub, BaseAnimation>();
  types.Component<WaitCancelAnimation, BaseAnimation>();
  types.Component<AnimatorExtension, BaseAnimation>();
  types.Component<AnimationSound, AnimatorExtension>();
  types.Component<OpenLoreObject, BaseAnimation>();
  // Derives straight from Component, so it names no player base and has no Skip or Stop.
  types.Component<ChangeAnimatorState>();
  // Scene events (buttons, signals) may skip and stop any player.
  types.Method<BaseAnimation>("Skip", &BaseAnimation::Skip);
  // Registered once on the base: Stop is final there and reaches each player's own OnStop after
  // the disposed check.
  types.Method<BaseAnimation>("Stop", &BaseAnimation::Stop);
  // Takes effect at the next play, since a running one holds its own copy of the name.
  types.Method<AnimatorExtension>("ChangeAnimationStateName", &AnimatorExtension::ChangeAnimationStateName);
  // Animation events on the animator's clips.
  types.Method<AnimationSound>("PlaySound", &AnimationSound::PlaySound);
  // The cast picks the string overload; the bare name is ambiguous with the one taking a clip
  // pointer.
  types.Method<AnimationSound>(
      "PlayOneShotClip", static_cast<void (AnimationSound::*)(const std::string&)>(&AnimationSound::PlayOneShotClip));
}

}  // namespace game
