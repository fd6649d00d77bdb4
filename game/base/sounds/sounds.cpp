#include <cmath>

#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"

namespace game {

bool SoundsData::TryGetMusicByScene(const std::string&, const engine::AudioClip*& clip) const {
  clip = nullptr;
  return false;
}

float SoundsData::ConvertToDecibel(float volume) { return std::sqrt(volume * 6400.0f) - 80.0f; }

void SoundsPlayer::PlayWithFade(const engine::AudioClip* clip, float, bool) {
  _clip = clip;
  _volume = 1;
}

engine::Task<> SoundsPlayer::SmoothMusic(float targetVolume, float) {
  _volume = targetVolume;
  return engine::Task<>::CompletedTask();
}

void SoundsPlayer::ToDefault() { _clip = nullptr; }

}  // namespace game
