#include "game/presentation/register_presentation_types.h"

#include "engine/scene/type_registry.h"
#include "game/presentation/animations/base_animation.h"
#include "game/presentation/animations/material_types.h"
#include "game/presentation/animations/register_types.h"
#include "game/presentation/audio/hearable_sound_behaviour.h"
#include "game/presentation/faders/register_types.h"
#include "game/presentation/tweens/register_types.h"

namespace game {

void RegisterPresentationTypes(engine::TypeRegistry& types) {
  types.Component<BaseAnimation>();
  RegisterPresentationAnimationTypes(types);
  RegisterPresentationMaterialTypes(types);
  RegisterPresentationTweenTypes(types);
  RegisterPresentationFaderTypes(types);
  types.Component<HearableSoundBehaviour>();
}

}  // namespace game
