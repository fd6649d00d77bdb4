#include "game/ui/register_ui_types.h"

#include "engine/scene/type_registry.h"
#include "game/ui/gameplay_ui.h"
#include "game/ui/hints.h"
#include "game/ui/scene_icons.h"
#include "game/ui/start_game.h"
#include "game/ui/widgets/button_animation.h"
#include "game/ui/widgets/button_state.h"
#include "game/ui/widgets/switch_anchors.h"
#include "game/ui/widgets/tab.h"
#include "game/ui/widgets/text_helpers.h"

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
  types.Component<ButtonAnimation>();
  types.Component<ButtonSelectAnimation>();
  types.Method<ButtonSelectAnimation>("SetActive", &ButtonSelectAnimation::SetActive);
  types.Component<ButtonStateSwitcher>();
  types.Component<Tab>();
  types.Method<Tab>("ShowTab", &Tab::ShowTab);
  types.Method<Tab>("Close", &Tab::Close);
  types.Component<SwitchAnchors>();
  types.Method<SwitchAnchors>("SetActive", &SwitchAnchors::SetActive);
  types.Component<LocalizeText>();
  // One name for both forms: a toggle passes its value, a plain call passes true.
  types.Method<LocalizeText>("Localize", static_cast<void (LocalizeText::*)(bool)>(&LocalizeText::Localize));
  types.Component<CopyText>();
  types.Method<CopyText>("Copy", &CopyText::Copy);
}

}  // namespace game
