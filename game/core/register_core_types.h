#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// The game core's components. Register the base layer's types first.
void RegisterCoreTypes(engine::TypeRegistry& types);
}  // namespace game
