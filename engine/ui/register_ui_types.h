#pragma once
// Registers the UI module's content types and the widget methods content may call by name.
namespace engine {
class TypeRegistry;
void RegisterUiTypes(TypeRegistry& types);
}  // namespace engine
