#pragma once
// Registers the input module's content types (the touch controls).
namespace engine {
class TypeRegistry;
void RegisterInputTypes(TypeRegistry& types);
}  // namespace engine
