#pragma once
// Registers the navigation components and assets for content.
namespace engine {

class TypeRegistry;

void RegisterNavigationTypes(TypeRegistry& types);

}  // namespace engine
