/*
 * Enters the audio module's two asset types and its one component type in the registry it is
 * given.
 */
#include "engine/audio/register_audio_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& types) {
  types.Asset<AudioClip>();
  types.Asset<AudioMixer>();
  types.Component<AudioSource>();
}

}  // namespace engine
