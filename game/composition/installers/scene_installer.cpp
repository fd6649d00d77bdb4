/*
 * Registers the services that a game scene runs on, in thirteen steps called from InstallBindings.
 * Objects placed in the scene are bound as instances or passed as arguments, and the remaining
 * services are left for the container to construct. Mandatory fields throw when empty, so a badly
 * filled scene fails during installation and not in play. Services marked NonLazy are created even
 * if nothing requests them; the others wait until they are needed.
 */
#include "game/composition/installers/scene_installer.h"

#include <stdexcept>
#include <string>

#include "engine/di/container.h"
#include "game/antagonist/check_volume.h"
#include "game/composition/audio/change_snapshot.h"
#include "game/composition/installers/required_field.h"
#include "game/composition/narrator/gameplay_timers_update.h"
#include "game/composition/narrator/states_extension_phrases.h"
#include "game/composition/scenes/travel.h"
#include "game/core/end/clear_time_counter.h"
#include "game/core/end/exit_scene.h"
#include "game/core/pause/pause.h"
#include "game/core/settings/main_game_options.h"
#include "game/sounds/vibrations.h"
#include "game/world/break_items.h"
#include "game/ui/hints/hint_entities.h"
#include "game/ui/rate/rate_visualizer.h"
#include "game/world/items_spawner.h"
#include "game/world/scene_collectables.h"
#include "game/world/scene_state/scene_loader.h"
#include "game/world/scene_state/scene_transportables.h"
#include "game/world/storages.h"
#include "game/world/throwing_items.h"

namespace game {

// The level starter is used in the second step, so a starter without a plot initializer stops the
// installation after only the item factory has been bound.
void SceneInstaller::InstallBindings(engine::di::Container& container) {
  BindFactory(container);
  BindInitializer(container);
  BindItemsServices(container);
  BindTransportables(container);
  BindPause(container);
  BindSounds(container);
  BindTravel(container);
  BindPopUp(container);
  BindRate(container);
  BindGameOptions(container);
  BindStateExtensions(container);
  BindTimersUpdate(container);
  BindUtils(container);
}

void SceneInstaller::BindInitializer(engine::di::Container& container) {
  // The initializer belongs to the starter and is bound as it is, so those who inject
  // IPlotInitializer get the one this scene was set up with.
  IPlotInitializer* initializer = _starter->PlotInitializer();
  // The message carries the starter's object path, which shows where in the scene to look.
  if (!initializer)
    throw std::invalid_argument("the level starter " + _starter->gameObject().Path() + " has no plot initializer");
  container.Bind<IPlotInitializer>().FromInstance(*initializer);
}

void SceneInstaller::BindFactory(engine::di::Container& container) {
  // Only the interface is bound, so users of the factory do not depend on DefaultFactory.
  container.Bind<IRuntimeFactory<Item>>().To<DefaultFactory<Item>>().AsSingle();
}

void SceneInstaller::BindItemsServices(engine::di::Container& container) {
  // NonLazy because the service has to exist from the start, not from the first request for it.
  // The same holds for ThrowingItems below.
  container.Bind<BreakItems>().AsSingle().NonLazy();
  container.Bind<ISpawner<Item>>().To<ItemsSpawner>().AsSingle();
  container.BindInterfacesAndSelfTo<SceneStorageHandler>().AsSingle();
  container.BindInterfacesAndSelfTo<SceneItems>().AsSingle();
  // Each state type makes a different class from the template, so these three lines give three
  // separate single instances, not one shared serializer.
  container.BindInterfacesAndSelfTo<SceneStatesSerializer<DisposableState>>().AsSingle();
  container.BindInterfacesAndSelfTo<SceneStatesSerializer<OpeningState>>().AsSingle();
  container.BindInterfacesAndSelfTo<SceneStatesSerializer<CollectableState>>().AsSingle();
  container.Bind<SceneLoader>().AsSingle();
  container.Bind<SceneCollectables>().AsSingle();
  container.Bind<ThrowingItems>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<HintEntitysHandler>().AsSingle();
}

void SceneInstaller::BindTransportables(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<SceneTransportables>().AsSingle().NonLazy();
}

void SceneInstaller::BindPause(engine::di::Container& container) {
  // Pause and ChangeSnapshot receive the same page changer. The cast passes it as IPageChanger, so
  // neither is tied to UIPageChanger here.
  container.BindInterfacesAndSelfTo<Pause>().AsSingle().WithArguments(static_cast<IPageChanger*>(_pageChanger.Get())).NonLazy();
}

void SceneInstaller::BindSounds(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<ChangeSnapshot>().AsSingle().WithArguments(static_cast<IPageChanger*>(_pageChanger.Get())).NonLazy();
  // The phrase voice is a scene object known to others only as ISoundPlayer. An empty field throws
  // before GameplaySound is bound.
  container.Bind<ISoundPlayer>().FromInstance(RequiredField(_phraseSound, "the scene installer", "_phraseSound"));
  container.BindInterfacesAndSelfTo<GameplaySound>().AsSingle().NonLazy();
}

void SceneInstaller::BindTravel(engine::di::Container& container) {
  // The cut-scene player is passed as IAnimatable, and as null if the field is empty.
  container.BindInterfacesAndSelfTo<Travel>()
      .AsSingle()
      .WithArguments(static_cast<IAnimatable*>(_travelAnimation.Get()))
      .NonLazy();
}

void SceneInstaller::BindPopUp(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<PopUpPlayer>().AsSingle().WithArguments(&RequiredField(_popUp, "the scene installer", "_popUp"));
}

void SceneInstaller::BindRate(engine::di::Container& container) {
  const char* owner = "the scene installer";
  // All three widgets must be present. C++ does not fix the order in which the arguments are
  // evaluated, so with two of them empty either one may be named in the exception.
  container.BindInterfacesAndSelfTo<GameplayRateVisualizer>()
      .AsSingle()
      .WithArguments(&RequiredField(_selectStars, owner, "_selectStars"), &RequiredField(_rateLater, owner, "_rateLater"),
                     &RequiredField(_rateNever, owner, "_rateNever"))
      .NonLazy();
}

void SceneInstaller::BindGameOptions(engine::di::Container& container) {
  // Passes only the graphics selector, whereas the menu's installer passes a difficulty selector
  // as well for the same type.
  container.BindInterfacesAndSelfTo<MainGameOptions>().AsSingle().WithArguments(_graphics.Get()).NonLazy();
}

void SceneInstaller::BindStateExtensions(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<StatesExtension::Phrases>().AsSingle().NonLazy();
}

void SceneInstaller::BindTimersUpdate(engine::di::Container& container) {
  // Receives the same starter that supplied the plot initializer.
  container.BindInterfacesAndSelfTo<GameplayTimersUpdate>().AsSingle().WithArguments(_starter.Get()).NonLazy();
  container.BindInterfacesAndSelfTo<UpdateClearTime>().AsSingle().NonLazy();
}

void SceneInstaller::BindUtils(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<Vibrations>()
      .AsSingle()
      .WithArguments(&RequiredField(_vibrationDatas, "the scene installer", "_vibrationDatas"))
      .NonLazy();
  // Has no NonLazy, so it is created when something first asks for it.
  container.Bind<CheckVolume>().AsSingle();
}

}  // namespace game
