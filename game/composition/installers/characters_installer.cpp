#include "game/composition/installers/characters_installer.h"

#include "engine/di/container.h"
#include "engine/scene/injection.h"
#include "game/antagonist/antagonist_installer.h"
#include "game/base/ui/open_notes.h"
#include "game/core/end/exit_scene.h"
#include "game/player/player_installer.h"

namespace game {

// Not bound yet, in their places:
//   BindContiniousControl: ContinuousControl (eager), PlayerMockup (eager; argument _playerMockup).
//   BindPlayer, before PlayerBindings: CameraMotion, CameraRotation (argument _cameraRotation each),
//     CameraShake (given instance _cameraShake), IStopable (given instance _fallShake),
//     Interactor (argument _sensor).
//   BindAntagonist: AntagonistEyesData (given instance), CheckNavmesh (eager), Patrol (eager),
//     GetInterest (eager; arguments _antagonistPatrolPoints, _patrolChangeTriggers),
//     AntagonistBindings (from template _antagonistBindings, eager), then after
//     AntagonistInstaller the request of AntagonistStats.Update, Chase (eager),
//     ChangeAntagonistSpeed (eager).
//   BindInput: InputMover (eager), PlayerInput (eager).
//   BindHidePlayer: HidePlayer.
//   BindContinious: AntagonistContinuousChanger (eager), ContinuousCameraActivation (eager;
//     argument _viewCamera).
//   BindGameEnders: CatchCutsceneManager (arguments _lookAtCutscene, _abductionCutscenes),
//     CatchPlayer, PlayerAbduction (eager; argument _abductions), EndGameVariants (eager;
//     arguments _gameOver, _confirmation), AnimationsEnder (eager), DropItems (eager), before
//     ExitScene; CompleteGame after it.
//   BindHints: IRuntimeFactory<HintView> to DefaultFactory<HintView>, HintsUpdate (eager),
//     HintsVisualizer (eager; arguments _hintsTable, _hintTemplate, _hintsRowTemplate).
//   BindVisualization, before OpenNotes: RadioCall (argument _radio), PhrasePlayer (eager),
//     Messenger (argument _messageBehaviour), VisualizationService (argument _hud),
//     CollectableVisualize (argument _collectableUI), SwitchReturnButton (eager; argument
//     switchReturn), SwitchApplyButton (eager; argument switchApply), LifesVisualizer (eager;
//     arguments _lifesUI, _pageChanger).
//   BindAdsVisualization: AdsVisualizer (eager).
//   BindGameStats: GameState.GameplaySetter (eager).

void CharactersInstaller::InstallBindings(engine::di::Container& container) {
  BindPlayer(container);
  BindAntagonist(container);
  BindGameEnders(container);
  BindVisualization(container);
}

void CharactersInstaller::BindPlayer(engine::di::Container& container) {
  container.Bind<PlayerBindings>().FromMethod(engine::FromTemplate(_playerBindings)).NonLazy();
  container.Install<PlayerInstaller>();
}

void CharactersInstaller::BindAntagonist(engine::di::Container& container) { container.Install<AntagonistInstaller>(); }

void CharactersInstaller::BindGameEnders(engine::di::Container& container) {
  container.Bind<ExitScene>().AsSingle().NonLazy();
}

void CharactersInstaller::BindVisualization(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<OpenNotes>().AsSingle().NonLazy();
}

}  // namespace game
