#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// The texture-scrolling players and the material slot writer.
void RegisterPresentationMaterialTypes(engine::TypeRegistry& types);
}  // namespace game
