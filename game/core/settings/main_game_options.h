#pragma once
// Connects the difficulty and graphics selectors (either may be absent) to the
// game settings. Clicks before Initialize change nothing.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/ui/label_selector.h"
#include "game/core/settings/game_settings.h"

namespace game {

class MainGameOptions : public engine::di::IInitializable, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<GameSettings&, SelectDifficulty*, SelectGraphics*>;
  MainGameOptions(GameSettings& gameSettings, SelectDifficulty* difficulty, SelectGraphics* graphics);

  // Once: shows the current choices on the selectors.
  void Initialize() override;
  void Dispose() override;

  SelectDifficulty* DifficultySelector() const { return _difficulty; }
  SelectGraphics* GraphicsSelector() const { return _graphics; }

private:
  void ChangeDifficulty(Difficulty difficulty);
  void ChangeGraphics(GraphicsLevel level);

  GameSettings& _gameSettings;
  SelectDifficulty* _difficulty;
  SelectGraphics* _graphics;
  bool _isInitialized = false;
  engine::EventToken _difficultyToken, _graphicsToken;
};

}  // namespace game
