#include "game/core/settings/change_graphics_quality.h"

#include "engine/core/log.h"

namespace game {

ChangeGraphicsQuality::ChangeGraphicsQuality(GameSettings& gameSettings, VisualSettings& visualSettings)
    : _gameSettings(gameSettings), _visualSettings(visualSettings) {
  _token = _gameSettings.OnGraphicsChanged.Subscribe([this] { SetGraphics(); });
  SetGraphics();
}

void ChangeGraphicsQuality::Dispose() { _gameSettings.OnGraphicsChanged.Unsubscribe(_token); }

void ChangeGraphicsQuality::SetGraphics() {
  engine::Shader* shader = _gameSettings.GetGraphicsSettings().Shader();
  if (!shader) {
    if (!_visualSettings.ChangeableMaterials().empty())
      engine::Log::Error("The graphics level {0} has no shader: the changeable materials keep theirs",
                         engine::EnumName(_gameSettings.GraphicsLevel()));
    return;
  }
  for (const engine::Ref<engine::Material>& material : _visualSettings.ChangeableMaterials())
    if (engine::Material* m = material.Get()) m->SetShader(shader);
}

}  // namespace game
