// The farm's items on its content: the path behind the start on the right with
// the key a new game places, its storage point and cut-scene trigger, played through the input
// bindings as the scripted play does; the stored item's record across a save
// and a continue; a breakable thrown from the throwing station at its wall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/content_refs.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "game/core/progress/items_tracking.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/player/player.h"
#include "game/world/break_items.h"
#include "game/world/items_spawner.h"
#include "game/world/scene_state/scene_items.h"
#include "game/world/storages.h"
#include "game/world/throw_interaction.h"
#include "tests/support/game/farm_input_run.h"

namespace game {
namespace {

class ItemsFarm : public FarmInputRun {
protected:
  void SetUp() override {
    FarmInputRun::SetUp();
    ASSERT_TRUE(engine_->RunUntil([&] { return !SceneService<Player>().Locked(); }, 120));
  }
  StoragePoint& Storage() { return Object<StoragePoint>("ItemsPath/Storage"); }
  Item* Spawn(const std::string& kind, const engine::Vector3& at) {
    return SceneService<ISpawner<Item>>().Spawn(engine::TemplateHandle(&engine_->Content().LoadTemplate("Items/" + kind)),
                                               at, engine::math::Identity());
  }
  bool Tracked(const std::string& kind) {
    const auto* placements = Project().Resolve<ItemsTracking>().Placements().TryGet(kind);
    return placements && !placements->empty();
  }
};

// The scripted play's road: a three-eighths turn right, a metre and a quarter
// on, the placed key taken with the view lowered, two metres on to the storage
// point, then into the trigger.
TEST_F(ItemsFarm, ThePlacedKeyGoesIntoTheStoragePointAndTheCutScenePlaysOnceAndGivesThePlayerBack) {
  Player& player = SceneService<Player>();
  ContinuousControl& control = SceneService<ContinuousControl>();
  Item& key = Placed("Key");
  Hold("LookHorizontal", 40, 54);
  Hold("MovementForward", 1, 26);
  engine_->RunFrames(10);
  Hold("LookVertical", -40, 23);
  engine_->RunFrames(10);
  Tap("Interaction");
  EXPECT_EQ(player.HeldItem(), &key);
  Hold("LookVertical", 40, 23);
  Hold("MovementForward", 1, 40);
  engine_->RunFrames(10);
  Tap("Interaction");
  EXPECT_EQ(player.HeldItem(), nullptr);
  EXPECT_EQ(Storage().HeldItem(), &key);

  source_->SetValue("MovementForward", 1);
  ASSERT_TRUE(engine_->RunUntil([&] { return control.IsContinuous(); }, 90)) << "the trigger is on the path";
  source_->SetValue("MovementForward", 0);
  EXPECT_TRUE(player.Locked());
  EXPECT_FALSE(Active("Markers/PathCutsceneEnd"));
  ASSERT_TRUE(engine_->RunUntil([&] { return !control.IsContinuous(); }, 120));
  EXPECT_TRUE(Active("Markers/PathCutsceneEnd")) << "shown at the cut-scene's end";
  EXPECT_FALSE(player.Locked());
  EXPECT_TRUE(Object<DisposableBehaviour>("ItemsPath/CutSceneTrigger").IsDisposed());

  // Back out of the trigger and in again: it played once.
  Hold("MovementForward", -1, 40);
  source_->SetValue("MovementForward", 1);
  engine_->RunFrames(60);
  source_->SetValue("MovementForward", 0);
  EXPECT_FALSE(control.IsContinuous());
  EXPECT_FALSE(player.Locked());
}

// A save happens when the next location starts (leaving for the menu saves
// nothing), so the record is read after a trip to the treehouse; the continue
// then starts there, and back in the farm the point holds the key again.
TEST_F(ItemsFarm, AStoredItemKeepsThePointsIdThroughASaveAndAContinue) {
  Player& player = SceneService<Player>();
  ASSERT_TRUE(player.TryReceive(&Placed("Key")));
  engine_->RunFrames(20);
  Storage().Interact(player);
  ASSERT_NE(Storage().HeldItem(), nullptr);

  TravelTo("Scenes/Treehouse");
  const std::string items = SavedProgress("Items");
  EXPECT_NE(items.find(R"("Id":"Key","StorageId":"farm-path-storage")"), std::string::npos) << items;
  TravelTo("Scenes/Menu");
  engine::ui::EventSystem::Get().Click(*engine_->GetWorld().FindObject("Canvas/Main/Continue"));
  ASSERT_TRUE(RunUntilScene("Scenes/Treehouse"));
  engine_->RunFrames(2);
  TravelTo("Scenes/Farm");
  Item* held = Storage().HeldItem();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->KindId(), "Key");
}

TEST_F(ItemsFarm, ABottleThrownFromTheStationAtItsWallBreaksIntoPooledFragmentsAndItsRecordGoesAtTheNextCapture) {
  Player& player = SceneService<Player>();
  ContinuousControl& control = SceneService<ContinuousControl>();
  ThrowInteraction& station = Object<ThrowInteraction>("ThrowStation");
  EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "throwing station")) << "the storage index holds it";
  Item* bottle = Spawn("Bottle", {13, 0.5f, -8});
  ASSERT_NE(bottle, nullptr);
  ASSERT_TRUE(Tracked(bottle->KindId()));
  ASSERT_TRUE(player.TryReceive(bottle));
  engine_->RunFrames(20);

  station.Interact(player);
  EXPECT_EQ(control.CurrentContinuous(), &station);
  EXPECT_EQ(station.HeldItem(), bottle);
  engine_->RunFrames(40);  // the camera at the station's view
  log_->Clear();
  Tap("Action");
  EXPECT_EQ(station.HeldItem(), nullptr);
  ASSERT_TRUE(engine_->RunUntil([&] { return !bottle->gameObject().ActiveSelf(); }, 120)) << "it broke";
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "_breakable queue Count = 0"));
  std::vector<BreakingParts*> parts = engine_->GetWorld().FindObjectsOfType<BreakingParts>();
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_GT(parts[0]->transform().Position().x, 16.5f) << "at the wall";

  SceneItems& items = SceneService<SceneItems>();
  ASSERT_NE(items.PlacementOf(*bottle), nullptr);
  items.SaveItems();
  EXPECT_EQ(items.PlacementOf(*bottle), nullptr);
  Tap("Back");
  EXPECT_FALSE(control.IsContinuous());
}

}  // namespace
}  // namespace game
