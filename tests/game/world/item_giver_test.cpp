// The dispenser over the real spawner: copies up to its count, then the oldest
// copy no holder holds comes back from the spawn point; destroyed copies leave
// the queue, held ones are skipped, and with every copy held one more is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/scene/content_database.h"
#include "engine/scene/world.h"
#include "game/base/spawning/runtime_factory.h"
#include "game/world/item_giver.h"
#include "game/world/items_spawner.h"
#include "tests/game/world/item_use_fixture.h"

namespace game::world_test {
namespace {

// Drives a dispenser through the player rig and watches which copy comes out of it. SetUp writes
// the preset and the item template, Giver builds and wakes a dispenser that loads that template,
// and Use or UseAndDrop then plays one hand-out. Copies are told apart by address, so a recycled
// copy is one whose pointer was seen before. Beside that, given_ keeps the hand-outs in the order
// OnGiveItem raised them, and starts_ counts the start events.
class GiverTest : public ItemUseFixture {
protected:
  void SetUp() override {
    MakeRig({}, false);
    Floor();
    // The template below names this preset as Items/TestPreset, the path without its assets folder
    // and extension, so the two strings have to change together.
    engine_.Content().Write("assets/Items/TestPreset.json", R"({"type": "PositionPreset", "fields": {"_presets": {
      "Hands": {"Position": [0, 0, 0], "Rotation": [0, 0, 0], "Scale": [1, 1, 1], "IsLocal": true}}}})");
    engine_.Content().Write("templates/Items/Apple.json", R"({"objects": [{"name": "Apple", "layer": "Interaction",
      "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}},
        {"type": "Item", "fields": {"_body": {"$ref": "Apple"}, "_positionPreset": {"$asset": "Items/TestPreset"},
                                    "_resourcesPath": "Items/Apple"}}]}]})");
  }
  // The object stays asleep until every field is set and Construct has passed in the spawner; Wake
  // comes last. Each call makes a further dispenser and points spawnPoint_ at the new one, while
  // given_ keeps growing across calls.
  ItemGiver& Giver(int count) {
    engine::GameObject& go = Sleeping("Giver", {0, 0.5f, 2});
    engine::GameObject& point = Child(go, "SpawnPoint", {0, 0.5f, 0});
    spawnPoint_ = &point.transform();
    ItemGiver& giver = go.AddComponent<ItemGiver>();
    SetField(giver, "_givableItem", engine::TemplateRef<Item>(&engine_->Content().LoadTemplate("Items/Apple")));
    SetField(giver, "_spawnPoint", engine::Ref<engine::Transform>(&point.transform()));
    SetField(giver, "_existingItemsCount", count);
    SetField(giver, "_startInteraction", CountingEvents(starts_));
    giver.Construct(spawner_);
    giver.OnGiveItem.Subscribe([this](Item& item) { given_.push_back(&item); });
    Wake(go);
    return giver;
  }
  // A use of the dispenser; the copy the player then holds.
  Item* Use(ItemGiver& giver) {
    giver.Interact(*rig_->player);
    return rig_->player->HeldItem();
  }
  // A use whose copy the player drops at once.
  Item* UseAndDrop(ItemGiver& giver) {
    Item* item = Use(giver);
    rig_->player->DropItem();
    // These frames carry the dropped copy away from the spawn point. Without them the distance
    // check in the first test could not tell a copy that was brought back from one that never
    // left.
    Frames(20);
    return item;
  }
  // Valid only after Giver has run, since spawnPoint_ is null until then.
  engine::Vector3 SpawnPoint() { return spawnPoint_->Position(); }

  // The order of these three matters: the factory is built on the container and the spawner on the
  // factory, and they are destroyed in reverse.
  engine::di::Container container_;
  DefaultFactory<Item> factory_{container_};
  ItemsSpawner spawner_{factory_};
  std::vector<Item*> given_;
  engine::Transform* spawnPoint_ = nullptr;
};

