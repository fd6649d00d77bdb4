#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// Registers the player classes of the ground mover and the surface lookup.
void RegisterPlayerTypes(engine::TypeRegistry& types);
}  // namespace game
