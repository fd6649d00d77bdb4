/*
 * Fills the project container with bindings, group by group, from the asset references that the
 * installer holds. InstallBindings is the only entry and calls one Bind method per group. Most
 * services are single instances; those marked NonLazy are created even if nothing asks for them,
 * the others when first needed. Some bindings are limited to named consumers, and the order of
 * groups matters where services take part in the run progress one after another.
 */
#include "game/composition/installers/bootstrap_installer.h"

#include "engine/di/container.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/string_keys.h"
#include "game/composition/installers/required_field.h"
#include "game/composition/installers/timers_installer.h"
#include "game/composition/plot/ep_one_data.h"
#include "game/composition/plot/plot_initializer.h"
#include "game/core/end/clear_time_counter.h"
#include "game/core/end/game_ender.h"
#include "game/core/narrator/states_extension.h"
#include "game/core/end/records.h"
#include "game/core/progress/complete_game_serializer.h"
#include "game/core/progress/game_progress.h"
#include "game/core/progress/items_tracking.h"
#include "game/core/progress/state_serializer.h"
#include "game/core/progress/transportable_tracking.h"
#include "game/core/run/game_state.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/core/settings/change_graphics.h"
#include "game/core/settings/change_graphics_quality.h"
#include "game/core/settings/game_settings.h"
#include "game/player/input/input_system.h"
#include "game/publisher/advertisement.h"
#include "game/ui/end/end_game_view.h"
#include "game/ui/hints/hints_system.h"
#include "game/ui/rate/rate_us.h"
#include "game/world/scene_collectables.h"
#include "game/world/scene_state/scene_states_serializer.h"

