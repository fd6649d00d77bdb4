#pragma once
namespace engine {
class TypeRegistry;
}
namespace game {
// The world's components and data assets.
void RegisterWorldTypes(engine::TypeRegistry& types);
}  // namespace game
