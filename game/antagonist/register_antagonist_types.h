#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// Registers the antagonist classes content names.
void RegisterAntagonistTypes(engine::TypeRegistry& types);
}  // namespace game
