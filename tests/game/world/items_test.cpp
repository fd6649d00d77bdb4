// Items and the hands: free and held states, pick-up order, the held pose, and
// drops through the drop receiver (direction, the wall pull-back).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "game/world/storages.h"
#include "tests/game/world/items_fixture.h"

namespace game::world_test {
namespace {

using engine::Vector3;

// Exercises items as they pass between the world, the player's hands and storage points. HandsTest
// builds the rig and records pick-ups and drops as text, so tests can compare their order.
// DropTest adds a resting item and measures the velocity a drop gives it, and StorageTest adds
// points that trade items with the hands. Moves into a pose take time, so state such as kinematic
// or layer is checked at once, but poses only after the animation has run. Near is the shared
// tolerance check for those positions and scales.
bool Near(const Vector3& a, const Vector3& b, float eps = 1e-3f) { return engine::math::Distance(a, b) < eps; }

class HandsTest : public ItemsFixture {
protected:
  // The wall drop duration goes into the options before MakeRig reads them. The drop tests time
  // their waits by this 0.3 and derive their expected speeds from the DropForce of 50.
  HandsTest() {
    Floor();
    testing_support::PlayerRigOptions options;
    options.wallDropDuration = 0.3f;
    MakeRig(options);
    SetField(rig_->data, "DropForce", 50.0f);
    // Both handlers write into one list, so the order of a drop and a pick-up within a single call
    // can be checked.
    rig_->inventory->OnPickup().Subscribe([this](Item& i) { events_.push_back("pickup " + i.gameObject().Name()); });
    rig_->inventory->OnDrop().Subscribe([this](Item& i) { events_.push_back("drop " + i.gameObject().Name()); });
  }
  std::vector<std::string> events_;
};

// Counts the calls that get through Interact to the OnInteract hook, which shows whether the base
// class ran it.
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
  // The apple is already in the hands, so this call must leave both the counter and the event list
  // as they were.
  apple.Interact(*rig_->player);
  EXPECT_EQ(apple.interacts, 1) << "the held item runs no OnInteract";
  pear.Interact(*rig_->player);
  // The drop of the apple comes before the pick-up of the pear, so listeners never see two held
  // items.
  EXPECT_EQ(events_, (std::vector<std::string>{"pickup Apple", "drop Apple", "pickup Pear"}));
  EXPECT_EQ(rig_->inventory->HeldItem(), &pear);
  EXPECT_TRUE(IsFree(apple));
}

// Covers the drop through the inventory and the one through the player with a force of 10. The
// absent Push message shows that no force was applied either.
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
  // The item glides into its pose for the animation's duration; the extra 0.1 makes sure it has
  // arrived. The values then come from the Hands pose in the fixture's preset, scale 0.5.
  Seconds(rig_->data.AnimationDuration() + 0.1);
  EXPECT_TRUE(Near(apple.transform().LocalPosition(), {0, 0, 0}));
  EXPECT_TRUE(Near(apple.transform().LocalScale(), {0.5f, 0.5f, 0.5f}));

  // Nothing stands between the camera and the hands, so the item is free at once and can be
  // checked without running frames.
  rig_->inventory->DropItem();
  EXPECT_TRUE(IsFree(apple));
  EXPECT_TRUE(icon.ActiveSelf());
  EXPECT_EQ(apple.transform().Parent(), nullptr);
  EXPECT_EQ(apple.gameObject().Layer(), Layer("Interaction"));
  EXPECT_EQ(events_.back(), "drop Apple");
}

// Taking an item switches off its collisions and moves it out of the zone, and either could look
// like leaving. The zone must hear of neither.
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
  // Without a recorded entry the exit count of 0 below would prove nothing.
  ASSERT_EQ(watch.enters, 1);
  ASSERT_TRUE(rig_->player->TryReceive(&apple));
  Frames(3);
  EXPECT_EQ(watch.exits, 0);
}

