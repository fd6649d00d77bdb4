/*
 * Runs each ending in a fixed order: mark, await the steps, then change the scene, so IsEnding is
 * already true while they play.
 */
#include "game/core/end/exit_scene.h"

namespace game {

engine::Task<> ExitScene::EndGame() {
  _isEnding = true;
  co_await _animations.Play(EndGameType::Menu);
  _gameEnder.EndGame();
}

engine::Task<> ExitScene::RestartGame() {
  _isEnding = true;
  co_await _animations.Play(EndGameType::Restart);
  _gameEnder.RestartGame();
}

engine::Task<> ExitScene::CompleteGame() {
  _isEnding = true;
  co_await _animations.Play(EndGameType::EndGame);
  _gameEnder.EndGame();
}

}  // namespace game
