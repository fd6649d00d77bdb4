/*
 * Enters the rendering types into the registry passed in, assets first and then components.
 */
#include "engine/render/register_render_types.h"

#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/terrain.h"
#include "engine/scene/content_reader.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& types) {
  types.Asset<Mesh>();
  types.Asset<Texture>();
  types.Asset<Sprite>();
  types.Asset<Shader>();
  types.Asset<Material>();
  types.Asset<LightingScenario>();
  types.Component<Renderer>();
  // Renderer is named as the second type argument here and for SpriteRenderer, and is itself
  // registered just before them. A type missing from this list is not registered by this function.
  types.Component<MeshRenderer, Renderer>();
  types.Component<SpriteRenderer, Renderer>();
  types.Component<MeshFilter>();
  types.Component<Camera>();
  types.Component<FlareLayer>();
  types.Component<ParticleSystem>();
  types.Component<LightingScenarios>();
  types.Component<VolumetricLightBeam>();
  types.Component<Terrain>();
}

}  // namespace engine
