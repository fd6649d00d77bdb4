/*
 * Tells the type registry about the interface's classes, so that scene content can use them. A
 * component entry names the class and, where one is given, its base; a method entry binds a string
 * to a member function and follows its component's entry. A base that is registered here comes
 * before the types that name it, an order to keep when adding entries.
 */
#include "game/ui/register_ui_types.h"

#include "engine/scene/type_registry.h"
#include "game/ui/button_switchers.h"
#include "game/ui/end/end_game_view.h"
#include "game/ui/end/share.h"
#include "game/ui/hints/hint_entities.h"
#include "game/ui/hints/hints_visualizer.h"
#include "game/ui/hud_switchers.h"
#include "game/ui/items_notes.h"
#include "game/ui/lock_ui.h"
#include "game/ui/menu/menu_decor.h"
#include "game/ui/menu/menu_initialize.h"
#include "game/ui/menu/menu_views.h"
#include "game/ui/message_behaviour.h"
#include "game/ui/pages/pause_view.h"
#include "game/ui/pages/ui_page_changer.h"
#include "game/ui/player_hud.h"
#include "game/ui/rate/pop_up.h"
#include "game/ui/rate/rate_visualizer.h"
#include "game/ui/rate/select_stars.h"
#include "game/ui/scene_icons.h"
#include "game/ui/scene_selector.h"
#include "game/ui/status_widgets.h"
#include "game/ui/switch_hud.h"
#include "game/ui/widgets/button_animation.h"
#include "game/ui/widgets/button_state.h"
#include "game/ui/widgets/difficulty_label.h"
#include "game/ui/widgets/switch_anchors.h"
#include "game/ui/widgets/tab.h"
#include "game/ui/widgets/text_helpers.h"

namespace game {

void RegisterUiTypes(engine::TypeRegistry& types) {
  types.Component<SceneIcon>();
  // Click raises the same event as a pointer click, so content can press an icon without a
  // pointer. The string is independent of the C++ name, so renaming the method need not change it.
  types.Method<SceneIcon>("Click", &SceneIcon::Click);
  // A template instance, given its name explicitly, unlike the other components here. Its base,
  // BaseAnimation, has no entry in this function.
  types.Component<UISelector<SceneIcon>, BaseAnimation>("UISelector<SceneIcon>");
  types.Component<SceneSelector, UISelector<SceneIcon>>();
  types.Component<SceneSelectListener>();
  types.Component<SceneIconSwitcher>();
  // Data rather than a scene component: a SceneIcon refers to it and takes its location's sprite
  // from it.
  types.Asset<ScenesVisualizationData>();
  // The main menu.
  types.Component<MenuInitialize>();
  // Named as the base by the six menu pages that follow.
  types.Component<PageView>();
  types.Component<MainPageView, PageView>();
  types.Component<SettingsPageView, PageView>();
  types.Component<PlayPageView, PageView>();
  types.Component<AchievementsPageView, PageView>();
  types.Component<RatePageView, PageView>();
  types.Component<AutorsPageView, PageView>();
  types.Component<OurGameLinks>();
  types.Component<MenuHare>();
  types.Method<MenuHare>("OnDropAnimation", &MenuHare::OnDropAnimation);
  types.Component<BootScene>();
  types.Asset<HintData>();
  types.Asset<HintDataSet>();
  types.Asset<HintCountSet>();
  // The hints journal and the hint entities.
  types.Component<HintView>();
  types.Component<ContentRow>();
  types.Component<HintsTable>();
  types.Component<HintComponent>();
  types.Component<DescriptionHint, HintComponent>();
  types.Component<SceneHint, HintComponent>();
  types.Component<LinksHint, HintComponent>();
  types.Component<HintLinkButton>();
  types.Component<HintEntity>();
  types.Component<CollectingHintEntity, HintEntity>();
  types.Component<BikeHintEntity, HintEntity>();
  types.Component<DisposableHintEntity, HintEntity>();
  types.Component<DrivingHintEntity, HintEntity>();
  types.Component<UpdateItemsNotes>();
  // The HUD and its switches.
  types.Component<PlayerHUD>();
  // SwitchButtonFade is only named as the base, with no entry of its own here. PlayerHUD uses the
  // derived type for the crouch button, which swaps sprites, and the base type for the interaction
  // button.
  types.Component<SwitchButtonSprite, SwitchButtonFade>();
  types.Component<SwitchSprite>();
  // PlayerHUD plays this one as its new-hint flash.
  types.Component<TemporarySwitchSprite>();
  types.Component<AnimatableOpenSwitcher>();
  types.Component<SwitchApplyBehaviour>();
  types.Component<SwitchReturnBehaviour>();
  types.Component<FadableNotification>();
  types.Component<LockUI>();
  // The one record in this list, registered as neither a component nor an asset.
  types.Record<SwitchHud>();
  // The message lines and the status widgets.
  types.Component<SwitchText>();
  types.Component<MessageBehaviour>();
  types.Method<MessageBehaviour>("Enable", &MessageBehaviour::Enable);
  types.Method<MessageBehaviour>("Disable", &MessageBehaviour::Disable);
  types.Component<MessageSender>();
  types.Component<LifesUI>();
  types.Component<CollectableUI>();
  types.Component<ItemsNote>();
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
  types.Component<DifficultyLabel, MenuLabel<Difficulty>>();
  types.Component<CopyText>();
  types.Method<CopyText>("Copy", &CopyText::Copy);
  types.Component<UIPageChanger>();
  types.Component<PauseView>();
  // Only the view is registered: PopUpPlayer, which drives it, is not a component and receives the
  // view through its constructor.
  types.Component<PopUpPageView>();
  types.Component<SelectStars>();
  // It has no fields for content to fill: the dialog it opens arrives through Construct, and
  // TryInvoke returns true even without one.
  types.Component<RateUsEvent>();
  types.Component<EndGameView>();
  types.Component<RecordsView>();
  types.Component<ScreenShotCamera>();
}

}  // namespace game
