// The farm's items on its content: the path behind the start on the right with
// its item, storage point and cut-scene trigger, played through the input
// bindings as the scripted play does; the stored item's record across a save
// and a continue; a breakable thrown from the throwing station at its wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/content_refs.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "game/core/progress/items_tracking.h"
#include "game/core/scenes/scene_transfer.h"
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
  template <class C>
  C& Object(const std::string& path) {
    engine::GameObject* go = engine_->GetWorld().FindObject(path);
    EXPECT_NE(go, nullptr) << path;
    return *go->GetComponent<C>();
  }
  StoragePoint& Storage() { return Object<StoragePoint>("ItemsPath/Storage"); }
  Item* Spawn(const std::string& kind, const engine::Vector3& at) {
    return SceneService<ISpawner<Item>>().Spawn(engine::TemplateHandle(&engine_->Content().LoadTemplate("Items/" + kind)),
                                               at, engine::math::Identity());
  }
  void TravelTo(const std::string& scene) {
    Project().Resolve<SceneTransfer>().Load(engine::SceneReference{scene});
    ASSERT_TRUE(RunUntilScene(scene));
    engine_->RunFrames(2);
  }
  // The crowbar the new game's placement lays on the path.
  Item& PlacedCrowbar() {
    SceneItems& items = SceneService<SceneItems>();
    for (Item* item : engine_->GetWorld().FindObjectsOfType<Item>())
      if (item->KindId() == "Crowbar" && items.PlacementOf(*item)) return *item;
    ADD_FAILURE() << "no crowbar placed";
    throw std::runtime_error("no crowbar placed");
  }
  // Whether the run's tracking still holds this item's placement.
  bool Tracked(const ItemSceneTransformPtr& placement) {
    const auto* placements = Project().Resolve<ItemsTracking>().Placements().TryGet(placement->Id);
    return placements && std::find(placements->begin(), placements->end(), placement) != placements->end();
  }
};

// The scripted play's road: a three-eighths turn right, the crowbar taken with the
// view lowered, two metres on to the storage point, then into the trigger.
TEST_F(ItemsFarm, ThePathsCrowbarGoesIntoTheStoragePointAndItsCutScenePlaysOnceAndGivesThePlayerBack) {
  Player& player = SceneService<Player>();
  ContinuousControl& control = SceneService<ContinuousControl>();
  Item& crowbar = PlacedCrowbar();
  Hold("LookHorizontal", 40, 54);
  Hold("LookVertical", -40, 20);
  engine_->RunFrames(10);
  Tap("Interaction");
  EXPECT_EQ(player.HeldItem(), &crowbar);
  Hold("LookVertical", 40, 20);
  Hold("MovementForward", 1, 40);
  engine_->RunFrames(10);
  Tap("Interaction");
  EXPECT_EQ(player.HeldItem(), nullptr);
  EXPECT_EQ(Storage().HeldItem(), &crowbar);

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
// then starts there, and back in the farm the point holds its crowbar again.
TEST_F(ItemsFarm, AStoredItemKeepsThePointsIdThroughASaveAndAContinue) {
  Player& player = SceneService<Player>();
  // The new game placed it, so the scene tracks it.
  Item* crowbar = &PlacedCrowbar();
  ASSERT_TRUE(player.TryReceive(crowbar));
  engine_->RunFrames(20);
  Storage().Interact(player);
  ASSERT_EQ(Storage().HeldItem(), crowbar);

  TravelTo("Scenes/Treehouse");
  const std::string items = SavedProgress("Items");
  EXPECT_NE(items.find(R"("StorageId":"farm-path-storage")"), std::string::npos) << items;
  TravelTo("Scenes/Menu");
  engine::ui::EventSystem::Get().Click(*engine_->GetWorld().FindObject("Canvas/Continue"));
  ASSERT_TRUE(RunUntilScene("Scenes/Treehouse"));
  engine_->RunFrames(2);
  TravelTo("Scenes/Farm");
  Item* held = Storage().HeldItem();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->KindId(), "Crowbar");
}

TEST_F(ItemsFarm, ABottleThrownFromTheStationAtItsWallBreaksIntoPooledFragmentsAndItsRecordGoesAtTheNextCapture) {
  Player& player = SceneService<Player>();
  ContinuousControl& control = SceneService<ContinuousControl>();
  ThrowInteraction& station = Object<ThrowInteraction>("ThrowStation");
  EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "throwing station")) << "the storage index holds it";
  Item* bottle = Spawn("Bottle", {13, 0.5f, -8});
  ASSERT_NE(bottle, nullptr);
  const ItemSceneTransformPtr placement = SceneService<SceneItems>().PlacementOf(*bottle);
  ASSERT_NE(placement, nullptr);
  ASSERT_TRUE(Tracked(placement));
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

  SceneService<SceneItems>().SaveItems();
  EXPECT_FALSE(Tracked(placement));
  Tap("Back");
  EXPECT_FALSE(control.IsContinuous());
}

}  // namespace
}  // namespace game
