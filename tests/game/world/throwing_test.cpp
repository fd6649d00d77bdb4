// Throwables and breakables: the throw through the storage index, the flight's
// first contact, saving while free, and fragments pooled per kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/modules/register_engine_types.h"
#include "game/world/break_items.h"
#include "game/world/storages.h"
#include "game/world/throwable_item.h"
#include "tests/game/world/items_fixture.h"

namespace game::world_test {
namespace {

using engine::Vector3;

class ThrowingTest : public ItemsFixture {
protected:
  // The rig comes before the handler because the handler's list takes rig_->player; std::optional
  // lets it be built this late. The player is the one storage the handler is given, so a stone
  // counts as held only through the player.
  ThrowingTest() {
    Floor();
    MakeRig();
    handler_.emplace(std::vector<IItemStoring*>{rig_->player.get()});
  }
  // Runs while the base fixture's members still exist, so the handler is disposed before the
  // player it was given goes away.
  ~ThrowingTest() override { handler_->Dispose(); }
  // Hands the stone the handler first, since a throw looks up the holder through it. Both counters
  // belong to the fixture, so a second stone in the same test would add to the same totals.
  ThrowableItem& Stone() {
    ThrowableItem& stone = MakeItem<ThrowableItem>("Stone", {0, 0.1f, 3}, "stone");
    stone.Construct(*handler_);
    stone.ChangeForce(300);
    stone.OnThrow().Subscribe([this] { ++throws_; });
    stone.OnThrowCollide.Subscribe([this] { ++collides_; });
    return stone;
  }
  std::optional<SceneStorageHandler> handler_;
  int throws_ = 0, collides_ = 0;
};

// The drop comes first, so that the zeros after its two seconds rule out events from it; the
// single counts at the end then belong to the throw alone.
TEST_F(ThrowingTest, AThrowRaisesOnThrowAndItsFirstHitOnceAndADropNeither) {
  ThrowableItem& stone = Stone();
  ASSERT_TRUE(rig_->player->TryReceive(&stone));
  Seconds(0.3);
  rig_->player->DropItem();
  EXPECT_EQ(stone.gameObject().Layer(), Layer("Projectile"));
  Seconds(2);
  EXPECT_EQ(throws_, 0);
  EXPECT_EQ(collides_, 0) << "a drop is no throw";
  EXPECT_EQ(stone.gameObject().Layer(), Layer("Projectile")) << "it stays there until taken again";

  ASSERT_TRUE(rig_->player->TryReceive(&stone));
  EXPECT_EQ(stone.gameObject().Layer(), Layer("Overlay"));
  Seconds(0.3);
  rig_->inventory->ApplyHeldItem(*rig_->player);
  EXPECT_EQ(throws_, 1);
  EXPECT_EQ(rig_->player->HeldItem(), nullptr);
  // Long enough for the stone to land and settle: a repeated contact event would push the count
  // past 1, and a missing one would leave it at 0.
  Seconds(3);
  EXPECT_EQ(collides_, 1) << "the floor, once";
}

// The stone has its handler but was never received, so the lookup finds no storage holding it and
// Apply leaves it where it is, without raising OnThrow.
TEST_F(ThrowingTest, AThrowWithoutAnIndexedHolderDoesNothing) {
  ThrowableItem& stone = Stone();
  stone.Apply(*rig_->player);
  EXPECT_EQ(throws_, 0);
  EXPECT_TRUE(IsFree(stone));
}

// Follows one stone through free, held, dropped and deactivated. CanSave goes true, false, true,
// false, and the body's collision mode changes with the hold: speculative in the hands, continuous
// dynamic once released.
TEST_F(ThrowingTest, AThrowableIsSavedWhileItLiesFree) {
  ThrowableItem& stone = Stone();
  EXPECT_TRUE(stone.Permissions().CanSave) << "placed or spawned";
  EXPECT_TRUE(stone.Permissions().CanActivate);
  EXPECT_FALSE(stone.Permissions().CanStore);
  ASSERT_TRUE(rig_->player->TryReceive(&stone));
  EXPECT_FALSE(stone.Permissions().CanSave);
  EXPECT_EQ(stone.Body()->GetCollisionDetectionMode(), engine::CollisionDetectionMode::ContinuousSpeculative);
  rig_->player->DropItem();
  EXPECT_TRUE(stone.Permissions().CanSave);
  EXPECT_EQ(stone.Body()->GetCollisionDetectionMode(), engine::CollisionDetectionMode::ContinuousDynamic);
  // The stone is still out of the hands here, so lying free is not enough to be saved: it must be
  // active too.
  stone.Deactivate();
  EXPECT_FALSE(stone.Permissions().CanSave);
}

class BreakingTest : public ItemsFixture {
protected:
  // The pot's two pieces sit 0.1 either side of its root, which gives the reset a known pose to
  // return to. Gravity is off, so the upward speed checked later comes from the break and has no
  // fall working against it.
  BreakingTest() {
    engine_.Content().Write("templates/Parts/Pot.json", R"({"objects": [
      {"name": "Pot", "components": [{"type": "BreakingParts", "fields": {
        "_rigidbodies": [{"$ref": "Pot/A"}, {"$ref": "Pot/B"}], "_force": 100}}]},
      {"name": "A", "parent": "Pot", "position": [0.1, 0, 0], "components": [{"type": "Rigidbody", "fields": {"useGravity": false}}]},
      {"name": "B", "parent": "Pot", "position": [-0.1, 0, 0], "components": [{"type": "Rigidbody", "fields": {"useGravity": false}}]}]})");
    data_ = std::make_unique<BreakingPartsData>();
    SetField(*data_, "_breakingParts",
             engine::TemplateRef<BreakingParts>(&engine_->Content().LoadTemplate("Parts/Pot")));
  }
  std::unique_ptr<BreakingPartsData> data_;
  BreakItems breakItems_;
};

