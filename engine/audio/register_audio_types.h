#pragma once
// Content types of the audio module: AudioClip and AudioMixer assets, the AudioSource component.
namespace engine {
class TypeRegistry;
void RegisterAudioTypes(TypeRegistry& types);
}  // namespace engine
