// The throwing station: what it takes from the hands, the throw from it, the
// way back with or without the item, a back or an interrupt during the move into
// its view, and the check that the storage index knows it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/player/camera/change_camera_view.h"
#include "game/world/storages.h"
#include "game/world/throw_interaction.h"
#include "game/world/throwable_item.h"
#include "tests/game/world/items_fixture.h"

namespace game::world_test {
namespace {

using engine::LogLevel;
using engine::Vector3;
namespace math = engine::math;

class ThrowStationTest : public ItemsFixture {
protected:
  // Builds the floor, the player rig and the station once per test. The station is woken before it
  // and its view are constructed, and the events are subscribed last, so the counters see only
  // what the test does.
  ThrowStationTest() {
    Floor();
    MakeRig();
    engine::GameObject& root = Sleeping("Station", {0, 0, 4});
    engine::GameObject& viewPoint = Child(root, "ViewPoint", {0, 1.5f, 0});
    viewPoint_ = &viewPoint.transform();
    engine::Transform& itemPoint = Child(viewPoint, "ItemPoint", {0, -0.3f, 0.5f}).transform();
    view_ = &Child(root, "View").AddComponent<ChangeCameraView>();
    SetField(*view_, "_defaultCameraParent", engine::Ref<engine::Transform>(viewPoint_));
    SetField(*view_, "_defaultRotationTarget", engine::Ref<engine::Transform>(viewPoint_));
    SetField(*view_, "_duration", 0.5f);
    station_ = &root.AddComponent<ThrowInteraction>();
    SetField(*station_, "_changeCameraView", engine::Ref<ChangeCameraView>(view_));
    SetField(*station_, "_itemPoint", engine::Ref<engine::Transform>(&itemPoint));
    // A fixed id, equal to the object's name, so the last test can look for "Station" in the log.
    SetField(*station_, "_isUniqueId", false);
    SetField(*station_, "_id", std::string("Station"));
    Wake(root);
    view_->Construct(*rig_->cameraMotion, *rig_->player);
    // The index needs the finished player and station, so it cannot be built with the members and
    // sits in an optional. It has to be filled before the station's Construct, which is given its
    // address.
    handler_.emplace(std::vector<IItemStoring*>{rig_->player.get(), station_});
    station_->Construct(*rig_->player, rig_->data, &*handler_);
    station_->OnEnter().Subscribe([this] { ++enters_; });
    station_->OnExit().Subscribe([this] { ++exits_; });
    station_->OnInterrupted().Subscribe([this] { ++interrupts_; });
  }
  // Runs before the base class takes the rig down, so the index is disposed while the player it
  // lists still exists.
  ~ThrowStationTest() override { handler_->Dispose(); }

  // Each stone is constructed with the shared index and reports its throw to throws_, so the count
  // covers all stones of a test.
  ThrowableItem& Stone() {
    ThrowableItem& stone = MakeItem<ThrowableItem>("Stone", {0, 0.1f, 1}, "stone");
    stone.Construct(*handler_);
    stone.ChangeForce(300);
    stone.OnThrow().Subscribe([this] { ++throws_; });
    return stone;
  }
  // `item` in the hands, settled there.
  Item& Held(Item& item) {
    EXPECT_TRUE(rig_->player->TryReceive(&item));
    Seconds(0.3);
    return item;
  }
  engine::Transform& Pivot() { return rig_->pivot->transform(); }
  // Asks for both the parent and a zero offset, so a pivot that hangs under the right point but
  // has not arrived does not pass.
  bool PivotOn(engine::Transform& point) {
    return Pivot().Parent() == &point && math::Distance(Pivot().LocalPosition(), math::kZero) < 1e-3f;
  }
  bool CanAction() { return station_->Permessions().CanAction(); }

