#pragma once
// ChangeGraphicsQuality: gives every changeable material of the visual settings
// the shader of the current graphics level, when it is made and on every change
// of level (before the level's preference is written), until disposed. A level
// without a shader leaves the materials as they are, with a logged error.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/settings/visual_settings.h"
#include "game/core/settings/game_settings.h"

namespace game {

class ChangeGraphicsQuality : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<GameSettings&, VisualSettings&>;
  ChangeGraphicsQuality(GameSettings& gameSettings, VisualSettings& visualSettings);

  void SetGraphics();
  void Dispose() override;

private:
  GameSettings& _gameSettings;
  VisualSettings& _visualSettings;
  engine::EventToken _token;
};

}  // namespace game
