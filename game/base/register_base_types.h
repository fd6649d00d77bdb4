#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// The bottom layer's content types: the helpers' components, the settings data
// assets and the shared UI pieces. Register the engine's types first.
void RegisterBaseTypes(engine::TypeRegistry& types);
}  // namespace game
