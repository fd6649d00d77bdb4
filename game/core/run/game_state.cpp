/*
 * Holds the record of a run and keeps its lives, sight flag and tuning in step with the difficulty
 * chosen in the settings. A difficulty change arrives by event, Clear prepares a new run, and Save
 * and TryLoad move the record to and from its file. Tuning values can be read only once a
 * difficulty change or a Clear has set the pointer to them.
 */
#include "game/core/run/game_state.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/project_settings.h"
#include "game/base/serialization/wrapper.h"
#include "game/base/string_keys.h"

namespace game {

GameState::GameState(GameSettings& settings, SceneTransfer& sceneTransfer, ScenesData& scenesData)
    : JsonSerialize(StringKeys::ProgressFolder), _settings(settings), _sceneTransfer(sceneTransfer), _scenesData(scenesData) {
  // The handler captures this, so Dispose must unsubscribe it before the object goes away.
  _difficultyToken = _settings.OnDifficultyChanged.Subscribe([this] { SetDifficulty(); });
}

void GameState::Dispose() { _settings.OnDifficultyChanged.Unsubscribe(_difficultyToken); }

const DifficultySettings& GameState::Tuning() const {
  if (!_difficultySettings) throw std::logic_error("The run record has no difficulty yet: load or clear it first");
  return *_difficultySettings;
}

void GameState::SetDifficulty() {
  _difficultySettings = &_settings.GetDifficultySettings();
  // Written straight to the record, so OnLifesChanged and OnCanSeeChanged are not raised.
  _state.Lifes = _difficultySettings->MaxLifes();
  _state.CanSeePlayer = _difficultySettings->CanSeePlayer();
}

void GameState::SetLifes(int lifes) {
  _state.Lifes = lifes;
  OnLifesChanged.Raise();
}

void GameState::SetIsAbducted(bool abducted) {
  _state.IsAbducted = abducted;
  OnAbductedChanged.Raise();
}

void GameState::SetCanSeePlayer(bool canSee) {
  _state.CanSeePlayer = canSee;
  OnCanSeeChanged.Raise();
}

void GameState::SetIsPause(bool pause) {
  _isPause = pause;
  OnPauseChanged.Raise();
}

void GameState::Clear() {
  SetDifficulty();  // the lives and the sight flag of the current difficulty
  _state.AdditionalLifes = 0;
  _state.Scene = _scenesData.Start().path;
  _isPause = false;
  _state.IsAbducted = false;
}

bool GameState::Save() {
  engine::Log::Info("Save game state in file");
  // Scene and difficulty are owned elsewhere and copied in just before writing, so the file
  // matches the moment of the save.
  _state.Scene = _sceneTransfer.CurrentScene();
  _state.Difficulty = _settings.Difficulty();
  return JsonSerialize::Save(Wrapper<GameStateSerialized>(_state), StringKeys::GameStateKey);
}

bool GameState::TryLoad() {
  std::optional<Wrapper<GameStateSerialized>> loaded = Load<Wrapper<GameStateSerialized>>(StringKeys::GameStateKey);
  if (loaded && !engine::EnumIsDefined(loaded->Data.Difficulty)) {
    engine::Log::Error("{0}: the difficulty {1} is no difficulty; the run record is not loaded",
                       GetFullPath(StringKeys::GameStateKey), static_cast<int>(loaded->Data.Difficulty));
    loaded.reset();
  } else if (loaded && engine::ProjectSettings::Current().SceneIndex(loaded->Data.Scene) < 0) {
    engine::Log::Error("{0}: the scene \"{1}\" is no scene of this build; the run record is not loaded",
                       GetFullPath(StringKeys::GameStateKey), loaded->Data.Scene);
    loaded.reset();
  }
  if (!loaded) {
    // Zero lives also make GameProgress report that the run cannot be continued.
    _state = {};
    return false;
  }
  // The settings take the saved difficulty first, which resets the lives; the
  // saved record then wins.
  _settings.ChangeDifficulty(loaded->Data.Difficulty);
  // If the file holds 1 life and the difficulty grants 3, the change above sets 3 and this line
  // restores 1. Swapping the two would refill the lives on each load.
  _state = loaded->Data;
  return true;
}

}  // namespace game
