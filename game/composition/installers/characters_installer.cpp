/*
 * Binds the services around the player, the antagonist, interactions, endings and the in-game HUD,
 * passing them the scene objects that the installer's fields refer to. InstallBindings calls one
 * method per group; two of these also install a nested installer for the player and the
 * antagonist. Lists from the fields are first copied into member vectors and a map, and the
 * services receive pointers to those members, so the installer has to live as long as they do.
 * Services marked NonLazy start without being asked for.
 */
#include "game/composition/installers/characters_installer.h"

#include <stdexcept>
#include <string>

#include "engine/di/container.h"
#include "engine/scene/injection.h"
#include "game/antagonist/antagonist_installer.h"
#include "game/antagonist/antagonist_stats.h"
#include "game/antagonist/change_antagonist_speed.h"
#include "game/antagonist/chase.h"
#include "game/antagonist/check_navmesh.h"
#include "game/antagonist/get_interest.h"
#include "game/antagonist/patrol.h"
#include "game/antagonist/catch_player.h"
#include "game/antagonist/player_abduction.h"
#include "game/base/ui/messenger.h"
#include "game/base/ui/open_notes.h"
#include "game/composition/installers/player_installer.h"
#include "game/composition/installers/required_field.h"
#include "game/composition/scenes/ads_visualizer_links.h"
#include "game/composition/scenes/animations_ender.h"
#include "game/composition/scenes/antagonist_continuous_changer.h"
#include "game/composition/scenes/continuous_camera_activation.h"
#include "game/composition/run/game_state_setters.h"
#include "game/composition/scenes/drop_items.h"
#include "game/core/end/ads_visualizer.h"
#include "game/core/end/complete_game.h"
#include "game/core/end/end_game_variants.h"
#include "game/core/end/exit_scene.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/camera/camera_rotation.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/continuous/hide_player.h"
#include "game/player/input/input_mover.h"
#include "game/player/input/player_input.h"
#include "game/player/interaction/interactor.h"
#include "game/player/player_mockup.h"
#include "game/presentation/audio/phrase_player.h"
#include "game/sounds/radio_call.h"
#include "game/ui/hints/hint_entities.h"
#include "game/ui/hints/hints_visualizer.h"
#include "game/ui/status_widgets.h"
#include "game/ui/visualization_service.h"

