// Item use: every item kind against every target type, through the overload of
// that target's own type, with the answer, what becomes of the held item and the
// analytics pair it reports; then what the kinds hand to their targets.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/world/cars/controlled_toy_car.h"
#include "game/world/doors/one_shot_doors.h"
#include "game/world/interactions/wall_hole.h"
#include "game/world/item_kinds.h"
#include "game/world/puzzle_targets.h"
#include "game/world/world_objects.h"
#include "tests/game/world/item_use_fixture.h"
#include "tests/support/game/test_doubles.h"

namespace game::world_test {
namespace {

// Runs 18 item kinds against 13 targets and compares the answer, the item's fate and the analytics
// pairs with a table. SetUp builds the items table and wraps each TryApplyTo overload in a
// function, so the test can loop over targets of unrelated types. Hold makes an item through a
// per-kind maker and puts it in the hands, and Target creates the object it is applied to. A kept
// item stays in the hands, a destroyed one is gone after a frame, and a placed one sits in the
// table slot of its kind.
enum class Fate { Kept, Destroyed, Placed };

class ItemUseTest : public ItemUseFixture {
protected:
  void SetUp() override {
    MakeRig({}, false);
    // The type has to be known before the Turn template, which names HeldAnimation as a component,
    // is loaded for a Key.
    engine_->Types().Component<testing_support::HeldAnimation, BaseAnimation>();
    engine_.Content().Write("templates/Mockups/Turn.json",
                            R"({"objects": [{"name": "Turn", "components": [{"type": "HeldAnimation"}]}]})");
    // Exactly the kinds whose expected fate on the table is Placed get a slot; the other twelve
    // are refused there.
    table_ = &MakeTable({"Battery", "Binoculars", "Can", "Nails", "Rope", "Hammer"});
    // The functions below outlive SetUp. Capturing this reference is fine because it binds to the
    // rig's player and not to a local object, but the rig must not be replaced afterwards.
    Player& player = *rig_->player;
    // The targets, in the order of the overloads.
    targets_ = {
        {"OpenEggsBox", [&](Item& i) { return i.TryApplyTo(Target<OpenEggsBox>(), player); }},
        {"RoofNails", [&](Item& i) { return i.TryApplyTo(Target<RoofNails>()); }},
        {"BrokenBike", [&](Item& i) { return i.TryApplyTo(Target<BrokenBike>(), player); }},
        {"Cat", [&](Item& i) { return i.TryApplyTo(Target<Cat>(), player); }},
        {"RopeFastening", [&](Item& i) { return i.TryApplyTo(Target<RopeFastening>()); }},
        {"SawmillGenerator", [&](Item& i) { return i.TryApplyTo(Target<SawmillGenerator>(), player); }},
        {"SchoolGridFence", [&](Item& i) { return i.TryApplyTo(Target<SchoolGridFence>()); }},
        {"ToyCar", [&](Item& i) { return i.TryApplyTo(Target<ToyCar>()); }},
        {"ItemsTable", [&](Item& i) { return i.TryApplyTo(*table_); }},
        {"Lake", [&](Item& i) { return i.TryApplyTo(Target<Lake>()); }},
        {"Lock", [&](Item& i) { return i.TryApplyTo(Target<Lock>(), player); }},
        {"WallHole", [&](Item& i) { return i.TryApplyTo(Target<WallHole>(), player); }},
        {"DoorsBasement", [&](Item& i) { return i.TryApplyTo(Target<DoorsBasement>()); }},
    };
  }

  // One target of each type, made asleep on first use.
  template <class T>
  T& Target() {
    // The root sleeps, so the search has to include inactive objects; otherwise each call would
    // add another target. Because the target is found again by type, it keeps its state within a
    // test: the Lock that the Crowbar was used on is the same one the Key meets later.
    if (!targetsRoot_) targetsRoot_ = &Sleeping("Targets");
    if (T* made = targetsRoot_->GetComponentInChildren<T>(true)) return *made;
    return Child(*targetsRoot_, std::string(engine::TypeName<T>())).AddComponent<T>();
  }

