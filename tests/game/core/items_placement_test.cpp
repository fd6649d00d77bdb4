// The new-game placement: spawn groups laid on their points, grouped by the
// placed items' kinds, the shuffle from the shared random source, the filters,
// and a new game's table through the tracking's file.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/content_refs.h"
#include "game/base/settings/items_data_collection.h"
#include "game/core/progress/items_tracking.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/world/items_filter.h"
#include "tests/support/game/core_fixture.h"

namespace game {
namespace {

using engine::Json;

// A source that repeats one value: every point gets the same key.
class ConstantSource : public engine::RandomSource {
public:
  std::uint32_t NextU32() override { return 7; }
  // Ignoring the seed keeps the values equal even if the source is seeded again.
  void Seed(std::uint64_t) override {}
};

class ItemsPlacementTest : public core_test::CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    // For Apple this writes the asset Items/AppleData with the id Apple, and the template
    // Items/Apple whose Item refers to that data, to its own Rigidbody and to the path
    // Items/Apple. The tests expect these same ids and paths in the placed records.
    for (const char* kind : {"Apple", "Bolt"}) {
      const std::string k = kind;
      engine_->Content().Write("assets/Items/" + k + "Data.json",
                               R"({"type": "EntityData", "fields": {"_id": ")" + k + R"("}})");
      engine_->Content().Write("templates/Items/" + k + ".json", R"({"objects": [{"name": ")" + k +
                                                                     R"(", "components": [{"type": "Rigidbody"},
          {"type": "Item", "fields": {"_data": {"$asset": "Items/)" + k + R"(Data"}, "_body": {"$ref": ")" + k +
                                                                     R"("}, "_resourcesPath": "Items/)" + k +
                                                                     R"("}}]}]})");
    }
    // Has no Item component; the path filter test lists it to see such a template left out.
    engine_->Content().Write("templates/Props/Crate.json", R"({"objects": [{"name": "Crate"}]})");
    engine_->Content().Write("assets/Items/Shuffle.json", R"({"type": "Randomizer"})");
  }

  // Point i lies at x = i, so the x of a record tells which point it got: Points(3) gives 0, 1 and
  // 2.
  static Json Points(int count) {
    Json points = Json::array();
    for (int i = 0; i < count; ++i) points.push_back({{"Position", {i, 0, 0}}, {"Rotation", {0, 0, 0}}});
    return points;
  }
  // A name may be repeated to ask for several pieces of one kind. Without the randomizer the
  // member is absent altogether, and the items then take the points in their order.
  static Json Mockup(const std::vector<std::string>& items, int points, bool randomizer) {
    Json mockup = {{"_items", Json::array()}, {"_points", Points(points)}, {"_id", "group"}};
    for (const std::string& item : items) mockup["_items"].push_back({{"$template", "Items/" + item}});
    if (randomizer) mockup["_randomizer"] = {{"$asset", "Items/Shuffle"}};
    return mockup;
  }
  // One group per mock-up, all in one scene.
  ItemsDataCollection& Collection(const std::vector<Json>& mockups) {
    Json groups = Json::array();
    for (const Json& mockup : mockups) groups.push_back({{"_data", {{"Scenes/Game", mockup}}}, {"Id", "group"}});
    // The fixture owns each collection until the test ends, so the returned reference stays valid
    // through later calls: a growing vector moves its pointers, not the objects they own.
    auto owned = std::make_unique<ItemsDataCollection>();
    ItemsDataCollection& collection = *owned;
    ReadRecord(collection, {{"_data", groups}});
    collections_.push_back(std::move(owned));
    return collection;
  }
  // Being a set, it counts records at the same x once, so three records with three values lie on
  // three different points.
  static std::set<float> Xs(const std::vector<ItemSceneTransformPtr>& records) {
    std::set<float> xs;
    for (const auto& r : records) xs.insert(r->Position.x);
    return xs;
  }

  std::vector<std::unique_ptr<ItemsDataCollection>> collections_;
};

