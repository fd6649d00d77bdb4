/*
 * Fills one TypeRegistry with the component and asset classes of the libraries and of the
 * composition. It first hands the registry to each library in dependency order, then adds the
 * installers, mechanisms and plot classes. A second template argument names the base class of the
 * type being registered, and bases go in ahead of the classes that name them. The plot part
 * therefore has two steps: RegisterPlot adds a location's templates, then the concrete states are
 * added on top of them.
 */
#include "game/composition/register_game_types.h"

#include "engine/scene/type_registry.h"
#include "game/antagonist/register_antagonist_types.h"
#include "game/base/register_base_types.h"
#include "game/collision/register_collision_types.h"
#include "game/composition/abduction/barn_abduction.h"
#include "game/composition/abduction/cage_abduction.h"
#include "game/composition/abduction/cellar_abduction.h"
#include "game/composition/installers/bootstrap_installer.h"
#include "game/composition/installers/characters_installer.h"
#include "game/composition/installers/data_installers.h"
#include "game/composition/installers/menu_installer.h"
#include "game/composition/installers/scene_installer.h"
#include "game/composition/installers/settings_installer.h"
#include "game/composition/mechanisms/close_trap.h"
#include "game/composition/mechanisms/end_game_interaction.h"
#include "game/composition/mechanisms/trap.h"
#include "game/composition/plot/base_state.h"
#include "game/composition/plot/farm_states.h"
#include "game/composition/plot/lair_states.h"
#include "game/composition/plot/plot_initializer.h"
#include "game/composition/plot/treehouse_states.h"
#include "game/composition/scenes/basket_items_mockup.h"
#include "game/composition/scenes/level_starter.h"
#include "game/core/register_core_types.h"
#include "game/devtools/register_devtools_types.h"
#include "game/player/register_player_types.h"
#include "game/presentation/register_presentation_types.h"
#include "game/publisher/register_publisher_types.h"
#include "game/sounds/register_sounds_types.h"
#include "game/ui/register_ui_types.h"
#include "game/world/register_world_types.h"

namespace game {

namespace {
// Registers the plot classes one location needs, with T its state enum and Kind its initializer.
// For FarmState and FarmInitializer that gives PlotInitializer<FarmState>, then FarmInitializer
// based on it, then BaseState<FarmState>. Template instances are distinct types, so each location
// needs its own call.
template <class T, class Kind>
void RegisterPlot(engine::TypeRegistry& types) {
  types.Component<PlotInitializer<T>>();
  types.Component<Kind, PlotInitializer<T>>();
  types.Component<BaseState<T>>();
}
}  // namespace

void RegisterGameTypes(engine::TypeRegistry& types) {
  // Each library after the libraries below it, whose classes its own may derive from.
  RegisterBaseTypes(types);
  RegisterPublisherTypes(types);
  RegisterCoreTypes(types);
  RegisterPresentationTypes(types);
  RegisterCollisionTypes(types);
  RegisterPlayerTypes(types);
  RegisterAntagonistTypes(types);
  RegisterWorldTypes(types);
  RegisterUiTypes(types);
  RegisterDevtoolsTypes(types);
  RegisterSoundsTypes(types);

  types.Asset<ScenesDataInstaller>();
  types.Asset<PlayerDataInstaller>();
  types.Asset<OtherSettingsInstaller>();
  types.Asset<SoundsDataInstaller>();
  types.Asset<AttentivenessInstaller>();
  types.Component<BootstrapInstaller>();
  types.Component<SceneInstaller>();
  types.Component<CharactersInstaller>();
  types.Component<MenuInstaller>();
  types.Component<SettingsInstaller>();
  types.Component<LevelStarter>();
  types.Component<BasketItemsMockup>();
  types.Component<CageAbduction>();
  types.Component<CellarAbduction>();
  types.Component<BarnAbduction>();
  types.Component<CloseTrap>();
  // The bases named here and on the next line are not registered in this function, so both lines
  // depend on the library calls above.
  types.Component<Trap, DisposableBehaviour>();
  types.Component<EndGameInteraction, EnvironmentInteraction>();

  // These calls supply the BaseState<...> that the state lines below name as their base, so a new
  // location needs its call here before its states.
  RegisterPlot<FarmState, FarmInitializer>(types);
  RegisterPlot<LairState, LairInitializer>(types);
  RegisterPlot<TreehouseState, TreehouseInitializer>(types);
  RegisterPlot<SchoolState, SchoolInitializer>(types);
  RegisterPlot<SawmillState, SawmillInitializer>(types);
  types.Component<FarmStart, BaseState<FarmState>>();
  types.Component<FarmUnlockGate, BaseState<FarmState>>();
  types.Component<FarmReturn, BaseState<FarmState>>();
  types.Component<LairStart, BaseState<LairState>>();
  types.Component<BaseLairState, BaseState<LairState>>();
  // LairPreparation derives from BaseLairState, not directly from BaseState<LairState>, so it must
  // follow the line above.
  types.Component<LairPreparation, BaseLairState>();
  types.Component<LairFinal, BaseState<LairState>>();
  types.Component<TreehouseStart, BaseState<TreehouseState>>();
  types.Component<TreehousePreparation, BaseState<TreehouseState>>();
  types.Component<TreehouseFinal, BaseState<TreehouseState>>();
  types.Component<SchoolStart, BaseState<SchoolState>>();
  types.Component<SawmillStart, BaseState<SawmillState>>();
  // This state is built on SchoolState, as SchoolStart is, so it needs no enum or RegisterPlot
  // call of its own.
  types.Component<AbductionStart, BaseState<SchoolState>>();
}

}  // namespace game
