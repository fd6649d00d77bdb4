#pragma once
namespace engine {
class TypeRegistry;
// Registers every physics component and asset content can name.
void RegisterPhysicsTypes(TypeRegistry& types);
}  // namespace engine