TEST_F(HandsTest, AMissingPoseIsLoggedAndScalesTheItemToNothing) {
  engine::ScopedLogCapture log;
  PositionPreset bare;
  auto& apple = MakeItem("Apple");
  // Replaces the fixture's preset with an empty one, so the lookup for Hands finds no pose.
  SetField(apple, "_positionPreset", engine::Ref<PositionPreset>(&bare));
  ASSERT_TRUE(rig_->player->TryReceive(&apple));
  Seconds(rig_->data.AnimationDuration() + 0.1);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "no pose for Hands"));
  // The item does not keep its own scale: it shrinks to zero and is invisible in the hands, which
  // is why the error is logged.
  EXPECT_TRUE(Near(apple.transform().LocalScale(), {0, 0, 0}));
  EXPECT_TRUE(Near(apple.transform().LocalPosition(), {0, 0, 0}));
}

class DropTest : public HandsTest {
protected:
  // Runs after the HandsTest constructor, so the rig it changes already exists.
  DropTest() {
    // The pulled-back item ends inside the player's capsule: keep the player out of the physics.
    rig_->rigidbody->SetIsKinematic(true);
    rig_->capsule->SetEnabled(false);
  }
  // The apple in the hands, at rest in its pose, without gravity (so that a push reads as its velocity).
  Item& Held() {
    Item& apple = MakeItem("Apple");
    apple.Body()->SetUseGravity(false);
    EXPECT_TRUE(rig_->player->TryReceive(&apple));
    Seconds(0.3);
    return apple;
  }
  // The change of velocity over the first physics step after the push.
  Vector3 PushVelocity(Item& item) {
    const Vector3 before = item.Body()->Velocity();
    // A frame does not have to contain a physics step, so this waits until the velocity changes,
    // for at most 30 frames. If no push comes the result is zero. Call it right after the push, or
    // the starting velocity already includes it.
    for (int i = 0; i < 30 && item.Body()->Velocity() == before; ++i) Frames(1);
    return item.Body()->Velocity() - before;
  }
  Vector3 Camera() const { return rig_->cameraPoint->Position(); }
};

