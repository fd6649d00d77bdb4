#pragma once
// Registers the navigation components for content (the meshes sources name
// are render assets: register the render types as well).
namespace engine {

class TypeRegistry;

void RegisterNavigationTypes(TypeRegistry& types);

}  // namespace engine
