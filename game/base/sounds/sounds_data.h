#pragma once
// SoundsData: the audio settings record shared by the menu and every game scene.
// It holds the mixer (five snapshots, two exposed volumes), the music and cue
// clips with the theme of each game scene, the narrator's and the antagonist's
// phrases, and the timing of fades, cooldowns and narrator timers. The two
// snapshot fields are its runtime state and carry across scenes.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/enum_names.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/ref.h"
#include "game/base/sounds/phrase_data.h"

namespace game {

// The click of an interface element.
enum class ButtonSoundType { small = 0, big = 1, star1 = 2, star2 = 3, star3 = 4, star4 = 5, star5 = 6, hud = 7,
                             closePaper = 8, error = 9 };
ENGINE_ENUM(ButtonSoundType, small, big, star1, star2, star3, star4, star5, hud, closePaper, error)

class SoundsData {
public:
  enum class SnapshotType { Menu = 0, Game = 1, CutScene = 2, Radio = 3, Drive = 4 };
  ENGINE_NESTED_ENUM(SnapshotType, Menu, Game, CutScene, Radio, Drive)

  static constexpr const char* MenuSnapshot = "Menu";
  static constexpr const char* GameSnapshot = "Game";
  static constexpr const char* CutSceneSnapshot = "CutScene";
  static constexpr const char* RadioZoneSnapshot = "RadioZone";
  static constexpr const char* DriveSnapshot = "Drive";
  static constexpr const char* MusicMixer = "MusicVolume";
  static constexpr const char* SoundMixer = "SoundVolume";

  engine::AudioMixer* AudioMixer() const { return _audioMixer.Get(); }
  engine::AudioClip* ChaseMusic() const { return _chaseMusic.Get(); }
  engine::AudioClip* MenuMusic() const { return _menuMusic.Get(); }
  engine::AudioClip* Intro() const { return _intro.Get(); }
  engine::AudioClip* EndGameMusic() const { return _endGameMusic.Get(); }
  engine::AudioClip* DrivingMusic() const { return _drivingMusic.Get(); }
  engine::AudioClip* CrouchSound() const { return _crouchSound.Get(); }
  engine::AudioClip* StandUpSound() const { return _standUpSound.Get(); }
  engine::AudioClip* PickUpItem() const { return _pickUpItem.Get(); }
  engine::AudioClip* DropItem() const { return _dropItem.Get(); }
  engine::AudioClip* HintSound() const { return _hintSound.Get(); }
  engine::AudioClip* CrossSceneClip() const { return _crossScene.Get(); }
  engine::AudioClip* CollectSound() const { return _collectSound.Get(); }
  engine::AudioClip* AllCollectablesSound() const { return _allCollectablesSound.Get(); }
  PhraseData* AdsPhrase() const { return _adsPhrase.Get(); }
  PhraseData* LastLifePhrase() const { return _lastLifePhrase.Get(); }
  PhraseData* PauseWaitPhrase() const { return _pauseWaitPhrase.Get(); }
  PhraseData* LongTimePhrase() const { return _longTimePhrase.Get(); }
  PhraseData* AllCollectablesPhrase() const { return _allCollectablesPhrase.Get(); }
  float SmoothDuration() const { return _smoothDuration; }
  float SmoothDurationChase() const { return _smoothDurationChase; }
  float SmoothDurationMenu() const { return _smoothDurationMenu; }
  float HintSoundDelay() const { return _hintSoundDelay; }
  float TimeToPausePhrase() const { return _timeToPausePhrase; }
  float TimeToTasksPhrase() const { return _timeToTasksPhrase; }
  int PhrasesPriority() const { return _phrasesPriority; }
  int InterstitialToPhrase() const { return _interstitialToPhrase; }
  float MinMessageDistance() const { return _minMessageDistance; }
  const std::vector<engine::Ref<engine::AudioClip>>& ThrowClips() const { return _throwClips; }
  const std::vector<engine::Ref<PhraseData>>& CollectPhrases() const { return _collectPhrases; }

