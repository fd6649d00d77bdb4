// The item collectors: the items table (puts through the dispatch, the full
// table, refused puts) and the bike basket (storing, full, throwables, taking
// back, Clear), each following what the hands hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/world/bike_basket.h"
#include "game/world/item_kinds.h"
#include "game/world/throwable_item.h"
#include "tests/game/world/item_use_fixture.h"

namespace game::world_test {
namespace {

// Counts the full-table event and records the picked items in order, so a test can compare the
// whole sequence of puts. The other counters come from the base fixture.
class TableTest : public ItemUseFixture {
protected:
  void SetUp() override { MakeRig({}, false); }
  ItemsTable& Table(const std::vector<std::string>& kinds) {
    ItemsTable& table = MakeTable(kinds);
    table.OnTableFull.Subscribe([this] { ++full_; });
    table.OnPickup().Subscribe([this](Item& item) { picked_.push_back(&item); });
    return table;
  }
  // A new item of the kind in the hands, then a use of the table.
  template <class T>
  T& Put(ItemsTable& table, const std::string& kind) {
    T& item = MakeKind<T>(kind);
    // The item must reach the hands first, because the table becomes targetable only while they
    // hold something.
    EXPECT_TRUE(rig_->player->TryReceive(&item));
    EXPECT_TRUE(table.IsAvailable()) << "targetable while the hands hold something";
    table.Interact(*rig_->player);
    return item;
  }
  int full_ = 0;
  std::vector<Item*> picked_;
};

TEST_F(TableTest, TheSixthPutFillsTheTableAndSkipsTheStartList) {
  // One slot for each kind, with Hammer last, so the state list ends with the slot that stays
  // empty until the sixth put.
  ItemsTable& table = Table({"Battery", "Binoculars", "Can", "Nails", "Rope", "Hammer"});
  EXPECT_FALSE(table.IsAvailable()) << "empty hands";
  EXPECT_EQ(table.gameObject().Layer(), Layer("Ignore Raycast"));
  std::vector<Item*> put = {&Put<Battery>(table, "Battery"), &Put<Binoculars>(table, "Binoculars"),
                            &Put<Can>(table, "Can"), &Put<Nails>(table, "Nails"), &Put<Rope>(table, "Rope")};
  // Five puts each ran the start list. The sixth must leave this at 5 and raise the full event
  // once instead.
  EXPECT_EQ(starts_, 5);
  EXPECT_EQ(full_, 0);
  EXPECT_FALSE(table.IsAvailable()) << "the hands let the item go";
  EXPECT_EQ(table.GetItemsState().back(), (std::pair<EntityData*, bool>{&SharedKind("Hammer"), false}));
  put.push_back(&Put<Hammer>(table, "Hammer"));
  EXPECT_EQ(starts_, 5) << "the put that fills the table runs the finale instead";
  EXPECT_EQ(full_, 1);
  EXPECT_TRUE(table.IsFull());
  EXPECT_EQ(invalids_, 0);
  // Compares pointers, so it proves that the very items that were put were reported, in the order
  // of the puts.
  EXPECT_EQ(picked_, put);
  EXPECT_EQ(recorder_->pairs, (std::vector<std::string>{"item_on_table=Battery", "item_on_table=Binoculars",
                                                         "item_on_table=Can", "item_on_table=Nails",
                                                         "item_on_table=Rope", "item_on_table=Hammer"}));
  for (const auto& [kind, filled] : table.GetItemsState()) {
    SCOPED_TRACE(kind->Id());
    EXPECT_TRUE(filled);
    StoragePoint& slot = SlotOf(table, kind->Id());
    EXPECT_FALSE(slot.IsAvailable()) << "nothing comes back off the table";
    EXPECT_EQ(slot.HeldItem()->KindId(), kind->Id());
  }
  // After these frames the last item must still be held and be a child of its slot's item point.
  Frames(30);
  EXPECT_TRUE(IsHeld(*put.back()));
  EXPECT_EQ(put.back()->transform().Parent(), &SlotOf(table, "Hammer").ItemPoint());
}

// Covers three reasons for refusal on a one-slot table that is already full. Each must add one to
// the invalid count, leave the item in the hands, and report neither a pickup nor a recorded pair.
TEST_F(TableTest, ARefusedPutRunsTheInvalidListAndChangesNothing) {
  struct Case {
    const char* what;
    const char* kind;
  };
  ItemsTable& table = Table({"Hammer"});
  Put<Hammer>(table, "Hammer");
  ASSERT_EQ(full_, 1);
  // The single put filled the table, so it ran the finale and not the start list. That is why zero
  // is the baseline here.
  ASSERT_EQ(starts_, 0);
  for (const Case c : {Case{"a filled slot, on a full table", "Hammer"}, Case{"no slot for the kind", "Battery"},
                       Case{"an item of no table kind", "Crowbar"}}) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, because the put above and earlier cases would otherwise hide a wrong
    // report. The invalid count keeps growing, so it is compared with its value before the use.
    picked_.clear();
    recorder_->pairs.clear();
    const int invalids = invalids_;
    // Each kind needs its own C++ type, and the casts to Item& give the branches of the
    // conditional one common type.
    Item& item = std::string(c.kind) == "Crowbar" ? static_cast<Item&>(MakeKind<Crowbar>(c.kind))
                 : std::string(c.kind) == "Hammer" ? static_cast<Item&>(MakeKind<Hammer>(c.kind))
                                                   : static_cast<Item&>(MakeKind<Battery>(c.kind));
    ASSERT_TRUE(rig_->player->TryReceive(&item));
    EXPECT_TRUE(table.IsAvailable()) << "even full, the table is targetable with something in the hands";
    table.Interact(*rig_->player);
    EXPECT_EQ(invalids_, invalids + 1);
    EXPECT_EQ(rig_->player->HeldItem(), &item) << "it stays in the hands";
    EXPECT_TRUE(picked_.empty());
    EXPECT_TRUE(recorder_->pairs.empty());
    // The refused item is still in the hands, so it has to go before the next case can receive its
    // own.
    rig_->player->DestroyItem();
    Frames(1);
  }
  EXPECT_EQ(full_, 1) << "the finale is not replayed";
  EXPECT_EQ(starts_, 0);
}

// A basket with two sections, Left then Right, which Section(0) and Section(1) return in that
// order. Separate counters for the start, invalid and full lists show which way each use went.
class BasketTest : public ItemUseFixture {
protected:
  void SetUp() override {
    MakeRig({}, false);
    engine::GameObject& go = Sleeping("Basket", {0, 1, 2});
    basket_ = &go.AddComponent<BikeBasket>();
    std::vector<engine::Ref<BasketSection>> sections;
    for (const char* name : {"Left", "Right"}) {
      engine::GameObject& section = Child(go, name);
      sections.emplace_back(&section.AddComponent<BasketSection>());
    }
    SetField(*basket_, "_segments", sections);
    SetField(*basket_, "_startInteraction", CountingEvents(starts_));
    SetField(*basket_, "_invalidInteraction", CountingEvents(invalids_));
    SetField(*basket_, "_fullBasket", CountingEvents(fulls_));
    // Done while the basket still sleeps: the fields and the player have to be in place before
    // Wake.
    basket_->Construct(*rig_->player);
    basket_->OnReceiveItem.Subscribe([this] { ++received_; });
    Wake(go);
    followers_.push_back(&go);
  }
  BasketSection& Section(int i) { return *basket_->Sections()[i]; }
  // Does not check whether the basket took the item, since some tests offer one that must be
  // refused. The caller looks at the hands or the sections afterwards.
  Item& Offer(Item& item) {
    EXPECT_TRUE(rig_->player->TryReceive(&item));
    basket_->Interact(*rig_->player);
    return item;
  }

