#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// Registers the collision package's classes content can name.
void RegisterCollisionTypes(engine::TypeRegistry& types);
}  // namespace game
