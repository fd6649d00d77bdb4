#include "game/core/settings/change_graphics.h"

#include <stdexcept>

#include "engine/render/quality_settings.h"

namespace game {

ChangeGraphics::ChangeGraphics(GameSettings& gameSettings) : _gameSettings(gameSettings) {
  _token = _gameSettings.OnGraphicsChanged.Subscribe([this] { UpdateGraphics(); });
  UpdateGraphics();
}

void ChangeGraphics::Dispose() { _gameSettings.OnGraphicsChanged.Unsubscribe(_token); }

int ChangeGraphics::QualityLevelOf(GraphicsLevel level) {
  switch (level) {
    case GraphicsLevel::Low: return 2;
    case GraphicsLevel::Medium: return 3;
    case GraphicsLevel::High: return 4;
  }
  throw std::logic_error("Not implemented: graphics level " + engine::EnumName(level));
}

void ChangeGraphics::UpdateGraphics() {
  engine::QualitySettings::SetQualityLevel(QualityLevelOf(_gameSettings.GraphicsLevel()), true);
}

}  // namespace game
