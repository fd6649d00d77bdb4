// Items and the hands: free and held states, pick-up order, the held pose, and
// drops through the drop receiver (direction, the wall pull-back).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "tests/game/world/items_fixture.h"

namespace game::world_test {
namespace {

using engine::Vector3;

bool Near(const Vector3& a, const Vector3& b, float eps = 1e-3f) { return engine::math::Distance(a, b) < eps; }

class HandsTest : public ItemsFixture {
protected:
  HandsTest() {
    Floor();
    testing_support::PlayerRigOptions options;
    options.wallDropDuration = 0.3f;
    MakeRig(options);
    SetField(rig_->data, "DropForce", 50.0f);
    rig_->inventory->OnPickup().Subscribe([this](Item& i) { events_.push_back("pickup " + i.gameObject().Name()); });
    rig_->inventory->OnDrop().Subscribe([this](Item& i) { events_.push_back("drop " + i.gameObject().Name()); });
  }
  std::vector<std::string> events_;
};

class CountingItem : public Item {
public:
  int interacts = 0;

protected:
  void OnInteract() override { ++interacts; }
};

TEST_F(HandsTest, APickUpWhileHoldingDropsFirstAndTheHeldItemIsNotTakenAgain) {
  auto& apple = MakeItem<CountingItem>("Apple");
  auto& pear = MakeItem<CountingItem>("Pear", {1, 0.1f, 3});
  apple.Interact(*rig_->player);
  EXPECT_EQ(apple.interacts, 1);
  apple.Interact(*rig_->player);
  EXPECT_EQ(apple.interacts, 1) << "the held item runs no OnInteract";
  pear.Interact(*rig_->player);
  EXPECT_EQ(events_, (std::vector<std::string>{"pickup Apple", "drop Apple", "pickup Pear"}));
  EXPECT_EQ(rig_->inventory->HeldItem(), &pear);
  EXPECT_TRUE(IsFree(apple));
}

TEST_F(HandsTest, ADropWithEmptyHandsRaisesNothing) {
  engine::ScopedLogCapture log;
  rig_->inventory->DropItem();
  rig_->player->DropItem(10);
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(log->Contains("Push"));
}

TEST_F(HandsTest, AHeldItemIsKinematicWithoutCollisionsOnOverlayInItsHandsPose) {
  auto& apple = MakeItem("Apple");
  engine::GameObject& icon = Child(apple.gameObject(), "Icon");
  SetField(apple, "_icon", engine::Ref<engine::Transform>(&icon.transform()));
  ASSERT_TRUE(rig_->player->TryReceive(&apple));
  EXPECT_TRUE(IsHeld(apple));
  EXPECT_FALSE(icon.ActiveSelf());
  EXPECT_EQ(apple.gameObject().Layer(), Layer("Overlay"));
  EXPECT_EQ(apple.transform().Parent(), &rig_->inventory->ItemPoint());
  Seconds(rig_->data.AnimationDuration() + 0.1);
  EXPECT_TRUE(Near(apple.transform().LocalPosition(), {0, 0, 0}));
  EXPECT_TRUE(Near(apple.transform().LocalScale(), {0.5f, 0.5f, 0.5f}));

  rig_->inventory->DropItem();
  EXPECT_TRUE(IsFree(apple));
  EXPECT_TRUE(icon.ActiveSelf());
  EXPECT_EQ(apple.transform().Parent(), nullptr);
  EXPECT_EQ(apple.gameObject().Layer(), Layer("Interaction"));
  EXPECT_EQ(events_.back(), "drop Apple");
}

TEST_F(HandsTest, APickUpRaisesNoTriggerExit) {
  struct Watch : engine::Component {
    int enters = 0, exits = 0;
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    void OnTriggerExit(engine::Collider&) override { ++exits; }
  };
  auto& apple = MakeItem("Apple", {0, 0.1f, 3});
  engine::GameObject& zone = Box("Zone", {0, 0.5f, 3}, {2, 2, 2}, "Default", true);
  Watch& watch = zone.AddComponent<Watch>();
  Frames(3);
  ASSERT_EQ(watch.enters, 1);
  ASSERT_TRUE(rig_->player->TryReceive(&apple));
  Frames(3);
  EXPECT_EQ(watch.exits, 0);
}

TEST_F(HandsTest, AMissingPoseIsLoggedAndScalesTheItemToNothing) {
  engine::ScopedLogCapture log;
  PositionPreset bare;
  auto& apple = MakeItem("Apple");
  SetField(apple, "_positionPreset", engine::Ref<PositionPreset>(&bare));
  ASSERT_TRUE(rig_->player->TryReceive(&apple));
  Seconds(rig_->data.AnimationDuration() + 0.1);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "no pose for Hands"));
  EXPECT_TRUE(Near(apple.transform().LocalScale(), {0, 0, 0}));
  EXPECT_TRUE(Near(apple.transform().LocalPosition(), {0, 0, 0}));
}

}  // namespace
}  // namespace game::world_test