  BikeBasket* basket_ = nullptr;
  int fulls_ = 0, received_ = 0;
};

// Follows the switch of targets: with an item in the hands the basket is available and its
// sections are not, and with empty hands the filled sections are available and the basket is not.
TEST_F(BasketTest, TheBasketFillsInOrderThenRefusesAndGivesItemsBackToEmptyHands) {
  EXPECT_FALSE(basket_->IsAvailable()) << "empty hands";
  Item& first = Offer(MakeKind<Item>("Bolt"));
  Item& second = Offer(MakeKind<Item>("Bolt"));
  EXPECT_EQ(Section(0).HeldItem(), &first);
  EXPECT_EQ(Section(1).HeldItem(), &second);
  EXPECT_EQ(starts_, 2);
  EXPECT_EQ(received_, 2);
  EXPECT_FALSE(basket_->IsAvailable());
  EXPECT_EQ(basket_->gameObject().Layer(), Layer("Ignore Raycast"));
  EXPECT_TRUE(Section(0).IsAvailable() && Section(1).IsAvailable()) << "filled sections are targets for empty hands";

  // Two sections are filled, so the third item runs the full list; the received count stays at 2.
  Item& third = Offer(MakeKind<Item>("Bolt"));
  EXPECT_EQ(fulls_, 1);
  EXPECT_EQ(received_, 2);
  EXPECT_EQ(rig_->player->HeldItem(), &third) << "a full basket leaves the item in the hands";
  EXPECT_TRUE(basket_->IsAvailable());
  EXPECT_EQ(basket_->gameObject().Layer(), Layer("InteractionView"));
  EXPECT_FALSE(Section(0).IsAvailable() || Section(1).IsAvailable()) << "with an item in the hands the basket is the target";
  rig_->player->DestroyItem();
  Frames(1);

  // Taking from the second section leaves the first one filled, so the next use has to pass over a
  // filled section to find the empty one.
  Section(1).Interact(*rig_->player);
  EXPECT_EQ(rig_->player->HeldItem(), &second) << "taken back";
  EXPECT_EQ(Section(1).HeldItem(), nullptr);
  basket_->Interact(*rig_->player);
  EXPECT_EQ(Section(1).HeldItem(), &second) << "the first empty section";
  // A full basket has its own list, so even the refused third item does not count as invalid.
  EXPECT_EQ(invalids_, 0);
}

TEST_F(BasketTest, AThrowableOrEmptyHandsRunTheInvalidListAndClearEmptiesTheSections) {
  ThrowableItem& stone = MakeKind<ThrowableItem>("Stone");
  Offer(stone);
  EXPECT_EQ(invalids_, 1);
  EXPECT_EQ(rig_->player->HeldItem(), &stone) << "throwables may not be stored";
  EXPECT_FALSE(Section(0).TryReceive(&stone)) << "nor put into a section directly";
  // Empties the hands for the next check, which needs a use with nothing in them.
  rig_->player->DestroyItem();
  Frames(1);
  basket_->SetIsAvailable(true);  // as a stale target: the hands are empty
  basket_->Interact(*rig_->player);
  EXPECT_EQ(invalids_, 2);

  // A Ref tests false once its object is destroyed, so it can show that Clear destroys the stored
  // item and does not merely let it go.
  engine::Ref<Item> kept(&Offer(MakeKind<Item>("Bolt")));
  basket_->Clear();
  Frames(1);
  EXPECT_FALSE(kept);
  EXPECT_EQ(Section(0).HeldItem(), nullptr);
  // An empty section offers nothing to take, so it is no target even for empty hands.
  EXPECT_FALSE(Section(0).IsAvailable() || Section(1).IsAvailable());
  // Only the bolt was stored; the refused stone and the use with empty hands raised nothing.
  EXPECT_EQ(received_, 1);
}

}  // namespace
}  // namespace game::world_test
