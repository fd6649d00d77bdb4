#pragma once
// Registers the content types of every game subsystem.
namespace engine {
class TypeRegistry;
}

namespace game {
void RegisterGameTypes(engine::TypeRegistry& types);
}  // namespace game