TEST_F(GiverTest, TwoNewCopiesThenTheFirstComesBackFromTheSpawnPoint) {
  ItemGiver& giver = Giver(2);
  Item* first = UseAndDrop(giver);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(IsFree(*first));
  EXPECT_GT(engine::math::Distance(first->transform().Position(), SpawnPoint()), 0.3f) << "dropped elsewhere";
  Item* second = Use(giver);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // Cleared here so that the availability message checked below can only come from the third use.
  log_->Clear();
  Item* third = Use(giver);
  EXPECT_EQ(third, first) << "the oldest copy, recycled";
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "item.IsAvailable"));
  // No frame has run since the use, so the copy still stands where its move into the hands begins.
  EXPECT_LT(engine::math::Distance(first->transform().Position(), SpawnPoint()), 1e-3f) << "taken from the spawn point";
  EXPECT_TRUE(IsFree(*second)) << "the hands let the second go first";
  EXPECT_EQ(given_, (std::vector<Item*>{first, second, first}));
  EXPECT_EQ(starts_, 3);
}

// With a count of 2, the third use depends on the first two copies. Destroyed leaves one live
// copy, which is below the count, so a new one is made. Stored leaves the second copy free, so
// index 1 comes back. EveryCopyHeld has one copy in the point and one in the hands, so a third is
// made.
TEST_F(GiverTest, DestroyedCopiesLeaveTheQueueAndHeldOnesAreSkipped) {
  enum class Oldest { Destroyed, Stored, EveryCopyHeld };
  struct Case {
    Oldest oldest;
    int expected;  // the copy the third use gives: 0 first, 1 second, 2 a new one
  };
  for (const Case c : {Case{Oldest::Destroyed, 2}, Case{Oldest::Stored, 1}, Case{Oldest::EveryCopyHeld, 2}}) {
    SCOPED_TRACE(static_cast<int>(c.oldest));
    ItemGiver& giver = Giver(2);
    StoragePoint& point = MakeSlot("Point");
    std::vector<Item*> copies;
    copies.push_back(Use(giver));
    if (c.oldest == Oldest::Destroyed) {
      rig_->player->DropItem();
      engine::Destroy(copies[0]->gameObject());
    } else {
      point.Interact(*rig_->player);  // the point holds the first copy
      ASSERT_EQ(point.HeldItem(), copies[0]);
    }
    Frames(1);
    copies.push_back(Use(giver));
    if (c.oldest != Oldest::EveryCopyHeld) rig_->player->DropItem();
    Frames(1);
    Item* third = Use(giver);
    ASSERT_NE(third, nullptr);
    if (c.expected < 2) {
      EXPECT_EQ(third, copies[c.expected]);
    } else {
      EXPECT_NE(third, copies[0]);
      EXPECT_NE(third, copies[1]);
    }
    if (c.oldest == Oldest::Stored) {
      EXPECT_EQ(point.HeldItem(), copies[0]) << "a held copy stays with its holder";
    }
    // The fixture outlives the loop, so each case removes its copies, dispenser and point and
    // empties given_ before the next one builds its own.
    rig_->player->DropItem();
    giver.DestroyAll();
    engine::Destroy(giver.gameObject());
    engine::Destroy(point.gameObject());
    Frames(1);
    given_.clear();
  }
}

TEST_F(GiverTest, ACountBelowOneActsAsOneAndDestroyAllEmptiesTheQueue) {
  ItemGiver& giver = Giver(0);
  Item* first = UseAndDrop(giver);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(UseAndDrop(giver), first);
  giver.ReturnAll();
  EXPECT_FALSE(first->gameObject().ActiveSelf());
  EXPECT_EQ(Use(giver), first) << "a returned copy is handed out again";
  EXPECT_TRUE(first->gameObject().ActiveSelf());
  // A Ref turns false once its object is gone, which a raw pointer cannot show. The copy is in the
  // player's hands at this moment, so DestroyAll is seen to take held copies as well.
  engine::Ref<Item> gone(first);
  giver.DestroyAll();
  Frames(1);
  EXPECT_FALSE(gone);
  Item* fresh = Use(giver);
  ASSERT_NE(fresh, nullptr);
  // Two uses with a drop, one after ReturnAll and one after DestroyAll make four.
  EXPECT_EQ(given_.size(), 4u);
}

}  // namespace
}  // namespace game::world_test