  // A new item of the kind in the hands.
  Item& Hold(const std::string& kind) {
    // Built once and shared by the tests of this class. That works because the makers capture
    // nothing and receive the running test as an argument.
    static const std::map<std::string, std::function<Item&(ItemUseTest&, const std::string&)>> makers = {
        {"Battery", Maker<Battery>()}, {"Binoculars", Maker<Binoculars>()}, {"Can", Maker<Can>()},
        {"Nails", Maker<Nails>()}, {"Rope", Maker<Rope>()}, {"Hammer", Maker<Hammer>()},
        {"BikeWheel", Maker<BikeWheel>()}, {"Crowbar", Maker<Crowbar>()}, {"EggsStack", Maker<EggsStack>()},
        {"Fish", Maker<Fish>()}, {"FishingRod", Maker<FishingRod>()}, {"GasolineCan", Maker<GasolineCan>()},
        {"Key", Maker<Key>()}, {"Knife", Maker<Knife>()}, {"MetalScissors", Maker<MetalScissors>()},
        {"RemoteController", Maker<RemoteController>()}, {"Screwdriver", Maker<Screwdriver>()},
        {"ClosedEggsBox", Maker<ClosedEggsBox>()},
    };
    // An unknown kind throws here instead of yielding an empty item.
    Item& item = makers.at(kind)(*this, kind);
    EXPECT_TRUE(rig_->player->TryReceive(&item));
    return item;
  }
  template <class T>
  static std::function<Item&(ItemUseTest&, const std::string&)> Maker() {
    return [](ItemUseTest& test, const std::string& kind) -> Item& {
      // The kind serves as object name and as id. MakeKind gives the item the same EntityData
      // object that MakeTable used as the slot's key, which is how the table can match the two.
      T& item = test.MakeKind<T>(kind);
      if constexpr (std::is_same_v<T, Key>)
        SetField(item, "_mockup",
                 engine::TemplateRef<BaseAnimation>(&test.engine_->Content().LoadTemplate("Mockups/Turn")));
      // The second test expects this same number in the eggs box.
      if constexpr (std::is_same_v<T, EggsStack>) SetField(item, "_numberOfEggs", 4);
      return item;
    };
  }

