#pragma once
// Registers the content types of every engine module (the core registers its own).
namespace engine {
class TypeRegistry;
void RegisterEngineTypes(TypeRegistry& types);
}  // namespace engine
