#pragma once
namespace engine {
class TypeRegistry;
// The 2D physics classes content can name.
void RegisterPhysics2DTypes(TypeRegistry& types);
}  // namespace engine
