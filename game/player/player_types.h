#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// The player's components.
void RegisterPlayerTypes(engine::TypeRegistry& types);
}  // namespace game
