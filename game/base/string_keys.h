#pragma once
// The fixed texts of the game: injection identifiers, save folders and keys,
// preference keys, layer and tag names.
#include "engine/di/inject.h"

namespace game {

struct StringKeys {
  // Injection identifiers.
  static constexpr engine::di::FixedString GameplaySoundInject = "GameplayMusic";
  static constexpr engine::di::FixedString MenuSoundInject = "MenuMusic";
  static constexpr engine::di::FixedString PauseTimerInject = "PauseTimer";
  static constexpr engine::di::FixedString TasksTimerInject = "TasksTimer";

  // Save folders and keys.
  static constexpr const char* ProgressFolder = "GameProgress";
  static constexpr const char* GameStateKey = "GameState";
  static constexpr const char* GameTimeKey = "GameTime";
  static constexpr const char* StatesExtensionKey = "StatesExtension";
  static constexpr const char* SceneStatesKey = "SceneStates";

  // Preference keys.
  static constexpr const char* DifficultyKey = "Difficulty";
  static constexpr const char* GraphicsKey = "Graphics";
  static constexpr const char* SoundKey = "Sound";
  static constexpr const char* MusicKey = "Music";
  static constexpr const char* SensitivityKey = "Sensitivity";
  static constexpr const char* OpacityKey = "Opacity";
  static constexpr const char* VibrationKey = "Vibration";

  // Layers and tags.
  static constexpr const char* InteractionLayer = "Interaction";
  static constexpr const char* InteractionViewLayer = "InteractionView";
  static constexpr const char* IgnoreRaycastLayer = "Ignore Raycast";
  static constexpr const char* PlayerTag = "Player";
};

}  // namespace game
