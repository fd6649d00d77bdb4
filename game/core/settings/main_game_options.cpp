/*
 * Passes clicks on the two selectors to the game settings and shows the current choices on them.
 * The constructor subscribes at once, but both handlers drop a click until Initialize has set the
 * flag they check.
 */
#include "game/core/settings/main_game_options.h"

namespace game {

MainGameOptions::MainGameOptions(GameSettings& gameSettings, SelectDifficulty* difficulty, SelectGraphics* graphics)
    : _gameSettings(gameSettings), _difficulty(difficulty), _graphics(graphics) {
  if (_difficulty) _difficultyToken = _difficulty->OnLabelClicked.Subscribe([this](Difficulty d) { ChangeDifficulty(d); });
  if (_graphics) _graphicsToken = _graphics->OnLabelClicked.Subscribe([this](GraphicsLevel g) { ChangeGraphics(g); });
}

void MainGameOptions::Initialize() {
  if (_isInitialized) return;
  // Set before the selectors are touched, so a click event raised from within SetDefaultLabel
  // would already reach the settings.
  _isInitialized = true;
  if (_difficulty) _difficulty->SetDefaultLabel(_gameSettings.Difficulty());
  if (_graphics) _graphics->SetDefaultLabel(_gameSettings.GraphicsLevel());
}

void MainGameOptions::Dispose() {
  if (_difficulty) _difficulty->OnLabelClicked.Unsubscribe(_difficultyToken);
  if (_graphics) _graphics->OnLabelClicked.Unsubscribe(_graphicsToken);
}

void MainGameOptions::ChangeDifficulty(Difficulty difficulty) {
  if (_isInitialized) _gameSettings.ChangeDifficulty(difficulty);
}

void MainGameOptions::ChangeGraphics(GraphicsLevel level) {
  if (_isInitialized) _gameSettings.ChangeGraphics(level);
}

}  // namespace game