  engine::AudioMixerSnapshot* CurrentSnapshot() const { return _currentSnapshot; }
  engine::AudioMixerSnapshot* PreviousSnapshot() const { return _previousSnapshot; }
  void SetCurrentSnapshot(engine::AudioMixerSnapshot* snapshot) { _currentSnapshot = snapshot; }
  void SetPreviousSnapshot(engine::AudioMixerSnapshot* snapshot) { _previousSnapshot = snapshot; }

  // A fresh whole number of seconds in [_speechDelayMin, _speechDelayMax) at each
  // read; the minimum when the range is empty.
  float AntagonistSpeechDelay() const;
  // A random catch scream; null when there is none.
  engine::AudioClip* GetCatchClip() const;
  // A random phrase of each antagonist set; false (and null) when the set is empty.
  bool TryGetAntagonistPatrolPhrase(PhraseData*& phrase) const { return TryGetPhrase(_antagonistSpeechPatrol, phrase); }
  bool TryGetAntagonistChasePhrase(PhraseData*& phrase) const { return TryGetPhrase(_antagonistSpeechChase, phrase); }
  bool TryGetAntagonistCatchPhrase(PhraseData*& phrase) const { return TryGetPhrase(_antagonistSpeechCatch, phrase); }
  bool TryGetAntagonistHitPhrase(PhraseData*& phrase) const { return TryGetPhrase(_antagonistSpeechHit, phrase); }
  bool TryGetSoundReactionPhrase(PhraseData*& phrase) const { return TryGetPhrase(_antagonistSoundReaction, phrase); }
  bool TryGetLosePhrase(PhraseData*& phrase) const { return TryGetPhrase(_playerLosePhrases, phrase); }

  // The click of a button type; a value outside 1 to 9 gives the small button's.
  engine::AudioClip* GetSoundByButtonType(ButtonSoundType type) const;

  // The mixer's snapshot of the type (null when the mixer lacks it); a value
  // outside the enumeration throws std::logic_error.
  engine::AudioMixerSnapshot* GetSnapshot(SnapshotType type) const;
  // The current snapshot becomes the previous one; the mixer moves to the type's
  // snapshot over `duration` seconds (half the smooth duration when not given).
  void SetSnapshot(SnapshotType type, float duration);
  void SetSnapshot(SnapshotType type) { SetSnapshot(type, _smoothDuration * 0.5f); }
  // Swaps the current and the previous snapshot and moves to the new current one.
  void SetPreviousSnapshot();

  // The theme music of a scene path; false when the scene has none.
  bool TryGetMusicByScene(const std::string& scenePath, engine::AudioClip*& clip) const;

  // Volumes from 0 to 1, set on the mixer's exposed parameters in decibels.
  void SetMusicMixer(float volume) const { SetMixerVolume(MusicMixer, volume); }
  void SetSoundMixer(float volume) const { SetMixerVolume(SoundMixer, volume); }
  // 80 × sqrt(volume) − 80 dB, not clamped above; a volume of 0 or less (or
  // not a number, from a damaged preference) gives −80 dB.
  static float ConvertToDecibel(float volume);

