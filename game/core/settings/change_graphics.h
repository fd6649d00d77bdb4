#pragma once
// Applies the chosen graphics level to the engine's quality level, now and on
// every change: Low → 2, Medium → 3, High → 4 (levels 0 and 1 are never used).
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/core/settings/game_settings.h"

namespace game {

class ChangeGraphics : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<GameSettings&>;
  explicit ChangeGraphics(GameSettings& gameSettings);
  void Dispose() override;

  static int QualityLevelOf(GraphicsLevel level);

private:
  void UpdateGraphics();

  GameSettings& _gameSettings;
  engine::EventToken _token;
};

}  // namespace game
