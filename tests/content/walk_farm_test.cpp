// The player on the farm's content, driven through the input actions as a script
// drives them: the opening cut-scene, a walk, crouching under the low ceiling,
// the ladder, looking within the borders, the lever, the pause and the trigger.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_source.h"
#include "engine/modules/register_engine_types.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "game/base/settings/other_game_settings.h"
#include "game/ui/pages/ui_page_changer.h"
#include "game/composition/register_game_types.h"
#include "game/core/pause/pause.h"
#include "game/player/camera/camera_animations.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/camera/transform_rotation.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/interaction/interactor.h"
#include "game/player/player.h"
#include "game/player/player_bindings.h"
#include "game/player/triggers/player_trigger.h"
#include "tests/support/game/content_run.h"
#include "tests/support/game/farm_input_run.h"

namespace game {
namespace {

using engine::LogLevel;

class WalkFarm : public FarmInputRun {
protected:
  UIPageChanger& Pages() { return *engine_->GetWorld().FindObject("UI/Pages")->GetComponent<UIPageChanger>(); }
  // The look pivot (the player moved it under its camera point).
  TransformRotation& Pivot() { return *engine_->GetWorld().FindObjectsOfType<TransformRotation>().at(0); }
};

TEST_F(WalkFarm, WalksCrouchesClimbsLooksUsesPausesAndFiresTheTrigger) {
  Player& player = SceneService<Player>();
  ContinuousControl& control = SceneService<ContinuousControl>();

  // The opening cut-scene holds the player, then hands it back.
  engine_->RunFrames(2);
  EXPECT_TRUE(control.IsContinuous());
  EXPECT_TRUE(player.Locked());
  ASSERT_TRUE(engine_->RunUntil([&] { return !player.Locked(); }, 120));
  EXPECT_FALSE(control.IsContinuous());
  engine_->RunFrames(5);
  EXPECT_NEAR(player.Position().y, 0.25f, 1e-4f);  // floating at step height over the ground

  // The yard lies to the right of the start: a quarter turn, then a walk along it.
  Hold("LookHorizontal", 40, 36);
  EXPECT_EQ(Pivot().CurrentXAngle(), 90);
  Hold("MovementForward", 1, 60);
  EXPECT_NEAR(player.Position().x, 3, 0.01f);  // a second at walking speed
  Tap("Crouch");
  EXPECT_TRUE(player.IsCrouching());
  Hold("MovementForward", 1, 120);
  EXPECT_NEAR(player.Position().x, 6, 0.01f);  // two seconds at crouching speed, under the ceiling
  Tap("Crouch");
  EXPECT_TRUE(player.IsCrouching());
  EXPECT_TRUE(log_->Contains(LogLevel::Info, "Player blocked by Ceiling"));
  Hold("MovementForward", 1, 120);
  EXPECT_NEAR(player.Position().x, 9, 0.01f);
  Tap("Crouch");
  EXPECT_FALSE(player.IsCrouching());

  // Up the ladder with the view raised, onto the tower and up to its parapet.
  Hold("LookVertical", 40, 24);
  EXPECT_EQ(Pivot().CurrentYAngle(), -60);
  bool climbed = false;
  source_->SetValue("MovementForward", 1);
  for (int i = 0; i < 150; ++i) {
    engine_->RunFrames(1);
    climbed = climbed || player.IsClimbing();
  }
  source_->SetValue("MovementForward", 0);
  engine_->RunFrames(10);
  EXPECT_TRUE(climbed);
  EXPECT_FALSE(player.IsClimbing());
  EXPECT_NEAR(player.Position().y, 2.25f, 0.01f);
  EXPECT_GT(player.Position().x, 13);

  // The look stops at the upper border, then comes back level and turns right.
  Hold("LookVertical", 40, 20);
  EXPECT_EQ(Pivot().CurrentYAngle(), -80);
  Hold("LookVertical", -40, 32);
  EXPECT_EQ(Pivot().CurrentYAngle(), 0);
  Hold("LookHorizontal", 40, 36);
  EXPECT_EQ(Pivot().CurrentXAngle(), 180);

  // The lever comes into sight and is used.
  engine_->RunFrames(10);
  IInteractable* target = SceneService<Interactor>().AvailableTarget();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Data()->Id(), "FarmLever");
  // It has no icon of its own: the HUD shows the default one.
  EXPECT_EQ(target->Data()->InteractionIcon(), nullptr);
  EXPECT_NE(Project().Resolve<OtherGameSettings>().DefaultInteraction(), nullptr);
  EXPECT_FALSE(Active("Markers/LeverUsed"));
  Tap("Interaction");
  EXPECT_TRUE(Active("Markers/LeverUsed"));
  EXPECT_TRUE(log_->Contains(LogLevel::Info, "Interact"));

  // "Pause" opens the pause page and pauses; again, it resumes.
  Tap("Pause");
  EXPECT_EQ(Pages().CurrentPage(), GamePageType::Pause);
  EXPECT_TRUE(SceneService<Pause>().IsPause());
  EXPECT_EQ(engine_->TimeScale(), 0.0f);
  Tap("Pause");
  EXPECT_EQ(Pages().CurrentPage(), GamePageType::Game);
  EXPECT_FALSE(SceneService<Pause>().IsPause());
  EXPECT_EQ(engine_->TimeScale(), 1.0f);

  // Turned the other way, a few steps reach the trigger, whose listener shows the marker.
  Hold("LookHorizontal", -40, 72);
  EXPECT_EQ(Pivot().CurrentXAngle(), 0);
  EXPECT_FALSE(Active("Markers/TriggerFired"));
  Hold("MovementForward", 1, 30);
  engine_->RunFrames(2);
  EXPECT_TRUE(Active("Markers/TriggerFired"));
  EXPECT_TRUE(engine_->GetWorld().FindObject("Yard/Trigger")->GetComponent<PlayerTrigger>()->IsPlayerInTrigger());
  EXPECT_NEAR(player.Position().y, 2.25f, 0.01f);
}

TEST_F(WalkFarm, TheLandingBounceDipsTheCameraPointAndLetsItSpringBack) {
  ASSERT_TRUE(engine_->RunUntil([&] { return !SceneService<Player>().Locked(); }, 120));
  auto* bounce = dynamic_cast<BounceAnimation*>(SceneService<PlayerBindings>().CameraBounce.Get());
  ASSERT_NE(bounce, nullptr);
  engine::Transform& point = SceneService<Player>().CameraPoint();
  bounce->Play().Forget();
  engine_->RunFrames(15);
  EXPECT_LT(point.LocalPosition().y, -0.5f);
  engine_->RunFrames(50);
  EXPECT_LT(engine::math::Distance(point.LocalPosition(), engine::math::kZero), 1e-3f);
}

}  // namespace
}  // namespace game
