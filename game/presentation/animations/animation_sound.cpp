/*
 * Forwards sound requests to an audio source; the key overload loads its clip and hands it to the
 * pointer overload.
 */
#include "game/presentation/animations/animation_sound.h"

#include "engine/scene/content_database.h"

namespace game {

void AnimationSound::PlaySound() {
  if (engine::AudioSource* sound = _sound.Get()) sound->Play();
}

void AnimationSound::PlayOneShotClip(engine::AudioClip* clip) {
  if (engine::AudioSource* sound = _sound.Get()) sound->PlayOneShot(clip);
}

void AnimationSound::PlayOneShotClip(const std::string& clipKey) {
  // Tested first, so nothing is loaded without a source.
  if (!_sound || clipKey.empty()) return;
  PlayOneShotClip(&engine::ContentDatabase::Get().LoadAsset<engine::AudioClip>(clipKey));
}

}  // namespace game
