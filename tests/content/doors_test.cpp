// The farm's doors on the game's content, driven through the input actions as
// the scripted play content/scripts/doors-walk drives them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/input_source.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/project_settings.h"
#include "engine/scene/world.h"
#include "game/player/player.h"
#include "game/world/doors/one_shot_doors.h"
#include "game/world/item.h"
#include "game/world/doors/two_side_door.h"
#include "game/world/zones/render_zones.h"
#include "tests/support/game/content_run.h"
#include "tests/support/game/farm_input_run.h"

namespace game {
namespace {

using engine::LogLevel;

// Adds a typed lookup by path to the farm's input run. The path must name an object that carries
// the component, since both pointers are dereferenced.
class FarmDoors : public FarmInputRun {
protected:
  template <class T>
  T& Find(const char* path) {
    engine::GameObject* go = engine_->GetWorld().FindObject(path);
    EXPECT_NE(go, nullptr) << path;
    return *go->GetComponent<T>();
  }
};

// One continuous walk, so each leg starts where the last one ended: changing a held value or a
// frame count shifts every later position. The x checks after each leg show that the player got
// there before the next interaction is tapped.
TEST_F(FarmDoors, ThePlayerOpensTheShedDoorAwayAndPushesTheCellarDoorOpenOnce) {
  Player& player = SceneService<Player>();
  auto& shed = Find<TwoSideDoor>("Doors/ShedDoor/Leaf");
  auto& cellar = Find<DisposableDoor>("Doors/CellarDoor/Leaf");
  auto& zone = Find<RenderersEnabledZone>("Doors/ShedZone");
  ASSERT_TRUE(engine_->RunUntil([&] { return !player.Locked(); }, 120));
  engine_->RunFrames(60);
  EXPECT_FALSE(Active("Doors/Shed/Interior")) << "the zone's first update: the shed is hidden";
  Hold("LookHorizontal", -40, 36);
  Hold("MovementForward", 1, 50);
  engine_->RunFrames(20);
  EXPECT_LT(player.Position().x, -2.0f);
  // The player is still outside the zone, so the interior shown after the tap comes from the open
  // door alone.
  EXPECT_FALSE(zone.IsVisible());
  Tap("Interaction");
  EXPECT_EQ(shed.StateTitle(), OpeningState::Open);
  EXPECT_TRUE(Active("Doors/Markers/ShedOpened"));
  EXPECT_TRUE(Active("Doors/Shed/Interior")) << "the open door shows the shed from the yard";
  // The state turns to Open at once, but the leaf needs frames to swing. It ends at 270 degrees,
  // the same as -90; a swing toward the other side would read 90.
  engine_->RunFrames(40);
  EXPECT_NEAR(engine::math::EulerAngles(shed.Target().LocalRotation()).y, 270, 0.5) << "away from the player";
  Hold("MovementForward", 1, 125);
  engine_->RunFrames(20);
  EXPECT_LT(player.Position().x, -8.5f) << player.Position().x;
  EXPECT_TRUE(zone.IsVisible());
  Tap("Interaction");
  EXPECT_TRUE(cellar.IsDisposed());
  // The door counts as disposed right after the tap, while its marker may take up to 90 frames to
  // appear.
  ASSERT_TRUE(engine_->RunUntil([&] { return Active("Doors/Markers/CellarOpened"); }, 90));
  // Used once: a second use does nothing.
  Tap("Interaction");
  EXPECT_TRUE(cellar.IsDisposed());
}

// A door's agents' volume meets the bodies of characters only, and the zone
// volumes lie where the game's rays do not look.
TEST_F(FarmDoors, TheVolumesLieOnTheirLayers) {
  const int door = engine::LayerMask::NameToLayer("Door");
  EXPECT_EQ(engine_->GetWorld().FindObject("Doors/ShedAgents")->Layer(), door);
  // Layers are 32 bits of a mask, and those without a name are unused by the project and skipped.
  for (int layer = 0; layer < 32; ++layer) {
    const std::string name = engine::LayerMask::LayerToName(layer);
    if (name.empty()) continue;
    SCOPED_TRACE(name);
    // Both sides must agree for each named layer: true for "Character", which collides with the
    // door layer, and false for all the others, which ignore it.
    EXPECT_EQ(!engine::Physics::GetIgnoreLayerCollision(door, layer), name == "Character");
  }
  const int ignored = engine::LayerMask::NameToLayer("Ignore Raycast");
  for (const char* zone : {"Doors/ShedZone/Outer", "Doors/ShedZone/Inner"})
    EXPECT_EQ(engine_->GetWorld().FindObject(zone)->Layer(), ignored) << zone;
  // The view's controller, under the main camera wherever the rig hangs.
  engine::Transform& camera = engine::Camera::Main()->transform();
  engine::GameObject* controller = nullptr;
  for (int i = 0; i < camera.ChildCount(); ++i)
    if (camera.GetChild(i).gameObject().CompareTag("RenderController")) controller = &camera.GetChild(i).gameObject();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->Layer(), ignored);
  EXPECT_TRUE(controller->GetComponent<engine::Rigidbody>()->IsKinematic());
}

// Calls Interact directly instead of walking and tapping, so no aim or reach is involved. The
// hatch follows the padlock: unavailable while it holds, available as soon as it is disposed.
TEST_F(FarmDoors, ThePadlockHoldsTheHatchUntilTheCrowbarBreaksIt) {
  Player& player = SceneService<Player>();
  ASSERT_TRUE(engine_->RunUntil([&] { return !player.Locked(); }, 120));
  auto& hatch = Find<OpenInteraction>("Doors/Hatch");
  auto& padlock = Find<Lock>("Doors/Padlock");
  EXPECT_FALSE(hatch.IsAvailable());
  // The refusal has to come before the crowbar is received, as a broken padlock could no longer
  // show it.
  padlock.Interact(player);
  EXPECT_FALSE(padlock.IsDisposed()) << "empty hands";
  ASSERT_TRUE(player.TryReceive(&Find<Item>("Doors/Crowbar")));
  padlock.Interact(player);
  EXPECT_TRUE(padlock.IsDisposed());
  EXPECT_TRUE(hatch.IsAvailable());
  hatch.Interact(player);
  EXPECT_EQ(hatch.StateTitle(), OpeningState::Open);
  EXPECT_TRUE(Active("Doors/Markers/HatchOpened"));
}

}  // namespace
}  // namespace game
