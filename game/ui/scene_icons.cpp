#include "game/ui/scene_icons.h"

#include "game/core/scenes/scene_transfer.h"

namespace game {

void SceneIconSwitcher::Construct(SceneTransfer& transfer) { _transfer = &transfer; }

void SceneIconSwitcher::UpdateSceneIcons(const std::vector<SceneArgs>& sceneArgs, bool isEnable, IconSwitchMode mode) {
  if (mode == IconSwitchMode::RewriteAll)
    for (auto& icon : _icons)
      if (icon) icon->SetAvailable(false);
  const std::string current = _transfer ? _transfer->CurrentScene() : std::string();
  for (const SceneArgs& args : sceneArgs) {
    for (auto& icon : _icons) {
      if (!icon || icon->Args().Scene() != args.Scene()) continue;
      if (args.Scene().path == current) {
        icon->SetHighlighted(true);
        icon->SetAvailable(false);
      } else {
        icon->SetAvailable(isEnable);
      }
    }
  }
}

}  // namespace game
