#include "game/core/progress/game_progress.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/type_id.h"
#include "engine/platform/files.h"
#include "game/base/string_keys.h"

namespace game {

namespace {
// The participant's class with its namespace, as the log lines name it.
std::string FullTypeName(const IProgressSerializer& serializer) { return engine::DynamicTypeName(typeid(serializer)); }
}  // namespace

GameProgress::GameProgress(std::vector<IProgressSerializer*> serializers, GameState& gameState,
                           SceneTransfer& sceneTransfer, ScenesData& scenesData, GameEnder& gameEnder)
    : _serializers(std::move(serializers)), _gameState(gameState), _gameEnder(gameEnder) {
  if (sceneTransfer.CurrentScene() != scenesData.Menu().path) {
    engine::Log::Info("Loading not from menu");
    Clear();
  } else {
    CheckContinue();
  }
  _restartToken = _gameEnder.OnRestart.Subscribe([this] { Clear(); });
}

void GameProgress::Dispose() { _gameEnder.OnRestart.Unsubscribe(_restartToken); }

void GameProgress::Save() {
  engine::Log::Info("Save game progress");
  bool written = true;
  // The store has logged each file it could not write; the others are still saved.
  for (IProgressSerializer* serializer : _serializers) written = serializer->Save() && written;
  if (!written) {
    // The files on disk no longer make one run: the save is not reported as done.
    _savesExsits = false;
    return;
  }
  _savesExsits = true;
  CanContinue = _gameState.Lifes() != 0;
  OnSaving.Raise();
}

void GameProgress::Load() {
  engine::Log::Info("Load game progress");
  for (IProgressSerializer* serializer : _serializers) {
    if (serializer->TryLoad()) {
      engine::Log::Info("Success loaded {0}", FullTypeName(*serializer));
      continue;
    }
    engine::Log::Info("Cannot load {0}", FullTypeName(*serializer));
    Clear();
    return;
  }
  _savesExsits = true;
}

void GameProgress::Clear() {
  engine::Log::Info("Clear game progress");
  for (IProgressSerializer* serializer : _serializers) serializer->Clear();
  engine::Files::DeleteFilesIn(StringKeys::ProgressFolder);
  CanContinue = false;
  _savesExsits = false;
}

void GameProgress::CheckContinue() {
  if (_savesExsits && _gameState.Lifes() != 0) {
    CanContinue = true;
    return;
  }
  CanContinue = _gameState.TryLoad() && _gameState.Lifes() != 0;
}

}  // namespace game
