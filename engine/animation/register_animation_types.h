#pragma once
// Registers the content types of the animation module: controllers, animators,
// legacy clips and rigs.
namespace engine {
class TypeRegistry;
void RegisterAnimationTypes(TypeRegistry& types);
}  // namespace engine
