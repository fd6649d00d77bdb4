#pragma once
// SceneIconSwitcher: which travel-map icons can be chosen. Once injected it
// indexes its icons by scene path (a second icon with a path already taken is
// an error and left out) and makes every icon unavailable. The icon of the
// current scene is always highlighted and unavailable. UpdateSceneIcons makes
// the listed locations' icons `isEnable` (paths without an icon are skipped);
// with RewriteAll every other icon is made unavailable first.
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/scenes/scene_args.h"
#include "game/ui/scene_icon.h"

namespace game {

class SceneTransfer;

enum class IconSwitchMode { Default = 0, RewriteAll = 1 };
ENGINE_ENUM(IconSwitchMode, Default, RewriteAll)

class SceneIconSwitcher : public engine::Component {
public:
  void Construct(SceneTransfer& sceneTransfer);

  void UpdateSceneIcons(const std::vector<SceneIcon*>& icons, bool isEnable);
  void UpdateSceneIcons(const std::vector<SceneArgs>& sceneArgs, bool isEnable);
  void UpdateSceneIcons(const std::vector<SceneArgs>& sceneArgs, bool isEnable, IconSwitchMode mode);
  void SwitchSceneIcon(SceneIcon& icon, bool value);

  template <class V>
  void Fields(V& v) {
    v("_sceneIcons", _sceneIcons);
  }

private:
  std::vector<SceneIcon*> AllIcons() const;

  std::vector<engine::Ref<SceneIcon>> _sceneIcons;
  engine::OrderedMap<std::string, engine::Ref<SceneIcon>> _iconAvailability;
  SceneTransfer* _sceneTransfer = nullptr;
};

}  // namespace game