  template <class V>
  void Fields(V& v) {
    v("_audioMixer", _audioMixer);
    v("_chaseMusic", _chaseMusic);
    v("_menuMusic", _menuMusic);
    v("_intro", _intro);
    v("_endGameMusic", _endGameMusic);
    v("_drivingMusic", _drivingMusic);
    v("_serializedThemes", _serializedThemes);
    v("_crouchSound", _crouchSound);
    v("_standUpSound", _standUpSound);
    v("_pickUpItem", _pickUpItem);
    v("_dropItem", _dropItem);
    v("_hintSound", _hintSound);
    v("_crossScene", _crossScene);
    v("_adsPhrase", _adsPhrase);
    v("_lastLifePhrase", _lastLifePhrase);
    v("_pauseWaitPhrase", _pauseWaitPhrase);
    v("_longTimePhrase", _longTimePhrase);
    v("_catch", _catch);
    v("_smoothDuration", _smoothDuration);
    v("_smoothDurationChase", _smoothDurationChase);
    v("_smoothDurationMenu", _smoothDurationMenu);
    v("_hintSoundDelay", _hintSoundDelay);
    v("_timeToPausePhrase", _timeToPausePhrase);
    v("_timeToTasksPhrase", _timeToTasksPhrase);
    v("_interstitialToPhrase", _interstitialToPhrase);
    v("_phrasesPriority", _phrasesPriority);
    v("_smallButtonSound", _smallButtonSound);
    v("_bigButtonSound", _bigButtonSound);
    v("_star1Sound", _star1Sound);
    v("_star2Sound", _star2Sound);
    v("_star3Sound", _star3Sound);
    v("_star4Sound", _star4Sound);
    v("_star5Sound", _star5Sound);
    v("_HUDSound", _HUDSound);
    v("_closePaperSound", _closePaperSound);
    v("_errorSound", _errorSound);
    v("_antagonistSpeechPatrol", _antagonistSpeechPatrol);
    v("_antagonistSpeechChase", _antagonistSpeechChase);
    v("_antagonistSpeechCatch", _antagonistSpeechCatch);
    v("_antagonistSpeechHit", _antagonistSpeechHit);
    v("_antagonistSoundReaction", _antagonistSoundReaction);
    v("_playerLosePhrases", _playerLosePhrases);
    v("_speechDelayMin", _speechDelayMin);
    v("_speechDelayMax", _speechDelayMax);
    v("_minMessageDistance", _minMessageDistance);
    v("_throwClips", _throwClips);
    v("_collectSound", _collectSound);
    v("_allCollectablesSound", _allCollectablesSound);
    v("_allCollectablesPhrase", _allCollectablesPhrase);
    v("_collectPhrases", _collectPhrases);
  }

private:
  using Clip = engine::Ref<engine::AudioClip>;
  using Phrase = engine::Ref<PhraseData>;
  static bool TryGetPhrase(const std::vector<Phrase>& phrases, PhraseData*& phrase);
  void SetMixerVolume(const char* parameter, float volume) const;
  void TransitionTo(engine::AudioMixerSnapshot* snapshot, float duration) const;

  engine::Ref<engine::AudioMixer> _audioMixer;
  Clip _chaseMusic, _menuMusic, _intro, _endGameMusic, _drivingMusic;
  engine::OrderedMap<std::string, Clip> _serializedThemes;
  Clip _crouchSound, _standUpSound, _pickUpItem, _dropItem, _hintSound, _crossScene;
  Phrase _adsPhrase, _lastLifePhrase, _pauseWaitPhrase, _longTimePhrase;
  std::vector<Clip> _catch;
  float _smoothDuration = 2;       // seconds
  float _smoothDurationChase = 2;  // seconds
  float _smoothDurationMenu = 4;   // seconds
  float _hintSoundDelay = 5;       // seconds
  float _timeToPausePhrase = 15;   // seconds
  float _timeToTasksPhrase = 300;  // seconds
  int _interstitialToPhrase = 3;
  int _phrasesPriority = 3;
  Clip _smallButtonSound, _bigButtonSound, _star1Sound, _star2Sound, _star3Sound, _star4Sound, _star5Sound, _HUDSound,
      _closePaperSound, _errorSound;
  std::vector<Phrase> _antagonistSpeechPatrol, _antagonistSpeechChase, _antagonistSpeechCatch, _antagonistSpeechHit,
      _antagonistSoundReaction, _playerLosePhrases;
  int _speechDelayMin = 10;          // seconds
  int _speechDelayMax = 20;          // seconds, exclusive
  float _minMessageDistance = 10;    // metres
  std::vector<Clip> _throwClips;
  Clip _collectSound, _allCollectablesSound;
  Phrase _allCollectablesPhrase;
  std::vector<Phrase> _collectPhrases;

  engine::AudioMixerSnapshot* _currentSnapshot = nullptr;
  engine::AudioMixerSnapshot* _previousSnapshot = nullptr;
};

}  // namespace game
