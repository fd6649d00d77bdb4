// The farm's toy-car ride on its content: the wall hole bound for the
// interaction control, and the scripted play's road through the input bindings
// (the remote controller a new game places ahead on the left of the start,
// the hole in the low wall beyond it, the ride into the finish volume), the
// toy car that takes the ride car's place opened with the screwdriver, then
// the used-up ride and the solved toy car across a save and a continue.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/player.h"
#include "game/world/cars/controlled_toy_car.h"
#include "game/world/interactions/wall_hole.h"
#include "game/world/item.h"
#include "game/world/targets/toy_car.h"
#include "tests/support/game/content_files.h"
#include "tests/support/game/farm_input_run.h"

namespace game {
namespace {

TEST(ToyCarRideContentFiles, EveryWallHoleIsBoundForTheInteractionControl) {
  int holes = 0;
  testing_support::ForEachContentComponent([&](const std::filesystem::path& file, const nlohmann::json& object,
                                               const nlohmann::json& component) {
    if (component.value("type", "") != "WallHole") return;
    ++holes;
    const nlohmann::json bind = component.value("bind", nlohmann::json::array());
    EXPECT_NE(std::find(bind.begin(), bind.end(), "IContinuous"), bind.end())
        << file.filename() << ":" << object.value("name", "") << " is not bound as IContinuous";
  });
  EXPECT_GT(holes, 0) << "the farm has a wall hole";
}

class ToyCarRide : public FarmInputRun {
protected:
  void SetUp() override {
    FarmInputRun::SetUp();
    ASSERT_TRUE(engine_->RunUntil([&] { return !SceneService<Player>().Locked(); }, 120));
  }
  ControlledToyCar& Ride() { return Object<ControlledToyCar>("Objects/ToyCar"); }
  WallHole& Hole() { return Object<WallHole>("ToyCarRide/WallHole"); }
  // An active battery in the scene, or none.
  Item* Battery() {
    for (Item* item : engine::World::Get().FindObjectsOfType<Item>())
      if (item->KindId() == "Battery" && item->gameObject().ActiveInHierarchy()) return item;
    return nullptr;
  }
};

// The scripted play's road: an eighth of a turn left, the view lowered onto the
// remote controller, raised again, a few steps on to the hole, the ride driven
// forward into the finish volume.
TEST_F(ToyCarRide, TheRideEndsWithTheToyCarInThePlaceOfTheRideCarAndItsBatteryComesOut) {
  Player& player = SceneService<Player>();
  ContinuousControl& control = SceneService<ContinuousControl>();
  // The finish volume watches the object that carries the car's body collider.
  CarController* car = Ride().Car();
  ASSERT_NE(car, nullptr);
  EXPECT_NE(car->gameObject().GetComponent<engine::Collider>(), nullptr);
  EXPECT_TRUE(Active("ToyCarRide/RideCar"));
  EXPECT_FALSE(Active("ToyCarRide/ToyCar"));

  Hold("LookHorizontal", -40, 18);
  Hold("LookVertical", -40, 22);
  engine_->RunFrames(10);
  Tap("Interaction");
  Item* held = player.HeldItem();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->KindId(), "RemoteController");
  Hold("LookVertical", 40, 8);
  Hold("MovementForward", 1, 32);
  engine_->RunFrames(10);
  Tap("Interaction");
  ASSERT_EQ(control.CurrentContinuous(), static_cast<IContinuous*>(&Hole()));
  EXPECT_TRUE(Hole().IsDriving());
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "Analytics: toy_car=Start"));
  EXPECT_EQ(player.HeldItem(), held) << "the remote controller stays in the hands";

  source_->SetValue("MovementForward", 1);
  ASSERT_TRUE(engine_->RunUntil([&] { return !Hole().IsDriving(); }, 180)) << "the car reaches the finish";
  source_->SetValue("MovementForward", 0);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "Analytics: toy_car=Finish"));
  ASSERT_TRUE(engine_->RunUntil([&] { return Active("ToyCarRide/ToyCar"); }, 120));
  EXPECT_FALSE(Active("ToyCarRide/RideCar"));
  EXPECT_TRUE(Ride().IsDisposed());
  ASSERT_TRUE(engine_->RunUntil([&] { return !control.IsContinuous(); }, 120)) << "the camera comes back";
  EXPECT_FALSE(player.Locked());

  // The toy car turns over whatever the hands hold, then opens with the
  // screwdriver the new game placed near the start and lets the battery out.
  ToyCar& toyCar = Object<ToyCar>("ToyCarRide/ToyCar");
  toyCar.Interact(player);
  ASSERT_TRUE(engine_->RunUntil([&] { return toyCar.IsRotated() && toyCar.IsAvailable(); }, 120));
  player.DropItem();
  engine_->RunFrames(20);
  ASSERT_TRUE(player.TryReceive(&Placed("Screwdriver")));
  engine_->RunFrames(20);
  toyCar.Interact(player);
  EXPECT_TRUE(toyCar.IsDisposed());
  ASSERT_TRUE(engine_->RunUntil([&] { return Battery() != nullptr; }, 120)) << "the battery comes out";

  // Saved when the next location starts; continued, the farm shows the toy car.
  TravelTo("Scenes/Treehouse");
  TravelTo("Scenes/Menu");
  engine::ui::EventSystem::Get().Click(*engine_->GetWorld().FindObject("Canvas/Main/Continue"));
  ASSERT_TRUE(RunUntilScene("Scenes/Treehouse"));
  engine_->RunFrames(2);
  log_->Clear();
  TravelTo("Scenes/Farm");
  engine_->RunFrames(2);
  EXPECT_TRUE(Ride().IsDisposed());
  EXPECT_TRUE(Active("ToyCarRide/ToyCar"));
  EXPECT_TRUE(Object<ToyCar>("ToyCarRide/ToyCar").IsDisposed()) << "solved";
  EXPECT_FALSE(Active("ToyCarRide/RideCar"));
}

TEST_F(ToyCarRide, WithEmptyHandsTheHoleIsALookThroughUntilBack) {
  Player& player = SceneService<Player>();
  ContinuousControl& control = SceneService<ContinuousControl>();
  Hole().Interact(player);
  engine_->RunFrames(40);
  ASSERT_EQ(control.CurrentContinuous(), static_cast<IContinuous*>(&Hole()));
  EXPECT_TRUE(Hole().IsLookingAt());
  EXPECT_FALSE(Hole().IsDriving());
  Tap("Back");
  ASSERT_TRUE(engine_->RunUntil([&] { return !control.IsContinuous(); }, 120));
  EXPECT_FALSE(player.Locked());
  EXPECT_FALSE(log_->Contains(engine::LogLevel::Info, "toy_car"));
}

}  // namespace
}  // namespace game
