#include "game/ui/register_ui_types.h"

#include "engine/scene/type_registry.h"
#include "game/ui/end/end_game_view.h"
#include "game/ui/end/share.h"
#include "game/ui/gameplay_ui.h"
#include "game/ui/hints.h"
#include "game/ui/pages/pause_view.h"
#include "game/ui/pages/ui_page_changer.h"
#include "game/ui/rate/pop_up.h"
#include "game/ui/rate/rate_visualizer.h"
#include "game/ui/rate/select_stars.h"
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
  types.Component<UIPageChanger>();
  types.Component<PauseView>();
  types.Component<PopUpPageView>();
  types.Component<SelectStars>();
  types.Component<RateUsEvent>();
  types.Component<EndGameView>();
  types.Component<RecordsView>();
  types.Component<ScreenShotCamera>();
}

}  // namespace game
