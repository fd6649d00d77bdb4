/*
 * Registers the antagonist's services in the container, mixing scene components taken from the
 * template with classes the container builds itself. Components go in as ready instances, checked
 * on the way, while the senses, state machine, sound and stats are single objects created without
 * waiting for a request.
 */
#include "game/antagonist/antagonist_installer.h"

#include <stdexcept>
#include <string>

#include "game/antagonist/antagonist.h"
#include "game/antagonist/antagonist_ears_sensor.h"
#include "game/antagonist/antagonist_sound.h"
#include "game/antagonist/antagonist_eyes_sensor.h"
#include "game/antagonist/antagonist_state_machine.h"
#include "game/antagonist/antagonist_stats.h"

namespace game {

namespace {
// Makes an empty template field fail during installation with the field's name in the message,
// instead of as a null dereference in some service later.
template <class T>
T& Required(const engine::Ref<T>& field, const char* name) {
  if (!field) throw std::invalid_argument(std::string("the antagonist template's AntagonistBindings has no ") + name);
  return *field;
}
}  // namespace

void AntagonistInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<AntagonistBody>().FromInstance(Required(_bindings.Body, "Body"));
  container.BindInterfacesAndSelfTo<AntagonistEyesSensor>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<AntagonistEarsSensor>().AsSingle().NonLazy();
  container.Bind<AgentAnimator>().FromInstance(Required(_bindings.Animator, "Animator"));
  container.Bind<AgentGrab>().FromInstance(Required(_bindings.Grab, "Grab"));
  container.BindFactory<LookAroundState::Factory>();
  container.BindFactory<MoveToPointState::Factory>();
  container.BindFactory<ChaseState::Factory>();
  container.BindFactory<CatchState::Factory>();
  container.BindFactory<DisabledState::Factory>();
  container.BindFactory<StunState::Factory>();
  container.BindFactory<LinkingState::Factory>();
  container.BindInterfacesAndSelfTo<AntagonistStateMachine>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<Antagonist>().AsSingle();
  // Voice and step source share one type, so type alone cannot tell them apart; keep them in the
  // order of the constructor's parameters, voice first.
  container.BindInterfacesAndSelfTo<AntagonistSound>()
      .AsSingle()
      .WithArguments(&Required(_bindings.VoiceSource, "VoiceSource"), &Required(_bindings.StepSource, "StepSource"),
                     &Required(_bindings.SurfaceManager, "SurfaceManager"))
      .NonLazy();
  container.BindInterfacesAndSelfTo<AntagonistStats>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<AntagonistStats::Update>().AsSingle().NonLazy();
}

}  // namespace game
