#pragma once
// GameSettings: the chosen difficulty and graphics level, kept in the
// preferences "Difficulty" and "Graphics" as member names, with the tuning
// asset of each. A change raises its event first and stores the preference after.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "game/base/settings/difficulty_data.h"
#include "game/base/settings/game_enums.h"
#include "game/base/settings/graphics_data.h"
#include "game/base/settings/platform_settings.h"

namespace game {

class GameSettings {
public:
  using Inject = engine::di::Ctor<DifficultyData&, GraphicsData&, PlatformSettings&>;
  // Reads both preferences; a missing or unknown name gives Low difficulty, and
  // Medium graphics on mobile, High elsewhere.
  GameSettings(DifficultyData& difficultyData, GraphicsData& graphicsData, PlatformSettings& platformSettings);

  game::Difficulty Difficulty() const { return _difficulty; }
  game::GraphicsLevel GraphicsLevel() const { return _graphicsLevel; }

  // Throws std::logic_error for a value that is no member.
  const DifficultySettings& GetDifficultySettings() const;
  const GraphicsSettings& GetGraphicsSettings() const;

  void ChangeDifficulty(game::Difficulty difficulty);
  void ChangeGraphics(game::GraphicsLevel graphicsLevel);

  engine::Event<> OnDifficultyChanged;
  engine::Event<> OnGraphicsChanged;

private:
  DifficultyData& _difficultyData;
  GraphicsData& _graphicsData;
  PlatformSettings& _platformSettings;
  game::Difficulty _difficulty;
  game::GraphicsLevel _graphicsLevel;
};

}  // namespace game
