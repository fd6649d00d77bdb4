#include "engine/modules/register_types.h"

#include "engine/audio/register_audio_types.h"
#include "engine/navigation/navigation_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
  RegisterRenderTypes(types);
  RegisterPhysicsTypes(types);
  RegisterNavigationTypes(types);
  RegisterAudioTypes(types);
}

}  // namespace engine