TEST_F(ItemsPlacementTest, GroupsOfOneSceneLayTheirItemsOnTheirPointsByKind) {
  struct Case {
    const char* name;
    std::vector<Json> mockups;
    std::vector<std::tuple<std::string, std::size_t>> lists;  // kind, records
    std::size_t distinctPoints;  // of the first list; 0: not checked
  };
  const std::vector<Case> cases = {
      {"three on five, shuffled", {Mockup({"Apple", "Apple", "Apple"}, 5, true)}, {{"Apple", 3}}, 3},
      {"two on two, not shuffled: the first item on the first point",
       {Mockup({"Bolt", "Apple"}, 2, false)},
       {{"Bolt", 1}},
       1},
      {"two groups of one kind share a list",
       {Mockup({"Apple"}, 1, false), Mockup({"Bolt", "Apple"}, 3, true)},
       {{"Apple", 2}, {"Bolt", 1}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemPlacements table = Collection(c.mockups).GetItems();
    ASSERT_EQ(table.size(), c.lists.size());
    for (const auto& [kind, count] : c.lists) {
      const auto* list = table.TryGet(kind);
      ASSERT_NE(list, nullptr) << kind;
      EXPECT_EQ(list->size(), count) << kind;
      for (const auto& record : *list) {
        EXPECT_EQ(record->Scene, "Scenes/Game");
        EXPECT_EQ(record->Id, kind);
        EXPECT_EQ(record->StorageId, "");
        EXPECT_EQ(record->Path, "Items/" + kind);
      }
    }
    // The row with two groups skips this check, because both groups count their points from x = 0.
    // Its Apple from the second group may land on x = 0 as well, beside the one from the first
    // group, and that would be no error.
    if (c.distinctPoints) {
      EXPECT_EQ(Xs(*table.TryGet(std::get<0>(c.lists.front()))).size(), c.distinctPoints);
    }
  }
  // Not shuffled: exactly the first point.
  const ItemPlacements fixed = Collection({Mockup({"Bolt", "Apple"}, 2, false)}).GetItems();
  EXPECT_EQ(fixed.TryGet("Bolt")->front()->Position, (engine::Vector3{0, 0, 0}));
}

TEST_F(ItemsPlacementTest, AGroupWithTooFewPointsOrNoItemThrowsAndOneWithoutScenesPlacesNothing) {
  const std::string message = "The number of points must be greater or equal than the number of items";
  // Two items on one point must fail with and without the shuffle. The last mock-up has three
  // points but no item, and fails with the same message although its points would suffice.
  for (const Json& mockup : {Mockup({"Apple", "Apple"}, 1, true), Mockup({"Apple", "Apple"}, 1, false),
                             Mockup({}, 3, true)}) {
    ItemsDataCollection& collection = Collection({mockup});
    // Caught by hand because the text of the exception is compared too; ADD_FAILURE is reached
    // only if GetItems returns normally.
    try {
      collection.GetItems();
      ADD_FAILURE() << "no exception for " << mockup.dump();
    } catch (const std::exception& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  // Built without Collection, which ties each group to a scene. A group with an empty scene table
  // is passed over, not rejected for having no items.
  ItemsDataCollection none;
  ReadRecord(none, {{"_data", Json::array({{{"_data", Json::object()}, {"Id", "empty"}}})}});
  EXPECT_TRUE(none.GetItems().empty());
}

TEST_F(ItemsPlacementTest, TheShuffleFollowsTheSharedSourceAndKeepsTiesInOrder) {
  ItemsDataCollection& collection = Collection({Mockup({"Apple", "Apple", "Apple"}, 6, true)});
  // Runs one placement under a source of its own that lasts only for the call. The x values come
  // back in the order of the records and not as a set, so a different order of the same points
  // counts as a different result.
  auto place = [&](std::uint64_t seed) {
    engine::ScopedRandomSource source(seed);
    const ItemPlacements table = collection.GetItems();
    std::vector<float> xs;
    for (const auto& r : *table.TryGet("Apple")) xs.push_back(r->Position.x);
    return xs;
  };
  EXPECT_EQ(place(11), place(11));
  std::set<std::vector<float>> seen;
  // Eight seeds are tried, since two different ones may by chance agree: three Apples on six
  // points can lie in 6 * 5 * 4 = 120 ways. A single differing result is enough.
  for (std::uint64_t seed = 1; seed <= 8; ++seed) seen.insert(place(seed));
  EXPECT_GT(seen.size(), 1u) << "the shuffle ignores the random source";

  // With equal keys nothing tells the points apart, so they must keep their original order and the
  // three Apples take x = 0, 1 and 2. A shuffle that reorders equal keys, for example through an
  // unstable sort, could fail here.
  engine::ScopedRandomSource constant(std::make_unique<ConstantSource>());
  const ItemPlacements table = collection.GetItems();
  std::vector<float> xs;
  for (const auto& r : *table.TryGet("Apple")) xs.push_back(r->Position.x);
  EXPECT_EQ(xs, (std::vector<float>{0, 1, 2}));
}

TEST_F(ItemsPlacementTest, ANewGameTableKeepsItsSixFieldsThroughTheFile) {
  Json mockup = Mockup({"Bolt"}, 1, false);
  // Replaces the regular point with a fraction, a negative value and a turn, so a swapped axis or
  // a lost sign would show after the file has been read.
  mockup["_points"][0] = {{"Position", {1.5, 2, -3}}, {"Rotation", {0, 90, 0}}};
  ItemsDataCollection& collection = Collection({mockup});
  SceneTransfer transfer(Asset<ScenesData>("ScenesData"), nullptr);
  {
    // This tracking is disposed and destroyed before the second one is made, so the two have only
    // the transfer, the collection and the saved file in common.
    ItemsTracking tracking(transfer, collection);
    tracking.Clear();
    ASSERT_TRUE(tracking.Save());
    tracking.Dispose();
  }
  ItemsTracking loaded(transfer, collection);
  ASSERT_TRUE(loaded.TryLoad());
  const auto* bolts = loaded.Placements().TryGet("Bolt");
  ASSERT_NE(bolts, nullptr);
  ASSERT_EQ(bolts->size(), 1u);
  const ItemSceneTransform& bolt = *bolts->front();
  EXPECT_EQ(bolt.Position, (engine::Vector3{1.5f, 2, -3}));
  // The point gives its rotation as angles, while the record holds a quaternion, so the expected
  // value has to be converted first. The comparison allows a small difference for rounding.
  const engine::Quaternion expected = engine::math::Euler({0, 90, 0});
  EXPECT_NEAR(bolt.Rotation.y, expected.y, 1e-6);
  EXPECT_NEAR(bolt.Rotation.w, expected.w, 1e-6);
  EXPECT_EQ(bolt.Scene, "Scenes/Game");
  EXPECT_EQ(bolt.Id, "Bolt");
  EXPECT_EQ(bolt.StorageId, "");
  EXPECT_EQ(bolt.Path, "Items/Bolt");
  // Disposed before the transfer it was constructed with.
  loaded.Dispose();
  transfer.Dispose();
}

TEST_F(ItemsPlacementTest, APathFilterAcceptsExactlyItsTemplatesPathsAndTheOthersAcceptAll) {
  engine_->Content().Write("assets/Items/Filter.json", R"({"type": "PathFilter", "fields": {"_items": [
    {"$template": "Items/Apple"}, {"$template": "Props/Crate"}, {"$template": "Items/Bolt"}]}})");
  // The filter works out its paths while the asset is being loaded, so the error checked next is
  // already in the log before the first Validate.
  const PathFilter& filter = Asset<PathFilter>("Items/Filter");
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Props/Crate"));  // no item on its root: left out
  const AllPassFilter allPass;
  const ItemsFilter plain;
  struct Case {
    const char* path;
    bool byPath;
  };
  // Props/Crate is in the filter's list but was dropped on loading, so it is refused just like
  // Items/Pear, which was never listed. The other two filters accept even the empty path.
  for (const Case& c : {Case{"Items/Apple", true}, Case{"Items/Bolt", true}, Case{"Items/Pear", false},
                        Case{"Props/Crate", false}, Case{"", false}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(filter.Validate(c.path), c.byPath);
    EXPECT_TRUE(allPass.Validate(c.path));
    EXPECT_TRUE(plain.Validate(c.path));
  }
}

}  // namespace
}  // namespace game
