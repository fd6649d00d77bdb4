#include "game/core/settings/game_settings.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/base/string_keys.h"

namespace game {

namespace {
template <class E>
E ReadPreference(const char* key, E fallback) {
  auto parsed = engine::EnumParse<E>(engine::Prefs::GetString(key));
  return parsed ? *parsed : fallback;
}
}  // namespace

GameSettings::GameSettings(DifficultyData& difficultyData, GraphicsData& graphicsData, PlatformSettings& platformSettings)
    : _difficultyData(difficultyData), _graphicsData(graphicsData), _platformSettings(platformSettings) {
  _difficulty = ReadPreference(StringKeys::DifficultyKey, game::Difficulty::Low);
  _graphicsLevel = ReadPreference(StringKeys::GraphicsKey,
                                  _platformSettings.IsMobile() ? game::GraphicsLevel::Medium : game::GraphicsLevel::High);
  engine::Log::Info("Difficulty is {0}", _difficulty);
  engine::Log::Info("Graphics is {0}", _graphicsLevel);
}

const DifficultySettings& GameSettings::GetDifficultySettings() const {
  switch (_difficulty) {
    case game::Difficulty::Ghost: return _difficultyData.Ghost();
    case game::Difficulty::Low: return _difficultyData.Low();
    case game::Difficulty::Medium: return _difficultyData.Medium();
    case game::Difficulty::Hard: return _difficultyData.Hard();
  }
  throw std::logic_error("Not implemented: difficulty " + engine::EnumName(_difficulty));
}

const GraphicsSettings& GameSettings::GetGraphicsSettings() const {
  switch (_graphicsLevel) {
    case game::GraphicsLevel::Low: return _graphicsData.Low();
    case game::GraphicsLevel::Medium: return _graphicsData.Medium();
    case game::GraphicsLevel::High: return _graphicsData.High();
  }
  throw std::logic_error("Not implemented: graphics level " + engine::EnumName(_graphicsLevel));
}

void GameSettings::ChangeDifficulty(game::Difficulty difficulty) {
  _difficulty = difficulty;
  OnDifficultyChanged.Raise();
  engine::Prefs::SetString(StringKeys::DifficultyKey, engine::EnumName(_difficulty));
}

void GameSettings::ChangeGraphics(game::GraphicsLevel graphicsLevel) {
  _graphicsLevel = graphicsLevel;
  OnGraphicsChanged.Raise();
  engine::Prefs::SetString(StringKeys::GraphicsKey, engine::EnumName(_graphicsLevel));
}

}  // namespace game
