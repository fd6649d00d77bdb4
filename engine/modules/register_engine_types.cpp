/*
 * Registers the content types of the engine's modules by calling each module's own function on one
 * registry. It defines the same function as register_types.cpp, so a binary can link just one of
 * the two.
 */
#include "engine/modules/register_engine_types.h"

#include "engine/animation/register_animation_types.h"
#include "engine/audio/register_audio_types.h"
#include "engine/input/register_input_types.h"
#include "engine/localization/register_localization_types.h"
#include "engine/navigation/register_navigation_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/physics2d/register_physics2d_types.h"
#include "engine/render/register_render_types.h"
#include "engine/scene/type_registry.h"
#include "engine/timeline/register_timeline_types.h"
#include "engine/ui/register_ui_types.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
  RegisterRenderTypes(types);
  RegisterPhysicsTypes(types);
  RegisterPhysics2DTypes(types);
  RegisterNavigationTypes(types);
  RegisterAudioTypes(types);
  RegisterAnimationTypes(types);
  RegisterTimelineTypes(types);
  // Comes before the input types, because TouchControl is registered with ui::Selectable as its
  // base.
  RegisterUiTypes(types);
  RegisterLocalizationTypes(types);
  RegisterInputTypes(types);
}

}  // namespace engine