namespace game {

namespace {
// A location's plot, visible only to its scene's initializer and to the episode's rules.
template <class T, class TPlot>
void BindLocationPlot(engine::di::Container& container) {
  // Both contracts lead to one TPlot, so a consumer that asks for ScenePlot<FarmState> and one
  // that asks for FarmPlot share the same object and its state. A class outside the two listed
  // below can't resolve either contract through this binding.
  container.Bind<ScenePlot<T>, TPlot>()
      .template To<TPlot>()
      .AsSingle()
      .template WhenInjectedInto<PlotInitializer<T>, EPOneData::PlotEPOne>();
}
}  // namespace

// The order of calls carries meaning: BindGameSettings registers StatesExtension, BindHints then
// HintsSystem, and BindTime ClearTimeCounter. Moving one of these three past another changes the
// order in which they take part in the run progress.
void BootstrapInstaller::InstallBindings(engine::di::Container& container) {
  BindPlatform(container);
  BindSoundsPlayer(container);
  BindSceneTransfer(container);
  BindInputService(container);
  BindSerializers(container);
  BindPlot(container);
  BindGameSettings(container);
  BindAds(container);
  BindRate(container);
  BindHints(container);
  BindTime(container);
}

void BootstrapInstaller::BindPlatform(engine::di::Container& container) {
  container.Bind<PlatformSettings>().FromInstance(*_platformSettings);
}

void BootstrapInstaller::BindSoundsPlayer(engine::di::Container& container) {
  const std::string owner = "the bootstrap installer";
  engine::AudioSource& uiAudio = RequiredField(_uiAudio, owner, "_uiAudio");
  // Two bindings of the same class need AsCached, which keeps one instance per binding, where
  // AsSingle would claim the type for a single one. The ids tell them apart and must match the
  // ones in ChangeSnapshot::Gameplay and ChangeSnapshot::Menu. Each player has its own music
  // source, but both get the same uiAudio.
  container.Bind<SoundsPlayer, engine::di::IDisposable>()
      .To<SoundsPlayer>()
      .AsCached()
      .WithArguments(&RequiredField(_gameplayMusic, owner, "_gameplayMusic"), &uiAudio)
      .WithId(std::string(StringKeys::GameplaySoundInject.View()));
  container.Bind<SoundsPlayer, engine::di::IDisposable>()
      .To<SoundsPlayer>()
      .AsCached()
      .WithArguments(&RequiredField(_menuMusic, owner, "_menuMusic"), &uiAudio)
      .WithId(std::string(StringKeys::MenuSoundInject.View()));
}

void BootstrapInstaller::BindSceneTransfer(engine::di::Container& container) {
  container.Bind<SceneTransfer>().AsSingle().WithArguments(_loadScreen.Get()).NonLazy();
}

void BootstrapInstaller::BindInputService(engine::di::Container& container) {
  // Only the interface is bound here, so consumers ask for IInputSystem and not for InputSystem.
  container.Bind<IInputSystem>().To<InputSystem>().AsSingle();
}

void BootstrapInstaller::BindSerializers(engine::di::Container& container) {
  // The condition is a closed list of consumers. A new class that takes StateSerializer has to be
  // added to it, or its injection fails to resolve; the same holds for CollectableSerializer
  // below. GameProgress is in both lists.
  container.BindInterfacesAndSelfTo<StateSerializer>()
      .AsSingle()
      .WhenInjectedInto<SceneStatesSerializer<DisposableState>, SceneStatesSerializer<OpeningState>, GameEnder,
                        GameProgress>();
  container.BindInterfacesAndSelfTo<CollectableSerializer>()
      .AsSingle()
      .WhenInjectedInto<SceneStatesSerializer<CollectableState>, SceneCollectables, RecordsView, GameProgress>();
  container.BindInterfacesAndSelfTo<ItemsTracking>().AsSingle().WithArguments(_itemsData.Get());
  container.BindInterfacesAndSelfTo<TransportableTracking>().AsSingle();
  container.BindInterfacesAndSelfTo<CompleteGameSerializer>().AsSingle();
  // Gets the same hint set that BindHints passes to HintsSystem, so both work from one list of
  // hints.
  container.Bind<HintsSerializer>().AsSingle().WithArguments(
      &RequiredField(_hintsData, "the bootstrap installer", "_hintsData"));
  container.BindInterfacesAndSelfTo<GameProgress>().AsSingle().NonLazy();
}

void BootstrapInstaller::BindPlot(engine::di::Container& container) {
  // The episode's data and rules are created up front. The location plots bound below have no
  // NonLazy, so each is made when an allowed consumer first needs it. A new location needs its own
  // BindLocationPlot line with its state and plot types.
  container.BindInterfacesAndSelfTo<EPOneData>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<EPOneData::PlotEPOne>().AsSingle().NonLazy();
  BindLocationPlot<FarmState, FarmPlot>(container);
  BindLocationPlot<LairState, LairPlot>(container);
  BindLocationPlot<TreehouseState, TreehousePlot>(container);
  BindLocationPlot<SchoolState, SchoolPlot>(container);
  BindLocationPlot<SawmillState, SawmillPlot>(container);
}

void BootstrapInstaller::BindGameSettings(engine::di::Container& container) {
  container.Bind<GameSettings>().AsSingle().WithArguments(_difficultyData.Get(), _graphicsData.Get()).NonLazy();
  // These services may have no consumer that injects them; NonLazy makes sure they exist anyway.
  container.BindInterfacesAndSelfTo<ChangeGraphicsQuality>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<GameState>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<StatesExtension>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<ChangeGraphics>().AsSingle().NonLazy();
  container.Bind<GameEnder>().AsSingle().NonLazy();
}

void BootstrapInstaller::BindAds(engine::di::Container& container) {
  // The choice of ads implementation sits in this one line; code that injects IAdsManager doesn't
  // depend on EmptyAdsManager.
  container.Bind<IAdsManager>().To<EmptyAdsManager>().AsSingle();
  container.BindInterfacesAndSelfTo<Advertisement>().AsSingle();
}

void BootstrapInstaller::BindRate(engine::di::Container& container) { container.Bind<RateUs>().AsSingle(); }

void BootstrapInstaller::BindHints(engine::di::Container& container) {
  // A participant of the run progress, after StatesExtension and before ClearTimeCounter.
  container.BindInterfacesAndSelfTo<HintsSystem>()
      .AsSingle()
      .WithArguments(&RequiredField(_hintsData, "the bootstrap installer", "_hintsData"),
                     &RequiredField(_hintCountSet, "the bootstrap installer", "_hintCountSet"))
      .NonLazy();
}

void BootstrapInstaller::BindTime(engine::di::Container& container) {
  container.Install<TimersInstaller>();
  container.BindInterfacesAndSelfTo<Records>().AsSingle();
  // Stays behind the HintsSystem binding, which has to come earlier in the run progress.
  container.BindInterfacesAndSelfTo<ClearTimeCounter>().AsSingle();
}

}  // namespace game