// The push should point from the item to where the camera's aim lands, not simply forward. The
// four cases combine a wall before the hands, which delays and weakens the push, with a wall
// ahead, which brings the aim point nearer.
TEST_F(DropTest, TheDirectionAimsAtTheHitAlongTheAimAndAWallPullsTheItemBackFirst) {
  struct Case {
    const char* name;
    bool wall;       // between the camera point and the hands
    float aimHit;    // distance of a wall ahead of the camera, 0 for none within 10
  };
  const Case cases[] = {{"open", false, 0}, {"ahead", false, 4}, {"wall", true, 0}, {"wall-ahead", true, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item& apple = Held();
    const Vector3 camera = Camera();
    const Vector3 held = apple.transform().Position();
    std::vector<engine::GameObject*> walls;
    if (c.wall)  // a small block on the line to the hands, off the camera's forward ray
      walls.push_back(&Box("Wall", camera + (held - camera) * 0.5f, {0.05f, 0.05f, 0.05f}));
    // The box is 1 deep, so its centre goes half a unit further: for a hit at 4 the centre is at
    // 4.5 and the near face at 4.
    if (c.aimHit > 0) walls.push_back(&Box("Ahead", camera + Vector3{0, 0, c.aimHit + 0.5f}, {4, 4, 1}));
    Frames(1);
    engine::ScopedLogCapture log;
    rig_->inventory->DropItem();
    // With nothing ahead, the aim point lies 10 in front of the camera.
    const float distance = c.aimHit > 0 ? c.aimHit : 10;
    Vector3 expected;
    // DropForce 50 times 0.02 gives a speed of 1; the wall case below divides it by 5, to 0.2.
    float speed = 50 * 0.02f;
    if (c.wall) {
      EXPECT_TRUE(IsHeld(apple)) << "pulled back first";
      EXPECT_FALSE(log->Contains("Push"));
      Seconds(0.2);
      EXPECT_FALSE(log->Contains("Push")) << "still on its way back (0.3 s)";
      // Stops in the frame where the push is logged, so the position and velocity are read before
      // the item has flown on. The limit of 12 frames keeps a push that never comes from hanging
      // the test.
      for (int i = 0; i < 12 && !log->Contains("Push"); ++i) Frames(1);
      EXPECT_TRUE(log->Contains("Push"));
      EXPECT_TRUE(Near(apple.transform().Position(), camera, 0.05f));
      // Aims from where the pull-back left the item, close to the camera, and not from its old
      // place in the hands.
      expected = Vector3{0, 0, distance} - (apple.transform().Position() - camera);
      speed /= 5;
    } else {
      EXPECT_TRUE(log->Contains("Push"));
      // No pull-back happens here, so the push starts from the place in the hands that was noted
      // before the drop.
      expected = Vector3{0, 0, distance} - (held - camera);
    }
    EXPECT_TRUE(IsFree(apple));
    const Vector3 v = PushVelocity(apple);
    EXPECT_TRUE(Near(engine::math::Normalize(v), engine::math::Normalize(expected), 0.02f));
    EXPECT_NEAR(engine::math::Magnitude(v), speed, speed * 0.05f);
    // The apple goes with the walls, so that neither is in the way of the next case's drop.
    walls.push_back(&apple.gameObject());
    for (engine::GameObject* go : walls) engine::Destroy(*go);
    Frames(1);
  }
}

TEST_F(DropTest, TakingTheItemDuringItsPullBackKillsTheMoveAndThePushNeverComes) {
  Item& apple = Held();
  const Vector3 camera = Camera();
  Box("Wall", camera + (apple.transform().Position() - camera) * 0.5f, {0.05f, 0.05f, 0.05f});
  Frames(1);
  engine::ScopedLogCapture log;
  rig_->inventory->DropItem();
  Seconds(0.1);
  // Only 0.1 of the 0.3 seconds have passed, so the item is still on its way to the camera when it
  // is taken again.
  ASSERT_TRUE(rig_->player->TryReceive(&apple));
  // Longer than the 0.2 seconds the pull-back had left, so a push that survived would have shown
  // up by now.
  Seconds(0.5);
  EXPECT_FALSE(log->Contains("Push"));
  EXPECT_EQ(rig_->inventory->HeldItem(), &apple);
  EXPECT_TRUE(IsHeld(apple));
}

class StorageTest : public HandsTest {
protected:
  // Builds a point with a chosen id; with _isUniqueId off, two points can carry the same one,
  // which the index test needs. The fields and Construct come before Wake. The counter is
  // subscribed afterwards and is shared by all points of a test.
  StoragePoint& Point(const std::string& id, const Vector3& at = {0, 0.5f, 2}) {
    engine::GameObject& go = Sleeping("Point" + id, at);
    engine::GameObject& slot = Child(go, "Slot", {0, 0.2f, 0});
    StoragePoint& point = go.AddComponent<StoragePoint>();
    SetField(point, "_isUniqueId", false);
    SetField(point, "_id", std::string(id));
    SetField(point, "_itemsPoint", engine::Ref<engine::Transform>(&slot.transform()));
    SetField(point, "_startInteraction", std::vector<engine::InterfaceRef<IEvent>>{});
    point.Construct(rig_->data);
    Wake(go);
    point.OnInteracted.Subscribe([this] { ++interactions_; });
    return point;
  }
  int interactions_ = 0;
};

// An item changes sides only if exactly one side is full. With the apple in the hands and the pear
// in the point, both stay; with only the pear in the point, it goes to the hands. OnInteracted is
// raised once in each of the four cases, even when nothing moves.
TEST_F(StorageTest, UsingAPointMovesTheItemOnlyBetweenAFullAndAnEmptySide) {
  struct Case {
    bool pointFull, handsFull;
    const char* point;  // what the point holds afterwards
    const char* hands;
  };
  const Case cases[] = {
      {false, false, "", ""},
      {false, true, "Apple", ""},
      {true, false, "", "Pear"},
      {true, true, "Pear", "Apple"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pointFull ? "full point, " : "empty point, ") + (c.handsFull ? "full hands" : "empty hands"));
    StoragePoint& point = Point("P");
    Item& apple = MakeItem("Apple");
    Item& pear = MakeItem("Pear", {1, 0.1f, 3}, "pear");
    if (c.handsFull) {
      ASSERT_TRUE(rig_->player->TryReceive(&apple));
    }
    if (c.pointFull) {
      ASSERT_TRUE(point.TryReceive(&pear));
    }
    // The counter runs on across the cases, so it is reset just before the one interaction that is
    // measured.
    interactions_ = 0;
    point.Interact(*rig_->player);
    EXPECT_EQ(interactions_, 1);
    EXPECT_EQ(point.HeldItem() ? point.HeldItem()->gameObject().Name() : "", c.point);
    EXPECT_EQ(rig_->player->HeldItem() ? rig_->player->HeldItem()->gameObject().Name() : "", c.hands);
    if (Item* held = point.HeldItem()) {
      EXPECT_TRUE(IsHeld(*held));
      // An item in a point is held like one in the hands, but gets InteractionView where the hands
      // use Overlay.
      EXPECT_EQ(held->gameObject().Layer(), Layer("InteractionView"));
      EXPECT_EQ(point.Data(), held->Data()) << "the point reads as its item";
    }
    for (engine::GameObject* go : {&point.gameObject(), &apple.gameObject(), &pear.gameObject()}) engine::Destroy(*go);
    Frames(1);
  }
}

