#pragma once
// The services around the player's modal interactions, made by hand over the
// player rig: a run record (only its pause flag is read here), the catch and
// abduction stand-ins, the interaction control over a list of interactions, the
// interactor over the rig's reach sensor, the pause with its page changer, and
// the input routing over the real input service (driven through an InputSource).
#include <memory>
#include <vector>

#include "engine/input/input_source.h"
#include "game/base/settings/difficulty_data.h"
#include "game/base/settings/graphics_data.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/settings/scenes_data.h"
#include "game/base/ui/open_notes.h"
#include "game/core/pause/pause.h"
#include "game/core/run/game_state.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/core/settings/game_settings.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/input/input_mover.h"
#include "game/player/input/input_system.h"
#include "game/player/input/player_input.h"
#include "game/player/interaction/interactor.h"
#include "tests/support/game/catch_doubles.h"
#include "tests/support/game/fake_continuous.h"
#include "tests/support/game/page_rig.h"
#include "tests/support/game/player_fixture.h"
#include "tests/support/set_field.h"

namespace game::player_test {

// The run record over empty settings: nothing here loads a difficulty.
struct RunRecord {
  explicit RunRecord(bool mobile) {
    if (!mobile) {
      testing_support::SetField(platform, "_isForcedPlatform", true);
      testing_support::SetField(platform, "_forcedPlatform", Platforms::PC);
    }
  }
  ~RunRecord() {
    state.Dispose();
    transfer.Dispose();
  }
  DifficultyData difficulty;
  GraphicsData graphics;
  PlatformSettings platform;
  ScenesData scenes;
  GameSettings settings{difficulty, graphics, platform};
  SceneTransfer transfer{scenes, nullptr};
  GameState state{settings, transfer, scenes};
};

class ModalFixture : public PlayerFixture {
protected:
  // One of the scene's modal interactions; they outlive the services.
  FakeContinuous& Interaction(bool canInteract = false, bool canMoveCamera = false, bool showCursor = false) {
    fakes_.push_back(std::make_unique<FakeContinuous>(canInteract, canMoveCamera, showCursor));
    interactions_.push_back(fakes_.back().get());
    return *fakes_.back();
  }
  void MakeServices(bool mobile = false) {
    MakeRig({}, false);
    run_ = std::make_unique<RunRecord>(mobile);
    input_ = std::make_unique<InputSystem>();
    control_ = std::make_unique<ContinuousControl>(run_->state, catch_, *input_, interactions_, run_->platform);
    interactor_ = std::make_unique<Interactor>(*rig_->sensor, rig_->data);
    pages_ = std::make_unique<testing_support::PageRig>(*input_, *control_, run_->platform, notes_);
    pause_ = std::make_unique<Pause>(*pages_->pageChanger, control_.get(), notes_, run_->platform);
    mover_ = std::make_unique<InputMover>(*input_, *rig_->player, *interactor_, *control_);
    playerInput_ = std::make_unique<PlayerInput>(*input_, *rig_->player, *rig_->inventory, *pause_, *interactor_, *control_);
    Frames(1);  // the page changer starts on the game page
  }
  // As a scene's end: its services, then its objects, then the project-wide input.
  void EndServices() {
    if (playerInput_) playerInput_->Dispose();
    if (mover_) mover_->Dispose();
    if (pause_) pause_->Dispose();
    if (interactor_) interactor_->Dispose();
    if (control_) control_->Dispose();
    if (pages_) {
      pages_.reset();
      Frames(1);
    }
    if (input_) input_->Dispose();
    playerInput_.reset();
    mover_.reset();
    pause_.reset();
    interactor_.reset();
    control_.reset();
    input_.reset();
  }
  void TearDown() override { EndServices(); }
  // Presses and releases a button: its event comes at the next input step.
  void Tap(const char* action) {
    source_.Press(action);
    Frames(1);
    source_.Release(action);
    Frames(1);
  }

  engine::input::InputSource source_;
  std::vector<std::unique_ptr<FakeContinuous>> fakes_;
  std::vector<IContinuous*> interactions_;
  testing_support::FakeCatchPlayer catch_;
  testing_support::FakeAbduction abduction_;
  OpenNotes notes_;
  std::unique_ptr<RunRecord> run_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<ContinuousControl> control_;
  std::unique_ptr<Interactor> interactor_;
  std::unique_ptr<testing_support::PageRig> pages_;
  std::unique_ptr<Pause> pause_;
  std::unique_ptr<InputMover> mover_;
  std::unique_ptr<PlayerInput> playerInput_;
};

}  // namespace game::player_test
