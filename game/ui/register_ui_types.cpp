#include "game/ui/register_ui_types.h"

#include "engine/scene/type_registry.h"
#include "game/ui/gameplay_ui.h"
#include "game/ui/hints.h"
#include "game/ui/scene_icons.h"
#include "game/ui/start_game.h"

namespace game {

void RegisterUiTypes(engine::TypeRegistry& types) {
  types.Component<SceneIcon>();
  types.Method<SceneIcon>("Click", &SceneIcon::Click);
  types.Component<SceneSelector>();
  types.Component<SceneIconSwitcher>();
  types.Component<MenuActions>();
  types.Asset<HintDataSet>();
  types.Component<UpdateItemsNotes>();
  types.Method<MenuActions>("NewGame", &MenuActions::NewGame);
  types.Method<MenuActions>("ContinueGame", &MenuActions::ContinueGame);
}

}  // namespace game
