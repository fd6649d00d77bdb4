#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// The interface's components.
void RegisterUiTypes(engine::TypeRegistry& types);
}  // namespace game