TEST_F(StorageTest, AnOfferWhileFullIsRefusedAndThePointStopsBeingTargeted) {
  StoragePoint& point = Point("P");
  Item& apple = MakeItem("Apple");
  Item& pear = MakeItem("Pear", {1, 0.1f, 3});
  ASSERT_TRUE(point.TryReceive(&apple));
  // After the first item the point is still on a layer of its own for interaction; it reads Ignore
  // Raycast only after the second offer was refused and IsAvailable answered false.
  EXPECT_EQ(point.gameObject().Layer(), Layer("InteractionView"));
  EXPECT_FALSE(point.TryReceive(&pear));
  EXPECT_FALSE(point.IsAvailable());
  EXPECT_EQ(point.gameObject().Layer(), Layer("Ignore Raycast"));
  // A refused item is left untouched, with its physics and availability as before.
  EXPECT_TRUE(IsFree(pear));
  // Gives the accepted apple time to reach its pose, which is measured relative to its parent.
  Seconds(0.5);
  EXPECT_TRUE(Near(apple.transform().LocalPosition(), {0, 0.1f, 0})) << "in its Basket pose";
  EXPECT_TRUE(Near(apple.transform().LocalScale(), {0.25f, 0.25f, 0.25f}));
}

TEST_F(StorageTest, TheIndexFindsTheHolderOfAKindOnlyWhileItHoldsOneAndKeepsTheFirstOfAnId) {
  StoragePoint& point = Point("P");
  StoragePoint& twin = Point("P", {2, 0.5f, 2});
  // The capture has to exist before the handler, because the duplicate id is reported while the
  // handler is being built.
  engine::ScopedLogCapture log;
  SceneStorageHandler handler({rig_->player.get(), &point, &twin});
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "\"P\""));
  IItemStoring* found = nullptr;
  ASSERT_TRUE(handler.TryGetStorage("P", found));
  EXPECT_EQ(found, &point);
  // The player is indexed too, under an id of its own.
  ASSERT_TRUE(handler.TryGetStorage("PlayerInventory", found));

  Item& apple = MakeItem("Apple");
  ASSERT_TRUE(rig_->player->TryReceive(&apple));
  // The search uses the kind's id, which MakeItem sets to apple by default, and not the object
  // name Apple.
  ASSERT_TRUE(handler.TryGetStorageByItemId("apple", found));
  // The cast matters because the player's address as an IItemStoring may differ from its address
  // as a Player.
  EXPECT_EQ(found, static_cast<IItemStoring*>(rig_->player.get()));
  point.Interact(*rig_->player);  // into the point
  ASSERT_TRUE(handler.TryGetStorageByItemId("apple", found));
  EXPECT_EQ(found, &point);
  point.DropItem(1);
  EXPECT_FALSE(handler.TryGetStorageByItemId("apple", found)) << "the entry stays, but the point holds nothing";
  // A failed search also resets the result: found still pointed to the point from the search
  // before.
  EXPECT_EQ(found, nullptr);
  twin.TryReceive(&apple);
  EXPECT_FALSE(handler.TryGetStorageByItemId("apple", found)) << "the twin is not indexed";
  handler.Dispose();
}

}  // namespace
}  // namespace game::world_test
