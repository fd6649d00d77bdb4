#include "game/core/register_core_types.h"

#include "engine/scene/type_registry.h"
#include "game/base/settings/camera_settings.h"
#include "game/base/settings/difficulty_data.h"
#include "game/base/settings/graphics_data.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/settings/scenes_data.h"
#include "game/composition/installers/bootstrap_installer.h"
#include "game/composition/installers/characters_installer.h"
#include "game/composition/installers/data_installers.h"
#include "game/composition/installers/menu_installer.h"
#include "game/composition/installers/scene_installer.h"
#include "game/composition/installers/settings_installer.h"
#include "game/composition/plot/base_state.h"
#include "game/composition/plot/plot_initializer.h"
#include "game/composition/scenes/level_starter.h"
#include "game/core/pause/target_fps.h"
#include "game/core/scenes/isolated_cutscene.h"
#include "game/core/scenes/load_build_scene.h"
#include "game/core/scenes/load_screen.h"
#include "game/presentation/faders/platform_identifier.h"
#include "game/world/scene_state/object_states.h"

namespace game {

namespace {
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
  types.Asset<OtherSettingsInstaller>();
  types.Asset<SoundsDataInstaller>();
  types.Component<BootstrapInstaller>();
  types.Component<SceneInstaller>();
  types.Component<CharactersInstaller>();
  types.Component<MenuInstaller>();
  types.Component<SettingsInstaller>();

  types.Component<PlatformIdentifier>();
  types.Component<MBPlatfotmIdentifier, PlatformIdentifier>();
  types.Component<GOPlatfotmIdentifier, PlatformIdentifier>();
  types.Component<TargetFPS>();
  types.Component<LoadScreen>();
  types.Component<LoadBuildScene>();
  types.Component<LevelStarter>();
  types.Component<IsolatedCutscene>();

  RegisterPlot<FarmState, FarmInitializer>(types);
  RegisterPlot<LairState, LairInitializer>(types);
  RegisterPlot<TreehouseState, TreehouseInitializer>(types);
  RegisterPlot<SchoolState, SchoolInitializer>(types);
  RegisterPlot<SawmillState, SawmillInitializer>(types);
}

}  // namespace game
