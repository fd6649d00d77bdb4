/*
 * Leaves the menu for a new or a saved run. Start and Continue each prepare the progress and raise
 * their event, then share LeaveMenu, which marks the menu as left and hands the scene transfer one
 * combined animation.
 */
#include "game/ui/start_game.h"

#include "engine/core/log.h"
#include "game/publisher/regional/oyra_manager.h"

namespace game {

// Without a menu animation the advertisement still plays.
engine::Task<> StartGame::AnimationWithAds::Play() {
  if (_startAnimation) co_await _startAnimation->Play();
  co_await _advertisement.Play();
}

StartGame::StartGame(SceneTransfer& sceneTransfer, ScenesData& scenesData, SoundsData& soundsData,
                     SoundsPlayer& soundPlayer, Advertisement& advertisement, GameProgress& gameProgress,
                     GameState& gameState, IAnimatable* startAnimation, IAnimatable* continueAnimation)
    : _sceneTransfer(sceneTransfer), _scenesData(scenesData), _soundsData(soundsData), _soundPlayer(soundPlayer),
      _advertisement(advertisement), _gameProgress(gameProgress), _gameState(gameState),
      _startAnimation(startAnimation), _continueAnimation(continueAnimation) {}

void StartGame::Start() {
  if (!OyraManager::TryStartNewGame(_gameState.Difficulty())) return;
  if (_isStarted) return;
  _gameProgress.Clear();
  OnStart.Raise();
  LeaveMenu(_scenesData.Start().path, _startAnimation);
}

void StartGame::Continue() {
  if (_isStarted || !_gameProgress.CanContinue) return;
  _gameProgress.Load();
  // Load can change CanContinue, so it is tested again. Returning before LeaveMenu keeps
  // _isStarted false, and the player can still choose either way.
  if (!_gameProgress.CanContinue) {
    engine::Log::Warning("StartGame: the saved run could not be loaded; nothing to continue");
    OnContinueFailed.Raise();
    return;
  }
  OnContinue.Raise();
  LeaveMenu(_gameState.SerializedScene(), _continueAnimation);
}

void StartGame::LeaveMenu(const std::string& scenePath, IAnimatable* animation) {
  _soundPlayer.SmoothMusic(0, _soundsData.SmoothDurationMenu()).Forget();
  _soundPlayer.PlayShot(_soundsData.CrossSceneClip());
  _isStarted = true;
  // Load receives a raw pointer, so the animation is held in a member to outlive this call.
  _loadAnimation = std::make_unique<AnimationWithAds>(animation, _advertisement);
  _sceneTransfer.Load(scenePath, _loadAnimation.get());
}

}  // namespace game