// With a pool of 2 the breaks use sets A, B, A, hence two distinct ones; with 1 they use A, A, A.
// A pool of 0 behaves like 1, because a break still needs a set to show. In each case the third
// break therefore lands on the first set.
TEST_F(BreakingTest, AKindKeepsItsPoolOfSetsAndReusesTheOldestReset) {
  struct Case {
    int pool;
    int distinct;  // sets made by three breaks
  };
  for (const Case c : {Case{2, 2}, Case{0, 1}, Case{1, 1}}) {
    SCOPED_TRACE(c.pool);
    SetField(*data_, "_poolSize", c.pool);
    // The cases share one data_, so a queue kept from the previous case would still be found under
    // it, holding sets already destroyed.
    breakItems_ = BreakItems();
    std::vector<BreakingParts*> sets;
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& at = engine_->GetWorld().CreateGameObject("At");
      at.transform().SetPosition({static_cast<float>(i), 1, 0});
      breakItems_.BreakItem(at.transform(), *data_);
      // The set just used stands at the back of the queue, whether it was new or taken again from
      // the front.
      BreakingParts& set = *breakItems_.GetBreakingPartsQueue(*data_).back();
      sets.push_back(&set);
      EXPECT_EQ(set.transform().Position(), (Vector3{static_cast<float>(i), 1, 0})) << "placed at the breakable";
      engine::Transform& a = *set.transform().Find("A");
      EXPECT_TRUE(engine::math::Distance(a.LocalPosition(), {0.1f, 0, 0}) < 1e-4f) << "its pose reset";
      EXPECT_EQ(a.GetComponent<engine::Rigidbody>()->Velocity(), (Vector3{0, 0, 0})) << "its motion cleared";
      // The velocity is zero right after the break and upward only once frames have run. These
      // frames also move the pieces, so the next reuse has a pose and a motion to clear.
      Frames(5);
      EXPECT_GT(a.GetComponent<engine::Rigidbody>()->Velocity().y, 0) << "flying";
    }
    // std::unique drops only neighbouring duplicates, so the pointers are sorted first. That is
    // done on a copy, as the check on the third break needs the order of use.
    std::vector<BreakingParts*> distinct = sets;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(static_cast<int>(distinct.size()), c.distinct);
    EXPECT_EQ(sets[2], sets[0]) << "the third break reuses the first set";
    // Goes over the distinct sets, since `sets` may name one object several times and each is to
    // be destroyed once.
    for (BreakingParts* set : distinct) engine::Destroy(set->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace game::world_test
