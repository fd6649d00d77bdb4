#pragma once
// Registers the content types of the timeline module: timelines with their
// built-in tracks, directors, signal receivers, virtual cameras and the camera brain.
namespace engine {
class TypeRegistry;
void RegisterTimelineTypes(TypeRegistry& types);
}  // namespace engine
