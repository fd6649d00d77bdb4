#include "game/ui/start_game.h"

namespace game {

StartGame::StartGame(SceneTransfer& sceneTransfer, ScenesData& scenesData, SoundsData& soundsData,
                     SoundsPlayer& soundPlayer, GameProgress& gameProgress, GameState& gameState,
                     IAnimatable* startAnimation, IAnimatable* continueAnimation)
    : _sceneTransfer(sceneTransfer), _scenesData(scenesData), _soundsData(soundsData), _soundPlayer(soundPlayer),
      _gameProgress(gameProgress), _gameState(gameState), _startAnimation(startAnimation),
      _continueAnimation(continueAnimation) {}

void StartGame::Start() {
  if (_isStarted) return;
  _gameProgress.Clear();
  OnStart.Raise();
  FadeMusicOut();
  _isStarted = true;
  _sceneTransfer.Load(_scenesData.Start(), _startAnimation);
}

void StartGame::Continue() {
  if (_isStarted) return;
  // A game over saves the run record with no lives after the scene's own save
  // made the run continuable; ask again so such a run is never continued.
  _gameProgress.CheckContinue();
  if (!_gameProgress.CanContinue) return;
  _gameProgress.Load();
  OnContinue.Raise();
  FadeMusicOut();
  _isStarted = true;
  _sceneTransfer.Load(_gameState.SerializedScene(), _continueAnimation);
}

void StartGame::FadeMusicOut() { _soundPlayer.SmoothMusic(0, _soundsData.SmoothDurationMenu()).Forget(); }

}  // namespace game
