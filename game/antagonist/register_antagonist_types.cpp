/*
 * Fills the type registry with the antagonist's data assets, its components and the methods that
 * are reachable by name. Every component is registered ahead of its own methods, and a base listed
 * here comes ahead of the class derived from it. The includes are needed in full because the calls
 * take member pointers and use the classes as template arguments.
 */
#include "game/antagonist/register_antagonist_types.h"

#include "engine/scene/content_reader.h"
#include "engine/scene/type_registry.h"
#include "game/antagonist/agent_animator.h"
#include "game/antagonist/agent_climbing_ik.h"
#include "game/antagonist/agent_grab.h"
#include "game/antagonist/agent_linking.h"
#include "game/antagonist/agent_movement.h"
#include "game/antagonist/antagonist_bindings.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_eyes_data.h"
#include "game/antagonist/antagonist_sound.h"
#include "game/antagonist/antagonist_trigger.h"
#include "game/antagonist/attentiveness.h"
#include "game/antagonist/catch_cutscenes.h"
#include "game/antagonist/check_volume.h"
#include "game/antagonist/climbing_link.h"
#include "game/antagonist/default_link.h"
#include "game/antagonist/hiding/shelter.h"
#include "game/antagonist/hook_point.h"
#include "game/antagonist/jumping_off_link.h"
#include "game/antagonist/link_dev_tools.h"
#include "game/antagonist/points_of_interest.h"
#include "game/antagonist/projectile_event.h"
#include "game/antagonist/projectile_trigger.h"
#include "game/antagonist/teleport_antagonist.h"
#include "game/antagonist/test_catch.h"
#include "game/antagonist/way_point.h"

namespace game {

void RegisterAntagonistTypes(engine::TypeRegistry& types) {
  // These two are the only assets; every later entry is a component or a method of one.
  types.Asset<AntagonistEyesData>();
  types.Asset<Attentiveness>();
  types.Component<AntagonistBody>();
  types.Method<AntagonistBody>("OnStep", &AntagonistBody::OnStep);
  types.Component<AntagonistBindings>();
  types.Component<AntagonistTrigger>();
  types.Component<PlayerLostTreehouse>();
  types.Component<AgentMovement>();
  types.Component<AgentAnimator>();
  // These seven callbacks are found by their strings. The compiler checks the member pointer but
  // not the text, so renaming a member does not change its registered name, and the two must be
  // kept in step by hand.
  types.Method<AgentAnimator>("OnClimbingEnded", &AgentAnimator::OnClimbingEnded);
  types.Method<AgentAnimator>("OnLanding", &AgentAnimator::OnLanding);
  types.Method<AgentAnimator>("OnLookAroundEnded", &AgentAnimator::OnLookAroundEnded);
  types.Method<AgentAnimator>("OnFastLookingEnded", &AgentAnimator::OnFastLookingEnded);
  types.Method<AgentAnimator>("OnSitLookingEnded", &AgentAnimator::OnSitLookingEnded);
  types.Method<AgentAnimator>("OnLookOutLeftEnded", &AgentAnimator::OnLookOutLeftEnded);
  types.Method<AgentAnimator>("OnLookOutRightEnded", &AgentAnimator::OnLookOutRightEnded);
  types.Component<AgentLinking>();
  types.Component<AgentGrab>();
  // The second template argument names the base class. LookAtCutscene therefore goes under
  // AbductionCutscene, which itself goes under Cutscene.
  types.Component<AbductionCutscene, Cutscene>();
  types.Component<LookAtCutscene, AbductionCutscene>();
  types.Component<ShelterCatchCutscene, Cutscene>();
  types.Component<TestCatch>();
  types.Method<TestCatch>("Catch", &TestCatch::Catch);
  // OnGrab is registered again for TestGrab further down; the type argument keeps the two entries
  // apart.
  types.Method<AgentGrab>("OnGrab", &AgentGrab::OnGrab);
  types.Component<AgentClimbingIK>();
  types.Component<ClimbingLink>();
  types.Component<HookPoint>();
  types.Method<HookPoint>("FlipX", &HookPoint::FlipX);
  types.Component<JumpingOffLink>();
  types.Component<DefaultLink>();
  types.Component<TestGrab>();
  types.Method<TestGrab>("Grab", &TestGrab::Grab);
  types.Method<TestGrab>("OnGrab", &TestGrab::OnGrab);
  types.Component<TestLinking>();
  types.Method<TestLinking>("MoveUp", &TestLinking::MoveUp);
  types.Method<TestLinking>("MoveDown", &TestLinking::MoveDown);
  types.Component<ProjectileTrigger>();
  // ProjectileEvent's Fields calls the base's Fields first, so it takes the same detector settings
  // as a plain ProjectileTrigger and adds its action list.
  types.Component<ProjectileEvent, ProjectileTrigger>();
  types.Component<BoxVolume>();
  types.Component<WayPoint>();
  types.Component<PatrolChangeTrigger>();
  types.Component<TestPoints>();
  types.Method<TestPoints>("Check", &TestPoints::Check);
  // Only these two interests are components. ShelterInterest and WayPoint's PatrolInterest take
  // constructor arguments and are built in code, so they have no entry here.
  types.Component<CrouchInterest>();
  types.Component<LookOutInterest>();
  types.Component<Shelter, EnvironmentInteraction>();
  types.Component<TeleportAntagonist>();
  types.Component<EnableTeleport>();
}

}  // namespace game
