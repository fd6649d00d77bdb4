#pragma once
// The audio settings record: mixer snapshots and volumes, theme music per scene
// and the timing of fades and narrator timers. This build carries no clips:
// no scene has theme music, and the mixer calls are kept as state.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/enum_names.h"

namespace game {

class SoundsData {
public:
  enum class SnapshotType { Menu = 0, Game = 1, CutScene = 2, Radio = 3, Drive = 4 };
  ENGINE_NESTED_ENUM(SnapshotType, Menu, Game, CutScene, Radio, Drive)

  static constexpr const char* MusicMixer = "MusicVolume";
  static constexpr const char* SoundMixer = "SoundVolume";

  float SmoothDuration() const { return _smoothDuration; }
  float SmoothDurationMenu() const { return _smoothDurationMenu; }
  float TimeToPausePhrase() const { return _timeToPausePhrase; }
  float TimeToTasksPhrase() const { return _timeToTasksPhrase; }

  // The theme music of a scene path; false when the scene has none.
  bool TryGetMusicByScene(const std::string& scenePath, const engine::AudioClip*& clip) const;

  // Volumes from 0 to 1, applied to the mixer in decibels.
  void SetMusicMixer(float volume) { _musicDecibels = ConvertToDecibel(volume); }
  void SetSoundMixer(float volume) { _soundDecibels = ConvertToDecibel(volume); }
  float MusicDecibels() const { return _musicDecibels; }
  float SoundDecibels() const { return _soundDecibels; }
  static float ConvertToDecibel(float volume);

  void SetSnapshot(SnapshotType type) { _snapshot = type; }
  SnapshotType CurrentSnapshot() const { return _snapshot; }

  template <class V>
  void Fields(V& v) {
    v("_smoothDuration", _smoothDuration);
    v("_smoothDurationMenu", _smoothDurationMenu);
    v("_timeToPausePhrase", _timeToPausePhrase);
    v("_timeToTasksPhrase", _timeToTasksPhrase);
  }

private:
  float _smoothDuration = 2;       // seconds
  float _smoothDurationMenu = 4;   // seconds
  float _timeToPausePhrase = 15;   // seconds
  float _timeToTasksPhrase = 300;  // seconds
  float _musicDecibels = 0;
  float _soundDecibels = 0;
  SnapshotType _snapshot = SnapshotType::Menu;
};

}  // namespace game
