#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// The shared helpers' components.
void RegisterUtilsTypes(engine::TypeRegistry& types);
}  // namespace game