  ItemsTable* table_ = nullptr;
  engine::GameObject* targetsRoot_ = nullptr;
  std::vector<std::pair<std::string, std::function<bool(Item&)>>> targets_;
};

TEST_F(ItemUseTest, EachKindSolvesExactlyItsTargetsWithItsFateAndItsPair) {
  struct Use {
    const char* target;
    Fate fate;
    // Null means that the use succeeds but reports no pair, as with EggsStack.
    const char* pair;
  };
  struct Case {
    const char* kind;
    std::vector<Use> uses;  // every other target answers false
  };
  // A kind may list several targets: the Hammer answers true for RoofNails, where it is kept, and
  // for ItemsTable, where it is placed, and false for the other eleven. ClosedEggsBox lists none
  // and must be refused by all thirteen.
  const std::vector<Case> cases = {
      {"Battery", {{"ItemsTable", Fate::Placed, "item_on_table=Battery"}}},
      {"Binoculars", {{"ItemsTable", Fate::Placed, "item_on_table=Binoculars"}}},
      {"Can", {{"ItemsTable", Fate::Placed, "item_on_table=Can"}}},
      {"Nails", {{"ItemsTable", Fate::Placed, "item_on_table=Nails"}}},
      {"Rope", {{"ItemsTable", Fate::Placed, "item_on_table=Rope"}}},
      {"Hammer", {{"RoofNails", Fate::Kept, "used1=Hammer"}, {"ItemsTable", Fate::Placed, "item_on_table=Hammer"}}},
      {"BikeWheel", {{"BrokenBike", Fate::Destroyed, "used1=BikeWheel"}}},
      {"Crowbar", {{"Lock", Fate::Kept, "used1=Crowbar_Lock"}, {"DoorsBasement", Fate::Kept, "used1=Crowbar_DoorsBasement"}}},
      {"EggsStack", {{"OpenEggsBox", Fate::Destroyed, nullptr}}},
      {"Fish", {{"Cat", Fate::Kept, "used1=Fish"}}},
      {"FishingRod", {{"Lake", Fate::Kept, "used1=FishingRod"}}},
      {"GasolineCan", {{"SawmillGenerator", Fate::Destroyed, "used1=GasolineCan"}}},
      {"Key", {{"Lock", Fate::Destroyed, "used1=Key"}}},
      {"Knife", {{"RopeFastening", Fate::Kept, "used1=Knife"}}},
      {"MetalScissors", {{"RopeFastening", Fate::Kept, "used2=MetalScissors_Rope"},
                         {"SchoolGridFence", Fate::Kept, "used2=MetalScissors_SchoolGridFence"}}},
      {"RemoteController", {{"WallHole", Fate::Kept, "used1=RemoteController"}}},
      {"Screwdriver", {{"ToyCar", Fate::Kept, "used2=Screwdriver"}}},
      {"ClosedEggsBox", {}},
  };
  for (const Case& c : cases) {
    for (const auto& [target, apply] : targets_) {
      SCOPED_TRACE(std::string(c.kind) + " on " + target);
      // Stays null when the kind does not list this target, which then stands for a false answer,
      // a kept item and no pairs.
      const Use* use = nullptr;
      for (const Use& u : c.uses)
        if (target == u.target) use = &u;
      Item& item = Hold(c.kind);
      // Taken before the use, because afterwards the item may be destroyed and only the Ref can
      // tell.
      engine::Ref<Item> ref(&item);
      // Cleared after Hold, so that anything reported while the item was made and picked up is not
      // counted.
      recorder_->pairs.clear();
      EXPECT_EQ(apply(item), use != nullptr);
      const Fate fate = use ? use->fate : Fate::Kept;
      // Destruction shows only after a frame, so the fate is read after this one.
      Frames(1);
      if (fate == Fate::Destroyed) {
        EXPECT_FALSE(ref) << "used up";
        EXPECT_EQ(rig_->player->HeldItem(), nullptr);
      } else if (fate == Fate::Placed) {
        // The slot is empty on arrival, as each kind meets the table once in this test. The placed
        // item then stays there.
        EXPECT_EQ(SlotOf(*table_, c.kind).HeldItem(), &item);
        EXPECT_EQ(rig_->player->HeldItem(), nullptr);
      } else {
        EXPECT_EQ(rig_->player->HeldItem(), &item) << "still in the hands";
      }
      // The whole list is compared, so a repeated or additional pair fails as much as a missing
      // one.
      const std::vector<std::string> pairs =
          use && use->pair ? std::vector<std::string>{use->pair} : std::vector<std::string>{};
      EXPECT_EQ(recorder_->pairs, pairs);
      // The Ref is tested first, so a destroyed item is skipped. Kept items are removed here, and
      // the next Hold starts with empty hands.
      if (ref && rig_->player->HeldItem() == &item) rig_->player->DestroyItem();
      Frames(1);
    }
  }
}

TEST_F(ItemUseTest, TheKindsHandTheirTargetsWhatTheyNeed) {
  Hold("EggsStack");
  EXPECT_TRUE(rig_->player->HeldItem()->TryApplyTo(Target<OpenEggsBox>(), *rig_->player));
  // Target returns the box that the stack was just applied to, so the 4 set by the maker arrives
  // here although the stack itself is used up.
  EXPECT_EQ(Target<OpenEggsBox>().HeldEggs(), 4) << "the stack is counted before it goes";

  Hold("RemoteController");
  // The car is needed for the ride only: in the table test above, the hole accepts the controller
  // with no car set.
  SetField(Target<WallHole>(), "_controlledCar", engine::Ref<ControlledToyCar>(&Target<ControlledToyCar>()));
  EXPECT_FALSE(Target<WallHole>().IsDriving());
  EXPECT_TRUE(rig_->player->HeldItem()->TryApplyTo(Target<WallHole>(), *rig_->player));
  EXPECT_TRUE(Target<WallHole>().IsDriving()) << "the ride is not used up";

  // A key without its model still opens the lock, without an animation, and says so.
  Item& key = Hold("Key");
  // The maker gives each Key a model, so it has to be taken away again. The cast holds because the
  // Key maker creates a Key.
  SetField(static_cast<Key&>(key), "_mockup", engine::TemplateRef<BaseAnimation>());
  EXPECT_TRUE(key.TryApplyTo(Target<Lock>(), *rig_->player));
  EXPECT_EQ(Target<Lock>().UnlockAnimation(), nullptr);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "has no _mockup"));
  // The missing model does not save the key; it is used up as in the normal case.
  EXPECT_EQ(rig_->player->HeldItem(), nullptr);
}

}  // namespace
}  // namespace game::world_test
