#pragma once
// Registers the content types of the animation and timeline modules: controllers,
// animators, legacy clips, rigs, timelines with their built-in tracks, directors,
// signal receivers, virtual cameras and the camera brain.
namespace engine {
class TypeRegistry;
void RegisterAnimationTypes(TypeRegistry& types);
}  // namespace engine
