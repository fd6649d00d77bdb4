#include "game/ui/register_ui_types.h"

#include "engine/scene/type_registry.h"
#include "game/base/ui/label_selector.h"
#include "game/base/ui/slider_extension.h"
#include "game/base/ui/ui_page_changer.h"
#include "game/core/settings/settings_transparency_getter.h"
#include "game/presentation/faders/register_types.h"
#include "game/ui/scene_icons.h"
#include "game/ui/start_game.h"

namespace game {

void RegisterUiTypes(engine::TypeRegistry& types) {
  types.Component<SelectDifficulty>();
  types.Component<SelectGraphics>();
  types.Component<SliderExtension, engine::ui::Slider>();
  types.Component<UIPageChanger>();
  types.Component<SceneIcon>();
  types.Method<SceneIcon>("Click", &SceneIcon::Click);
  types.Component<SceneSelector>();
  types.Component<SceneIconSwitcher>();
  types.Component<MenuActions>();
  types.Method<MenuActions>("NewGame", &MenuActions::NewGame);
  types.Method<MenuActions>("ContinueGame", &MenuActions::ContinueGame);
  types.Component<SettingsTransparencyGetter>();
  RegisterPlatformSwitchTypes(types);
}

}  // namespace game
