#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// The game core's components, data assets and installers.
void RegisterCoreTypes(engine::TypeRegistry& types);
}  // namespace game
