// The lair's trap and the sawmill on the game's content: the volumes, doors and
// cut-scene of the trap as the player and the antagonist really walk in, and the
// sawmill's ride, cut and sawdust, also as a later visit restores it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/composition/mechanisms/trap.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/player/player.h"
#include "game/world/sawmill_controller.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

using engine::Vector3;

// Get dereferences the component it looks up at once, so the path must name an object that carries
// a T.
class MechanismsRun : public ContentRun {
protected:
  template <class T>
  T& Get(const std::string& path) {
    return *Find(path).GetComponent<T>();
  }
  Vector3 At(const std::string& path) { return Find(path).transform().Position(); }
};

TEST_F(MechanismsRun, TheLairsTrapClosesOnTheAntagonistAndOpensAsItLeaves) {
  StartFarm();
  TravelTo("Scenes/Lair");
  ASSERT_TRUE(RunUntilAntagonistLooksAround());
  Trap& trap = Get<Trap>("Trap");
  // Read before the trap closes, as the pose that the opening has to bring the door back to.
  const engine::Quaternion builtLeft = Find("Trap/LeftDoor").transform().LocalRotation();
  Antagonist& antagonist = SceneService<Antagonist>();
  Player& player = SceneService<Player>();
  player.SetPosition(At("Trap/Inside") - Vector3{0, 1, 0});
  engine_->RunFrames(3);
  ASSERT_TRUE(trap.PlayerInsideTrap());
  // Emptied so that a "CloseTrap" line found below can only come from the antagonist's entry.
  log_->Clear();
  antagonist.SetPosition(At("Trap/AntagonistEnter") - Vector3{0, 1, 0});
  ASSERT_TRUE(engine_->RunUntil([&] { return log_->Contains("CloseTrap"); }, 10));
  // The trap counts as used up from its closing on, before the doors have opened again.
  EXPECT_TRUE(trap.IsDisposed());
  ASSERT_TRUE(engine_->RunUntil([&] { return Find("Trap/Doors/Cutscene/Played").ActiveSelf(); }, 180));
  // The cut-scene's closing, which the headless engine does not animate.
  Find("Trap/LeftDoor").transform().SetLocalRotation(engine::math::Identity());
  antagonist.SetPosition(At("Trap/AntagonistExit") - Vector3{0, 1, 0});
  ASSERT_TRUE(engine_->RunUntil([&] { return log_->Contains("OpenTrap"); }, 10));
  engine_->RunFrames(60);
  // The door was set to the identity by hand above, so a rotation back near the built one has to
  // come from the opening.
  EXPECT_LT(engine::math::Angle(Find("Trap/LeftDoor").transform().LocalRotation(), builtLeft), 0.1f);
  // Used up for the rest of the run.
  TravelTo("Scenes/Farm");
  // The way through the farm leaves the lair and loads it again, so the trap is looked up anew
  // instead of using the reference from the first visit.
  TravelTo("Scenes/Lair");
  EXPECT_TRUE(Get<Trap>("Trap").IsDisposed());
}

TEST_F(MechanismsRun, TheSawmillSawsItsLogOnceAndAVisitLaterShowsItCut) {
  StartFarm();
  TravelTo("Scenes/Sawmill");
  auto& sawmill = Get<SawmillController>("Sawmill/Controller");
  Player& player = SceneService<Player>();
  // Without power the attempt shows the marker and must not use the sawmill up, since the same
  // controller has to work after ActivateController.
  sawmill.Interact(player);
  EXPECT_TRUE(Find("Sawmill/Markers/NoPower").ActiveSelf());
  EXPECT_FALSE(sawmill.IsDisposed());
  sawmill.ActivateController();
  // Addresses are compared: the button's second material slot must hold the loaded asset itself,
  // not an equal copy.
  EXPECT_EQ(Get<engine::Renderer>("Sawmill/Controller/Button").SharedMaterial(1),
            &engine_->Content().LoadAsset<engine::Material>("Materials/SawmillButtonOn"));
  sawmill.Interact(player);
  // Disposed as soon as the ride begins; the cut itself follows within 240 frames.
  EXPECT_TRUE(sawmill.IsDisposed());
  EXPECT_TRUE(Find("Sawmill/Saw/Spinning").ActiveSelf());
  auto& dust = Get<engine::ParticleSystem>("Sawmill/Dust");
  EXPECT_TRUE(dust.IsEmitting());
  ASSERT_TRUE(engine_->RunUntil([&] { return Find("Sawmill/Markers/Cut").ActiveSelf(); }, 240));
  EXPECT_FALSE(dust.IsEmitting()) << "the log left the sawdust's volume";
  EXPECT_FALSE(Find("Sawmill/Log/Whole").ActiveSelf());
  auto& half = Get<engine::Rigidbody>("Sawmill/Log/LeftHalf");
  EXPECT_FALSE(half.IsKinematic());
  // Taken just after the cut, when the half is no longer kinematic and gravity can move it; 60
  // frames later it must be more than 0.2 lower.
  const float height = half.transform().Position().y;
  engine_->RunFrames(60);
  EXPECT_LT(half.transform().Position().y, height - 0.2f) << "the halves fall";

  TravelTo("Scenes/Farm");
  TravelTo("Scenes/Sawmill");
  auto& restored = Get<SawmillController>("Sawmill/Controller");
  EXPECT_TRUE(restored.IsDisposed());
  EXPECT_FALSE(restored.IsAvailable());
  // Checked straight after the arrival, so the log must be restored at its end point and not ride
  // there again.
  EXPECT_LT(engine::math::Distance(At("Sawmill/Log"), At("Sawmill/MovePoint")), 1e-3f);
  EXPECT_FALSE(Find("Sawmill/Log/Whole").ActiveSelf());
  EXPECT_FALSE(Get<engine::Rigidbody>("Sawmill/Log/RightHalf").IsKinematic());
  EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "Exception"));
}

}  // namespace
}  // namespace game
