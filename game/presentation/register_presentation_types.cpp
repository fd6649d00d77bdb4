#include "game/presentation/register_presentation_types.h"

#include <string>

#include "engine/scene/type_registry.h"
#include "game/presentation/animations/animation_sound.h"
#include "game/presentation/animations/base_animation.h"
#include "game/presentation/animations/open_lore_object.h"
#include "game/presentation/animations/register_types.h"
#include "game/presentation/faders/register_types.h"
#include "game/presentation/tweens/register_types.h"

namespace game {

void RegisterPresentationTypes(engine::TypeRegistry& types) {
  types.Component<BaseAnimation>();
  RegisterPresentationAnimationTypes(types);
  RegisterPresentationTweenTypes(types);
  RegisterPresentationFaderTypes(types);
  types.Component<AnimationSound, AnimatorExtension>();
  // Animation events on the animator's clips.
  types.Method<AnimationSound>("PlaySound", &AnimationSound::PlaySound);
  types.Method<AnimationSound>(
      "PlayOneShotClip", static_cast<void (AnimationSound::*)(const std::string&)>(&AnimationSound::PlayOneShotClip));
  types.Component<OpenLoreObject, BaseAnimation>();
}

}  // namespace game
