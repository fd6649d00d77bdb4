#pragma once
namespace engine {
class TypeRegistry;
// Registers the rendering components and assets content can name.
void RegisterRenderTypes(TypeRegistry& types);
}  // namespace engine
