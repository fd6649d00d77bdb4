// Input routing: the buttons by state, the movement feed around modal
// interactions, and the look sensitivity.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/primitive_colliders.h"
#include "engine/runtime/engine.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/ui/slider_extension.h"
#include "game/core/settings/secondary_options.h"
#include "game/player/interaction/environment_interaction.h"
#include "game/world/item.h"
#include "tests/support/game/modal_fixture.h"

namespace game::player_test {
namespace {

using engine::LogLevel;

// An interactable that counts its uses.
class Counter : public EnvironmentInteraction {
public:
  int uses = 0;

protected:
  void OnInteract(Player&) override { ++uses; }
};

// An item that counts its applications.
class Tool : public Item {
public:
  int applies = 0;
  void Apply(Player&) override { ++applies; }
};

// Works on the modal fixture's player, sensor and interactor. The helpers below create objects in
// the engine's world and return references, so a test that destroys one must not use the reference
// afterwards.
class InputRoutingTest : public ModalFixture {
protected:
  // Checks with EXPECT because an ASSERT needs a function returning void.
  Tool& HeldTool() {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject("Tool");
    Tool& tool = go.AddComponent<Tool>();
    EXPECT_TRUE(rig_->player->TryReceive(&tool));
    return tool;
  }
  // Enters the counter in the sensor and evaluates it directly, so no collider, ray or frame is
  // needed. With an inactive interactor the evaluation leaves it untargeted, and a later
  // Interaction tap does not reach it.
  Counter& TargetedCounter() {
    Counter& counter = engine_->GetWorld().CreateGameObject("Counter").AddComponent<Counter>();
    rig_->sensor->Enter(counter);
    interactor_->Evaluate(&counter);  // targeted when the interactor is active
    return counter;
  }
};

// Runs the same five taps in every state. The fixture, the two modals and the tool are shared by
// all rows, so a row has to undo what it changed before the next begins.
TEST_F(InputRoutingTest, ButtonsByState) {
  // The flag sets whether the interactor stays active while the modal runs: the closed one blocks
  // the Interaction button, the open one lets it through.
  FakeContinuous& closed = Interaction(false);
  FakeContinuous& open = Interaction(true);
  MakeServices();
  Tool& tool = HeldTool();
  struct Case {
    const char* state;
    bool interacts, backReachesModal, drops, applies, crouches, actionReachesModal;
  };
  // The columns follow the field order of Case. In the locked row, for example, Interaction still
  // works while Drop, Action and Crouch do nothing.
  const Case cases[] = {
      {"none", true, false, true, true, true, false},
      {"paused", false, false, false, false, false, false},
      {"locked", true, false, false, false, false, false},
      {"modal without interaction", false, true, false, false, false, true},
      {"modal with interaction", true, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    const std::string state = c.state;
    // Lifts the lock left by the locked row, which the cleanup at the end of the loop does not
    // touch.
    rig_->player->ChangeLockState(PlayerLock::Unlock);
    if (state == "paused") pause_->SetPause();
    if (state == "locked") rig_->player->SetLocked(true);
    FakeContinuous* modal = state == "modal without interaction" ? &closed
                            : state == "modal with interaction"  ? &open
                                                                 : nullptr;
    if (modal) modal->enter.Raise();
    // Made after the state is entered, so that the evaluation meets the interactor as that state
    // leaves it. A new counter also starts from zero uses.
    Counter& counter = TargetedCounter();
    // The first row drops the tool, so the second has to hand it back. The later rows still hold
    // it.
    if (!rig_->player->HeldItem()) {
      ASSERT_TRUE(rig_->player->TryReceive(&tool));
    }
    const int backs = modal ? modal->backs : 0, actions = modal ? modal->actions : 0;
    log_->Clear();

    // Drop comes last because Action needs the tool in the player's hands.
    Tap("Interaction");
    EXPECT_EQ(counter.uses, c.interacts ? 1 : 0);
    EXPECT_EQ(log_->Contains(LogLevel::Info, "Interact"), c.interacts);
    Tap("Back");
    // The press is logged in all five states, even when paused, so the modal's own counter has to
    // tell whether it was routed there.
    EXPECT_TRUE(log_->Contains(LogLevel::Info, "Back"));
    EXPECT_EQ((modal ? modal->backs : 0) - backs, c.backReachesModal ? 1 : 0);
    Tap("Action");
    EXPECT_EQ(tool.applies, c.applies ? 1 : 0);
    EXPECT_EQ((modal ? modal->actions : 0) - actions, c.actionReachesModal ? 1 : 0);
    Tap("Crouch");
    EXPECT_EQ(rig_->player->IsCrouching(), c.crouches);
    Tap("Drop");
    EXPECT_EQ(rig_->player->HeldItem() == nullptr, c.drops);

    // Back to no state.
    if (modal) modal->exit.Raise();
    if (state == "paused") pause_->Unpause();
    if (rig_->player->IsCrouching()) rig_->player->ToggleCrouch();
    // The tool lives through all rows and its count must be cleared, whereas the counter is
    // replaced.
    tool.applies = 0;
    engine::Destroy(counter.gameObject());
    Frames(1);
  }
}

// No driver ticks the mover here. The test calls FixedTick itself, so one call must give exactly
// one move.
TEST_F(InputRoutingTest, TheMovementFeedFollowsModalInteractions) {
  FakeContinuous& first = Interaction(false);
  FakeContinuous& second = Interaction(true);
  MakeServices();
  source_.SetValue("MovementForward", 0.5f);
  source_.SetValue("MovementSide", -1);
  Frames(1);
  EXPECT_EQ(&mover_->Receiver(), static_cast<IMovable*>(rig_->player.get()));

  // The start hands the feed to the modal control, locks the player and switches off body movement
  // and, for this modal, the interactor.
  first.enter.Raise();  // start
  EXPECT_EQ(&mover_->Receiver(), static_cast<IMovable*>(control_.get()));
  EXPECT_TRUE(rig_->player->Locked());
  EXPECT_FALSE(rig_->playerBody->MovementEnabled());
  EXPECT_FALSE(interactor_->IsActive());
  mover_->FixedTick();
  EXPECT_EQ(first.moves, 1);
  EXPECT_EQ(first.lastForward, 0.5f);
  EXPECT_EQ(first.lastSide, -1);

  // New data takes effect in mid-interaction: the interactor, off since the start, comes on
  // without an exit.
  first.data.ChangeData(&first, nullptr, &first, true, true, false, true, false, false);  // change
  EXPECT_TRUE(interactor_->IsActive());

  // Unlocks by hand so that the lock checked below can come from the second start and not be left
  // over from the first.
  rig_->player->ChangeLockState(PlayerLock::Unlock);
  second.enter.Raise();  // a second start while one runs: still fed, locked again
  EXPECT_EQ(&mover_->Receiver(), static_cast<IMovable*>(control_.get()));
  EXPECT_TRUE(rig_->player->Locked());
  EXPECT_TRUE(interactor_->IsActive());
  mover_->FixedTick();
  EXPECT_EQ(second.moves, 1);
  EXPECT_EQ(first.moves, 1);

  // The first modal was never exited, yet the end of the second gives the player back the feed,
  // the movement and the unlocked state.
  second.exit.Raise();  // end
  EXPECT_EQ(&mover_->Receiver(), static_cast<IMovable*>(rig_->player.get()));
  EXPECT_FALSE(rig_->player->Locked());
  EXPECT_TRUE(rig_->playerBody->MovementEnabled());
  EXPECT_TRUE(interactor_->IsActive());
}

// Calls the input mover once per physics step, as the container's fixed tick does.
class MoverDriver : public engine::Component {
public:
  // Not owned, and used without a null check, so it must be set before the first physics step.
  InputMover* mover = nullptr;

protected:
  void FixedUpdate() override { mover->FixedTick(); }
};

TEST_F(InputRoutingTest, NothingIsFedWhileTheTimeScaleIsZero) {
  FakeContinuous& modal = Interaction();
  MakeServices();
  engine_->GetWorld().CreateGameObject("Driver").AddComponent<MoverDriver>().mover = mover_.get();
  modal.enter.Raise();
  Frames(6);
  // The exact count depends on how frames and physics steps line up, so the test compares with
  // this snapshot instead of a fixed number.
  const int moves = modal.moves;
  EXPECT_GT(moves, 0);
  pause_->SetPause();
  Frames(30);
  EXPECT_EQ(modal.moves, moves);
  pause_->Unpause();
  Frames(6);
  EXPECT_GT(modal.moves, moves);
}

TEST_F(InputRoutingTest, SensitivityScalesTheLookAxesOnlyAndTheSettingsSliderSetsIt) {
  MakeServices();
  source_.SetValue("LookHorizontal", 2);
  source_.SetValue("LookVertical", -1);
  source_.SetValue("MovementForward", 0.5f);
  source_.SetValue("MovementSide", 0.25f);
  Frames(1);
  for (float sensitivity : {1.0f, 0.25f, 3.0f}) {
    SCOPED_TRACE(sensitivity);
    // No frame runs between this call and the reads, so the axes are scaled when read. At 0.25 the
    // raw 2 and -1 give 0.5 and -0.25.
    input_->SetSensitivity(sensitivity);
    EXPECT_EQ(input_->HorizontalAxis(), 2 * sensitivity);
    EXPECT_EQ(input_->VerticalAxis(), -sensitivity);
    EXPECT_EQ(input_->ForwardMovement(), 0.5f);
    EXPECT_EQ(input_->SideMovement(), 0.25f);
  }

  // The settings page: the options read the stored sensitivity, the slider's
  // release stores and applies the new one.
  SoundsData sounds;
  SecondaryOptions options(*input_, sounds);
  auto slider = [&](const char* name) -> SliderExtension& {
    auto& s = engine_->GetWorld().CreateGameObject(name).AddComponent<SliderExtension>();
    s.SetRange(0, 1);
    return s;
  };
  SliderExtension &sound = slider("Sound"), &music = slider("Music"), &look = slider("Sensitivity"),
                  &opacity = slider("Opacity");
  auto& vibration = engine_->GetWorld().CreateGameObject("Vibration").AddComponent<engine::ui::Toggle>();
  SecondaryOptions::Setter setter(options, sound, music, look, opacity, vibration);
  // The loop left the sensitivity at 3, so 0.25 shows that setting up the page applied the
  // default.
  EXPECT_EQ(input_->Sensitivity(), 0.25f);  // no preference yet
  look.SetValue(0.8f);
  look.Release();
  EXPECT_EQ(input_->Sensitivity(), 0.8f);
  // The raw look value is still 2, and 2 times 0.8 is 1.6.
  EXPECT_EQ(input_->HorizontalAxis(), 1.6f);
  // Disposed while the options and sliders it was built on are still alive.
  setter.Dispose();
}

}  // namespace
}  // namespace game::player_test
