/*
 * Names the core module's asset and component types to the registry it is given. It keeps no state
 * of its own, and the plot types go through a small template so that each location is registered
 * in the same way. A type that others name as their second argument is registered ahead of them.
 */
#include "game/core/core_types.h"

#include "engine/scene/type_registry.h"
#include "game/core/installers/bootstrap_installer.h"
#include "game/core/installers/characters_installer.h"
#include "game/core/installers/data_installers.h"
#include "game/core/installers/menu_installer.h"
#include "game/core/installers/scene_installer.h"
#include "game/core/installers/settings_installer.h"
#include "game/core/pause/target_fps.h"
#include "game/core/plot/base_state.h"
#include "game/core/plot/plot_initializer.h"
#include "game/core/scene_state/object_states.h"
#include "game/core/scenes/isolated_cutscene.h"
#include "game/core/scenes/level_starter.h"
#include "game/core/scenes/load_build_scene.h"
#include "game/core/scenes/load_screen.h"
#include "game/core/settings/camera_settings.h"
#include "game/core/settings/difficulty_data.h"
#include "game/core/settings/graphics_data.h"
#include "game/core/settings/platform_identifier.h"
#include "game/core/settings/platform_settings.h"
#include "game/core/settings/scenes_data.h"

namespace game {

namespace {
// Registers the set of types one plot needs. With FarmState and FarmInitializer it adds
// PlotInitializer<FarmState>, then FarmInitializer tied to that same template, then
// BaseState<FarmState>. Kind has to belong to T, because the second call pairs it with
// PlotInitializer<T>.
template <class T, class Kind>
void RegisterPlot(engine::TypeRegistry& types) {
  types.Component<PlotInitializer<T>>();
  types.Component<Kind, PlotInitializer<T>>();
  types.Component<BaseState<T>>();
}
}  // namespace

void RegisterCoreTypes(engine::TypeRegistry& types) {
  types.Asset<PlatformSettings>();
  types.Asset<DifficultySettings>();
  types.Asset<DifficultyData>();
  types.Asset<GraphicsSettings>();
  types.Asset<GraphicsData>();
  types.Asset<CameraSettings>();
  types.Asset<ScenesData>();
  types.Asset<StateDataSet>();

  types.Asset<ScenesDataInstaller>();
  types.Asset<PlayerDataInstaller>();
  types.Asset<OtherSettingsInstaller>();
  types.Asset<SoundsDataInstaller>();
  types.Component<BootstrapInstaller>();
  types.Component<SceneInstaller>();
  types.Component<CharactersInstaller>();
  types.Component<MenuInstaller>();
  types.Component<SettingsInstaller>();

  types.Component<PlatformIdentifier>();
  // This type and the next both name PlatformIdentifier as their second argument, which is why it
  // stands just before them, the same order RegisterPlot keeps.
  types.Component<MBPlatfotmIdentifier, PlatformIdentifier>();
  types.Component<GOPlatfotmIdentifier, PlatformIdentifier>();
  types.Component<TargetFPS>();
  types.Component<LoadScreen>();
  types.Component<LoadBuildScene>();
  types.Component<LevelStarter>();
  types.Component<IsolatedCutscene>();

  // One call per plot state. A new location needs its own line here, with its state and the
  // matching initializer.
  RegisterPlot<FarmState, FarmInitializer>(types);
  RegisterPlot<LairState, LairInitializer>(types);
  RegisterPlot<TreehouseState, TreehouseInitializer>(types);
  RegisterPlot<SchoolState, SchoolInitializer>(types);
  RegisterPlot<SawmillState, SawmillInitializer>(types);
}

}  // namespace game
