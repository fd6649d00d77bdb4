#include "game/ui/start_game.h"

namespace game {

StartGame::StartGame(SceneTransfer& sceneTransfer, ScenesData& scenesData, SoundsData& soundsData,
                     SoundsPlayer& soundPlayer, GameProgress& gameProgress, GameState& gameState,
                     IAnimatable* startAnimation, IAnimatable* continueAnimation)
    : _sceneTransfer(sceneTransfer), _scenesData(scenesData), _soundsData(soundsData), _soundPlayer(soundPlayer),
      _gameProgress(gameProgress), _gameState(gameState), _startAnimation(startAnimation),
      _continueAnimation(continueAnimation) {
  // Made with the menu, before the menu's options show the stored difficulty
  // again (which resets the run record's lives in memory): a game over saves the
  // run record with no lives after the scene's own save made the run
  // continuable, so the menu asks now whether the run can be continued.
  _gameProgress.CheckContinue();
}

void StartGame::Start() {
  if (_isStarted) return;
  _gameProgress.Clear();
  OnStart.Raise();
  FadeMusicOut();
  _isStarted = true;
  _sceneTransfer.Load(_scenesData.Start(), _startAnimation);
}

void StartGame::Continue() {
  if (_isStarted || !_gameProgress.CanContinue) return;
  _gameProgress.Load();
  OnContinue.Raise();
  FadeMusicOut();
  _isStarted = true;
  _sceneTransfer.Load(_gameState.SerializedScene(), _continueAnimation);
}

void StartGame::FadeMusicOut() { _soundPlayer.SmoothMusic(0, _soundsData.SmoothDurationMenu()).Forget(); }

}  // namespace game