  engine::Transform* viewPoint_ = nullptr;
  ChangeCameraView* view_ = nullptr;
  ThrowInteraction* station_ = nullptr;
  std::optional<SceneStorageHandler> handler_;
  int enters_ = 0, exits_ = 0, interrupts_ = 0, throws_ = 0;
};

TEST_F(ThrowStationTest, AnItemWithoutAnActionStaysInTheHandsAndNoActionIsOffered) {
  Item& apple = Held(MakeItem("Apple"));
  ASSERT_TRUE(station_->Permessions().CanReturn());
  station_->Interact(*rig_->player);
  EXPECT_EQ(enters_, 1);
  EXPECT_EQ(rig_->player->HeldItem(), &apple);
  EXPECT_EQ(station_->HeldItem(), nullptr);
  EXPECT_FALSE(CanAction());
  EXPECT_TRUE(station_->Permessions().CanReturn());
  EXPECT_TRUE(station_->Permessions().CanMoveCamera);
  EXPECT_FALSE(station_->Permessions().CanInteract);
  // Calling the action although none is offered must leave the apple alone.
  station_->Action();
  EXPECT_EQ(rig_->player->HeldItem(), &apple);
}

TEST_F(ThrowStationTest, AThrowableIsTakenAlongWithTheCameraAndAThrowLeavesOnlyTheWayBack) {
  ThrowableItem& stone = Stone();
  Held(stone);
  // Kept as a value, because the stone is about to change its parent from the hands to the camera
  // and the check needs its place from before.
  const Vector3 inHands = stone.transform().Position();
  station_->Interact(*rig_->player);
  EXPECT_EQ(rig_->player->HeldItem(), nullptr);
  EXPECT_EQ(station_->HeldItem(), &stone);
  EXPECT_TRUE(CanAction());
  EXPECT_TRUE(IsHeld(stone));
  EXPECT_EQ(stone.transform().Parent(), &rig_->camera->transform());
  EXPECT_LT(math::Distance(stone.transform().Position(), inHands), 1e-4f) << "it keeps its world pose";
  EXPECT_EQ(stone.gameObject().Layer(), Layer("Overlay")) << "and its layer";
  // The view's move lasts 0.5 seconds, so a full second is certain to end it before the throw.
  Seconds(1);
  ASSERT_TRUE(PivotOn(*viewPoint_));

  station_->Action();
  EXPECT_EQ(throws_, 1);
  EXPECT_EQ(station_->HeldItem(), nullptr);
  EXPECT_FALSE(CanAction());
  EXPECT_EQ(stone.transform().Parent(), nullptr);
  EXPECT_EQ(stone.gameObject().Layer(), Layer("Projectile"));
  // Measured from where the stone is right after the throw, so the six frames show its flight
  // alone. The station looks along z, hence the comparison of that axis.
  const Vector3 from = stone.transform().Position();
  Frames(6);
  EXPECT_GT(stone.transform().Position().z - from.z, 0.2f) << "flying along the view's aim";
  station_->Action();  // nothing left to throw
  EXPECT_EQ(throws_, 1);

  station_->Back();
  EXPECT_EQ(exits_, 1);
  EXPECT_EQ(rig_->player->HeldItem(), nullptr) << "the thrown stone is not given back";
  Seconds(1);
  EXPECT_TRUE(PivotOn(*rig_->cameraPoint));
}

TEST_F(ThrowStationTest, BackGivesTheItemBackAndBringsTheCameraHomeAlsoDuringTheMoveIn) {
  // With a move of 0.5 seconds, 1.0 goes back from a finished view and 0.15 from the middle of the
  // way in. The IsEntering check confirms which of the two a round really tests.
  for (const double before : {1.0, 0.15}) {
    SCOPED_TRACE(before);
    ThrowableItem& stone = Stone();
    Held(stone);
    station_->Interact(*rig_->player);
    Seconds(before);
    EXPECT_EQ(view_->IsEntering(), before < 0.5);
    station_->Back();
    EXPECT_EQ(rig_->player->HeldItem(), &stone);
    EXPECT_EQ(station_->HeldItem(), nullptr);
    Seconds(1);
    EXPECT_TRUE(PivotOn(*rig_->cameraPoint));
    EXPECT_EQ(rig_->cameraMotion->CameraTarget(), rig_->cameraPoint);
    // Empties the hands for the stone of the next round, and the frame after it lets the removal
    // take effect.
    rig_->player->DestroyItem();
    Frames(1);
  }
  // One exit for each of the two rounds. A back during the way in counts as a normal exit and not
  // as an interrupt.
  EXPECT_EQ(exits_, 2);
  EXPECT_EQ(interrupts_, 0);
}

TEST_F(ThrowStationTest, AnInterruptKeepsTheCameraWhereItIsAndTheNextEntryPlaysTheViewAgain) {
  ThrowableItem& stone = Stone();
  Held(stone);
  station_->Interact(*rig_->player);
  Seconds(0.15);
  station_->Interrupt();
  EXPECT_EQ(interrupts_, 1);
  // An interrupt raises the exit event too, so a listener to both hears two events for it.
  EXPECT_EQ(exits_, 1);
  EXPECT_EQ(rig_->player->HeldItem(), &stone);
  // The camera stands partway, 0.15 into a move of 0.5 seconds. Waiting a full second would reveal
  // a move that went on or turned round.
  const Vector3 halted = Pivot().Position();
  Seconds(1);
  EXPECT_LT(math::Distance(Pivot().Position(), halted), 1e-4f) << "no way back after an interrupt";

  station_->Interact(*rig_->player);
  // The interrupt gave the stone back to the hands, so the second entry can take it again and has
  // to play the whole view from the halted place.
  EXPECT_EQ(enters_, 2);
  EXPECT_EQ(station_->HeldItem(), &stone);
  Seconds(1);
  EXPECT_TRUE(PivotOn(*viewPoint_));
  EXPECT_EQ(rig_->cameraMotion->CameraTarget(), viewPoint_);
}

// The renewed token of the entry ends the way back that still runs.
TEST_F(ThrowStationTest, AnEntryDuringTheWayBackStillPlaysTheView) {
  station_->Interact(*rig_->player);
  Seconds(1);
  station_->Back();
  Seconds(0.15);
  // IsEntering is true on the way out as well, so it means that the view is moving, not in which
  // direction. The assert makes sure the next entry really meets a running move.
  ASSERT_TRUE(view_->IsEntering()) << "on its way back";
  // Cleared so that the error count covers only the entry that cuts the way back short.
  log_->Clear();
  station_->Interact(*rig_->player);
  Seconds(1);
  EXPECT_TRUE(PivotOn(*viewPoint_));
  EXPECT_EQ(log_->Count(LogLevel::Error), 0);
}

TEST_F(ThrowStationTest, AStationTheStorageIndexLeavesOutIsLoggedOnce) {
  struct Case {
    bool handler;
    bool indexed;
    int errors;
  };
  // The rows are an index that lists the station, one that lists only the player, and no index at
  // all. The last two each have to give exactly one error.
  for (const Case c : {Case{true, true, 0}, Case{true, false, 1}, Case{false, false, 1}}) {
    SCOPED_TRACE(testing::Message() << c.handler << c.indexed);
    std::vector<IItemStoring*> storages{rig_->player.get()};
    if (c.indexed) storages.push_back(station_);
    SceneStorageHandler handler(storages);
    // The fixture has already constructed the station once. Clearing here, after the local index
    // is built, leaves only the messages of the Construct call below to be counted.
    log_->Clear();
    station_->Construct(*rig_->player, rig_->data, c.handler ? &handler : nullptr);
    EXPECT_EQ(log_->Count(LogLevel::Error), c.errors);
    if (c.errors) {
      EXPECT_TRUE(log_->Contains(LogLevel::Error, "Station")) << "it names the station";
    }
    handler.Dispose();
  }
}

}  // namespace
}  // namespace game::world_test
