#include "game/composition/installers/scene_installer.h"

#include <stdexcept>
#include <string>

#include "engine/di/container.h"
#include "game/antagonist/check_volume.h"
#include "game/composition/scenes/travel.h"
#include "game/core/end/clear_time_counter.h"
#include "game/core/end/exit_scene.h"
#include "game/core/pause/pause.h"
#include "game/core/settings/main_game_options.h"
#include "game/world/scene_state/scene_loader.h"

namespace game {

// Not bound yet, in their places:
//   BindFactory: IRuntimeFactory<Item> to DefaultFactory<Item>.
//   BindItemsServices, before SceneLoader: BreakItems (eager), ISpawner<Item> to ItemsSpawner,
//     SceneStorageHandler, SceneItems, SceneStatesSerializer<DisposableState>,
//     SceneStatesSerializer<OpeningState>, SceneStatesSerializer<CollectableState>;
//     after it: SceneCollectables, ThrowingItems (eager), HintEntitysHandler.
//   BindTransportables: SceneTransportables (eager).
//   BindSounds: ChangeSnapshot (eager; argument _pageChanger), ISoundPlayer (given instance
//     _phraseSound), GameplaySound (eager).
//   BindPopUp: PopUpPlayer (argument _popUp).
//   BindRate: GameplayRateVisualizer (eager; arguments _selectStars, _rateLater, _rateNever).
//   BindStateExtensions: StatesExtension.Phrases (eager).
//   BindTimersUpdate, before UpdateClearTime: GameplayTimersUpdate (eager; argument _starter).
//   BindUtils: Vibrations (eager; argument _vibrationDatas), before CheckVolume.

void SceneInstaller::InstallBindings(engine::di::Container& container) {
  BindInitializer(container);
  BindItemsServices(container);
  BindPause(container);
  BindTravel(container);
  BindGameOptions(container);
  BindTimersUpdate(container);
  BindUtils(container);
}

void SceneInstaller::BindInitializer(engine::di::Container& container) {
  IPlotInitializer* initializer = _starter->PlotInitializer();
  if (!initializer)
    throw std::invalid_argument("the level starter " + _starter->gameObject().Path() + " has no plot initializer");
  container.Bind<IPlotInitializer>().FromInstance(*initializer);
}

void SceneInstaller::BindItemsServices(engine::di::Container& container) { container.Bind<SceneLoader>().AsSingle(); }

void SceneInstaller::BindPause(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<Pause>().AsSingle().WithArguments(_pageChanger.Get()).NonLazy();
}

void SceneInstaller::BindTravel(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<Travel>()
      .AsSingle()
      .WithArguments(static_cast<IAnimatable*>(_travelAnimation.Get()))
      .NonLazy();
}

void SceneInstaller::BindGameOptions(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<MainGameOptions>().AsSingle().WithArguments(_graphics.Get()).NonLazy();
}

void SceneInstaller::BindTimersUpdate(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<UpdateClearTime>().AsSingle().NonLazy();
}

void SceneInstaller::BindUtils(engine::di::Container& container) { container.Bind<CheckVolume>().AsSingle(); }

}  // namespace game