namespace game {

namespace {
// Fixes the owner text for RequiredField, so callers give only the field and its name. The loops
// over lists call RequiredField directly on each element.
template <class T>
T& Required(const engine::Ref<T>& field, const char* name) {
  return RequiredField(field, "the characters installer", name);
}
}  // namespace

void CharactersInstaller::InstallBindings(engine::di::Container& container) {
  BindContiniousControl(container);
  BindPlayer(container);
  BindAntagonist(container);
  BindInput(container);
  BindHidePlayer(container);
  BindContinious(container);
  BindGameEnders(container);
  BindHints(container);
  BindVisualization(container);
  BindAdsVisualization(container);
  BindGameStats(container);
}

void CharactersInstaller::BindContiniousControl(engine::di::Container& container) {
  // ChangeSnapshot takes this same object to learn whether an interaction or a drive is going on.
  container.BindInterfacesAndSelfTo<ContinuousControl>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<PlayerMockup>()
      .AsSingle()
      .WithArguments(&Required(_playerMockup, "_playerMockup"))
      .NonLazy();
}

void CharactersInstaller::BindPlayer(engine::di::Container& container) {
  // Motion and rotation get the same TransformRotation, so both act on one camera transform and a
  // change made by one is seen by the other.
  TransformRotation& rotation = Required(_cameraRotation, "_cameraRotation");
  container.BindInterfacesAndSelfTo<CameraMotion>().AsSingle().WithArguments(&rotation);
  container.BindInterfacesAndSelfTo<CameraRotation>().AsSingle().WithArguments(&rotation);
  container.Bind<CameraShake>().FromInstance(Required(_cameraShake, "_cameraShake"));
  // Bound under the bare interface, so whoever injects IStopable through this binding gets the
  // fall shake and nothing else.
  container.Bind<IStopable>().FromInstance(Required(_fallShake, "_fallShake"));
  // The reach sensor is the player template's (bound by PlayerInstaller).
  container.BindInterfacesAndSelfTo<Interactor>().AsSingle();
  // The factory method makes the bindings object from its template, and NonLazy forces that to
  // happen even if no service injects PlayerBindings.
  container.Bind<PlayerBindings>().FromMethod(engine::FromTemplate(_playerBindings)).NonLazy();
  container.Install<PlayerInstaller>();
}

void CharactersInstaller::BindAntagonist(engine::di::Container& container) {
  container.Bind<AntagonistEyesData>().FromInstance(Required(_antagonistEyesData, "_antagonistEyesData"));
  container.BindInterfacesAndSelfTo<CheckNavmesh>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<Patrol>().AsSingle().NonLazy();
  // The vector is a member because GetInterest is given its address; a local one would be gone by
  // the time it is read. Clearing it first keeps a second install from listing each point twice.
  _patrolPoints.clear();
  for (const auto& point : _antagonistPatrolPoints) _patrolPoints.push_back(&RequiredField(point, "the characters installer", "_antagonistPatrolPoints"));
  _patrolTriggers.clear();
  // The trigger list is optional. When it is absent the vector stays empty and GetInterest
  // receives a null pointer instead of its address, so it can tell "no list" from "a list with no
  // entries".
  if (_patrolChangeTriggers)
    for (const auto& trigger : *_patrolChangeTriggers)
      _patrolTriggers.push_back(&RequiredField(trigger, "the characters installer", "_patrolChangeTriggers"));
  // The cast gives the null branch the same pointer type as the other, so the argument's type is
  // the same with or without triggers.
  container.BindInterfacesAndSelfTo<GetInterest>().AsSingle().WithArguments(
      &_patrolPoints, _patrolChangeTriggers ? &_patrolTriggers : static_cast<std::vector<PatrolChangeTrigger*>*>(nullptr)).NonLazy();
  container.Bind<AntagonistBindings>().FromMethod(engine::FromTemplate(_antagonistBindings)).NonLazy();
  container.Install<AntagonistInstaller>();
  // Resolving here creates the object during installation, straight after the antagonist's own
  // bindings. Whatever it depends on must therefore be bound above this line; Chase and
  // ChangeAntagonistSpeed come too late for it.
  container.Resolve<AntagonistStats::Update>();
  container.BindInterfacesAndSelfTo<Chase>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<ChangeAntagonistSpeed>().AsSingle().NonLazy();
}

void CharactersInstaller::BindInput(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<InputMover>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<PlayerInput>().AsSingle().NonLazy();
}

void CharactersInstaller::BindHidePlayer(engine::di::Container& container) {
  // Without NonLazy this is created only when something injects it.
  container.BindInterfacesAndSelfTo<HidePlayer>().AsSingle();
}

void CharactersInstaller::BindContinious(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<AntagonistContinuousChanger>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<ContinuousCameraActivation>()
      .AsSingle()
      .WithArguments(&Required(_viewCamera, "_viewCamera"))
      .NonLazy();
}

void CharactersInstaller::BindGameEnders(engine::di::Container& container) {
  // Rebuilt from the field on each install, with the pose as key. If a pose occurred twice, the
  // later cut-scene would replace the earlier one. CatchCutsceneManager gets the map's address, so
  // the map has to stay a member.
  _cutscenes.clear();
  for (const auto& [pose, cutscene] : _abductionCutscenes) _cutscenes[pose] = cutscene.Get();
  container.BindInterfacesAndSelfTo<CatchCutsceneManager>().AsSingle().WithArguments(_lookAtCutscene.Get(),
                                                                                      &_cutscenes);
  container.BindInterfacesAndSelfTo<CatchPlayer>().AsSingle();
  // Follows the same pattern as the patrol points: clear, check each entry, then pass the address
  // of the member. Each place goes through RequiredField, so the list handed to PlayerAbduction
  // holds only references that passed it.
  _places.clear();
  for (const auto& place : _abductions) _places.push_back(&RequiredField(place, "the characters installer", "_abductions"));
  container.BindInterfacesAndSelfTo<PlayerAbduction>().AsSingle().WithArguments(&_places).NonLazy();
  container.BindInterfacesAndSelfTo<EndGameVariants>()
      .AsSingle()
      .WithArguments(&Required(_gameOver, "_gameOver"), &Required(_confirmation, "_confirmation"))
      .NonLazy();
  container.BindInterfacesAndSelfTo<AnimationsEnder>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<DropItems>().AsSingle().NonLazy();
  // Its interface lets the in-game pages join the end-of-scene steps.
  container.BindInterfacesAndSelfTo<ExitScene>().AsSingle().NonLazy();
  // Unlike the other endings this one is bound only as itself and is created on demand.
  container.Bind<CompleteGame>().AsSingle();
}

void CharactersInstaller::BindHints(engine::di::Container& container) {
  // Code that needs new hint views asks for the factory interface, so another way of making them
  // can be chosen here.
  container.Bind<IRuntimeFactory<HintView>>().To<DefaultFactory<HintView>>().AsSingle();
  container.BindInterfacesAndSelfTo<HintsUpdate>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<HintsVisualizer>()
      .AsSingle()
      .WithArguments(&Required(_hintsTable, "_hintsTable"), _hintTemplate, _hintsRowTemplate)
      .NonLazy();
}

void CharactersInstaller::BindVisualization(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<RadioCall>().AsSingle().WithArguments(&Required(_radio, "_radio"));
  container.BindInterfacesAndSelfTo<PhrasePlayer>().AsSingle().NonLazy();
  // The cast makes the argument's type the interface pointer, since a template like WithArguments
  // otherwise sees the field's concrete class. The button bindings below cast to their
  // SwitchButtons base for the same reason.
  container.BindInterfacesAndSelfTo<Messenger>().AsSingle().WithArguments(
      static_cast<IMessageBehaviour*>(&Required(_messageBehaviour, "_messageBehaviour")));
  // Nothing asks for the HUD's service: it works through its subscriptions and its disposal.
  container.Bind<VisualizationService>().AsSingle().WithArguments(&Required(_hud, "_hud"));
  container.Bind<CollectableVisualize>().AsSingle().WithArguments(&Required(_collectableUI, "_collectableUI"));
  container.BindInterfacesAndSelfTo<SwitchReturnButton>()
      .AsSingle()
      .WithArguments(static_cast<SwitchButtons<SwitchReturnButton::ButtonType>*>(&Required(switchReturn, "switchReturn")))
      .NonLazy();
  container.BindInterfacesAndSelfTo<SwitchApplyButton>()
      .AsSingle()
      .WithArguments(static_cast<SwitchButtons<SwitchApplyButton::ButtonType>*>(&Required(switchApply, "switchApply")))
      .NonLazy();
  // Takes two scene objects, so both the lives widget and the page changer have to be assigned for
  // the install to go through.
  container.BindInterfacesAndSelfTo<LifesVisualizer>()
      .AsSingle()
      .WithArguments(&Required(_lifesUI, "_lifesUI"), &Required(_pageChanger, "_pageChanger"))
      .NonLazy();
  container.BindInterfacesAndSelfTo<OpenNotes>().AsSingle().NonLazy();
}

void CharactersInstaller::BindAdsVisualization(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<AdsVisualizer>().AsSingle().NonLazy();
  // Bound only as itself, so NonLazy is what brings it to life if no other service injects it.
  container.Bind<AdsVisualizerLinks>().AsSingle().NonLazy();
}

void CharactersInstaller::BindGameStats(engine::di::Container& container) {
  // GameState itself is bound by BootstrapInstaller; this adds only the setter nested in it,
  // created without waiting for a consumer.
  container.BindInterfacesAndSelfTo<GameState::GameplaySetter>().AsSingle().NonLazy();
}

}  // namespace game
