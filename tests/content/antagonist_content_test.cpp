// The antagonist's shipped content: its animator's poses end by their events,
// and the animator driver's index tables name every pose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "game/antagonist/agent_animator.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

// Adds nothing to ContentRun but a suite name. The first test reads the animator asset directly,
// while the second has to play into the farm, because the driver it inspects is a service of that
// scene.
class AntagonistContent : public ContentRun {};

TEST_F(AntagonistContent, EveryPoseStateEndsWithItsEventAndTheWalkSteps) {
  auto& controller = engine_->Content().LoadAsset<engine::AnimatorController>("Characters/Antagonist/Animator");
  // A state that doesn't exist gives false just like a missing event, so renaming a state in the
  // asset fails here too. Where states share a short name, one with the event is enough.
  auto hasEvent = [&](const std::string& state, const std::string& function) {
    for (const engine::ControllerState& s : controller.States())
      if (s.shortName == state)
        for (const engine::AnimationEvent& e : s.events)
          if (e.function == function) return true;
    return false;
  };
  struct Case {
    const char* state;
    const char* event;
  };
  for (Case c : {Case{"LookAround", "OnLookAroundEnded"}, Case{"CrouchLook", "OnSitLookingEnded"},
                 Case{"LookAroundFast", "OnFastLookingEnded"}, Case{"LookOutLeft", "OnLookOutLeftEnded"},
                 Case{"LookOutRight", "OnLookOutRightEnded"}, Case{"ClimbPeak", "OnClimbingEnded"},
                 Case{"Landing", "OnLanding"}, Case{"Walk", "OnStep"}, Case{"Run", "OnStep"},
                 Case{"CatchCatch", "OnGrab"}, Case{"CatchBarrel", "OnGrab"}})
    EXPECT_TRUE(hasEvent(c.state, c.event)) << c.state << " " << c.event;
  // Index 0 is a valid result, hence the comparison with 0 rather than a truth test.
  for (const char* parameter : {"Speed", "Run", "Idle", "IdlePose", "Move", "Catch", "CatchPose", "Stun", "Climb",
                                "ClimbPeak", "JumpingOff", "Landing"})
    EXPECT_GE(controller.FindParameter(parameter), 0) << parameter;
  // Idle is checked for presence only, with no event required.
  EXPECT_GE(controller.FindState(0, "Idle"), 0);
}

TEST_F(AntagonistContent, TheDriverIndexesEveryPose) {
  // Asserted, since the click needs the menu loaded.
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  auto& animator = SceneService<AgentAnimator>();
  // Walks the enum itself, so a newly added pose without an entry fails unprompted. The stored
  // index isn't checked, only that one exists.
  for (auto pose : engine::EnumValues<AgentAnimator::InteractionPose>())
    EXPECT_NE(animator.InteractionIndexes().TryGet(pose), nullptr) << engine::EnumName(pose);
  for (auto pose : engine::EnumValues<AgentAnimator::CatchPose>())
    EXPECT_NE(animator.CatchIndexes().TryGet(pose), nullptr) << engine::EnumName(pose);
}

}  // namespace
}  // namespace game
