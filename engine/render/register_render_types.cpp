#include "engine/render/register_render_types.h"

#include "engine/render/renderer.h"
#include "engine/scene/content_reader.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& types) {
  types.Asset<Mesh>();
  types.Asset<Texture>();
  types.Asset<Sprite>();
  types.Asset<Material>();
  types.Component<Renderer>();
  types.Component<MeshRenderer, Renderer>();
  types.Component<MeshFilter>();
}

}  // namespace engine
