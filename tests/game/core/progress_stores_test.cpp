/*
 * Tests the stores that keep progress in save files: item placements, object states, transportable
 * poses, collectables and completed difficulties. A test either drives a store and looks at the
 * file it wrote, or plants a file and looks at what the store makes of it. Both ways go through
 * the save file encoding, so the expected texts are plain JSON in which member order and spacing
 * count. The item tests also share a scene transfer set to Scenes/Game, which decides what counts
 * as lying here, and a collection that plays the part of a new game's placements.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "engine/scene/unique_id.h"
#include "engine/scene/world.h"
#include "game/base/serialization/save_file_format.h"
#include "game/core/progress/complete_game_serializer.h"
#include "game/core/progress/items_tracking.h"
#include "game/core/progress/state_serializer.h"
#include "game/core/progress/transportable_tracking.h"
#include "tests/support/game/core_fixture.h"

namespace game {
namespace {

using engine::LogLevel;

// A new game that places the given items.
class FixedItems : public ItemsDataCollection {
public:
  // Read anew at each GetItems call, so a test fills it before the store asks for a new game. The
  // pointers are shared: a test can change a placement afterwards and see the store react.
  std::vector<std::shared_ptr<ItemSceneTransform>> placements;
  // Groups by Id: the first placement of an Id creates its list and later ones are appended, so
  // two apples in two scenes end up in one list in the order given here.
  ItemPlacements GetItems() const override {
    ItemPlacements table;
    for (const auto& p : placements) table[p->Id].push_back(p);
    return table;
  }
};

// An empty storage makes a free item lying in its scene, a non-empty one an item held by that
// storage. Position, rotation and path are the same for each placement, so tests tell them apart
// by id, scene and storage.
ItemSceneTransformPtr Placement(std::string id, std::string scene, std::string storage = "") {
  return std::make_shared<ItemSceneTransform>(engine::Vector3{1, 2, 3}, engine::Quaternion{1, 0, 0, 0},
                                              std::move(scene), std::move(id), std::move(storage), "Items/Apple");
}

class ProgressStoresTest : public core_test::CoreTest {
protected:
  // The base fixture is set up first and torn down last, so the transfer is made and disposed of
  // while the base is still in place.
  void SetUp() override {
    CoreTest::SetUp();
    transfer_ = std::make_unique<SceneTransfer>(Asset<ScenesData>("ScenesData"), nullptr);
    transfer_->SetCurrentScene("Scenes/Game");
  }
  void TearDown() override {
    transfer_->Dispose();
    CoreTest::TearDown();
  }
  // Plants a save file the way a store would find it. The JSON is encoded as given and not
  // checked, which lets the damage test write content of the wrong shape inside a file that still
  // decodes.
  static void Write(const std::string& folder, const std::string& key, const std::string& json) {
    engine::Files::CreateDirectory(folder);
    engine::Files::WriteAtomic(folder + "/" + key + ".gd", EncodeSaveFile(json));
  }
  // Gives a text even on failure, so a failed comparison prints whether the file was absent or
  // undecodable. Neither marker is valid JSON, so neither can match an expected content.
  static std::string Read(const std::string& folder, const std::string& key) {
    auto bytes = engine::Files::ReadAll(folder + "/" + key + ".gd");
    if (!bytes) return "(none)";
    std::string_view text;
    std::string error;
    // The view is copied into a string here because it may point into bytes, which ends with this
    // function.
    return DecodeSaveFile(*bytes, text, error) ? std::string(text) : "(damaged)";
  }
  // The caller disposes of the store before the test ends, since TearDown then disposes of the
  // transfer it was built on.
  std::unique_ptr<ItemsTracking> MakeItems() { return std::make_unique<ItemsTracking>(*transfer_, items_); }

  FixedItems items_;
  std::unique_ptr<SceneTransfer> transfer_;
};

TEST_F(ProgressStoresTest, EmptyStatesAndTransportablesWriteAnEmptyArrayThatLoads) {
  StateSerializer states;
  TransportableTracking transportables;
  EXPECT_TRUE(states.Save());
  EXPECT_TRUE(transportables.Save());
  EXPECT_EQ(Read("GameProgress", "Satables"), R"({"Data":[]})");
  EXPECT_EQ(Read("GameProgress", "Transportables"), R"({"Data":[]})");
  // An empty array counts as a successful load. A missing file does not: there TryLoad gives
  // false, as the last loop of the damage test shows.
  EXPECT_TRUE(states.TryLoad());
  EXPECT_TRUE(transportables.TryLoad());
  EXPECT_EQ(log_->Count(LogLevel::Error), 0);
  EXPECT_TRUE(log_->Contains("Save states in file"));
  EXPECT_TRUE(log_->Contains("Load transportables from file"));
}

TEST_F(ProgressStoresTest, TheSavedRecordsKeepTheirMemberOrderAndNesting) {
  auto items = MakeItems();
  // The quaternion constructor takes w first, while the file lists x, y, z, w: {0.5, 0, 0, 0.5} is
  // w = 0.5 and z = 0.5. Two non-zero members in different places would expose swapped axes.
  auto apple = std::make_shared<ItemSceneTransform>(engine::Vector3{1, 2, 3}, engine::Quaternion{0.5f, 0, 0, 0.5f},
                                                    "Scenes/Game", "apple", "Basket1", "Items/Apple");
  items->AddItem(apple);
  ASSERT_TRUE(items->Save());
  // The whole text is compared, so a renamed, reordered or added member fails here. Whole numbers
  // are written without a decimal point.
  EXPECT_EQ(Read("GameProgress", "Items"),
            R"({"Data":[{"Position":{"x":1,"y":2,"z":3},"Rotation":{"x":0,"y":0,"z":0.5,"w":0.5},)"
            R"("Scene":"Scenes/Game","Id":"apple","StorageId":"Basket1","Path":"Items/Apple"}]})");

  TransportableTracking transportables;
  // The pose is a record of its own inside the transportable's record, hence the Position within a
  // Position in the file, with Id beside the outer one.
  transportables.SetPosition(EntityPosition({4, 5, 6}, {1, 0, 0, 0}, "crate-1"));
  ASSERT_TRUE(transportables.Save());
  EXPECT_EQ(Read("GameProgress", "Transportables"),
            R"({"Data":[{"Position":{"Position":{"x":4,"y":5,"z":6},"Rotation":{"x":0,"y":0,"z":0,"w":1}},)"
            R"("Id":"crate-1"}]})");
  items->Dispose();
}

TEST_F(ProgressStoresTest, TwoItemsOfOneKindInTwoScenesLoadIntoOneListInFileOrder) {
  // The records have no Position, Rotation or StorageId, and load all the same. The key stands
  // between the two apples, so grouping them must change the order on the next save.
  Write("GameProgress", "Items",
        R"({"Data":[{"Scene":"Scenes/Other","Id":"apple","Path":"Items/Apple"},)"
        R"({"Scene":"Scenes/Game","Id":"key","Path":"Items/Key"},)"
        R"({"Scene":"Scenes/Game","Id":"apple","Path":"Items/Apple"}]})");
  auto items = MakeItems();
  ASSERT_TRUE(items->TryLoad());
  const auto* apples = items->Placements().TryGet("apple");
  ASSERT_NE(apples, nullptr);
  ASSERT_EQ(apples->size(), 2u);
  EXPECT_EQ((*apples)[0]->Scene, "Scenes/Other");
  EXPECT_EQ((*apples)[1]->Scene, "Scenes/Game");
  std::string scene;
  EXPECT_TRUE(items->TryGetSceneFor("apple", scene));
  EXPECT_EQ(scene, "Scenes/Other");  // the first placement's
  // Written back as read: in table order, then list order.
  ASSERT_TRUE(items->Save());
  // The file order apple, key, apple comes back as apple, apple, key: the apple list was opened
  // first and takes both its placements before the key's list follows.
  const std::string file = Read("GameProgress", "Items");
  const auto first = file.find(R"("Scene":"Scenes/Other","Id":"apple")");
  const auto second = file.find(R"("Scene":"Scenes/Game","Id":"apple")");
  // The first position needs no check of its own: npos is the largest value, so a missing first
  // record fails the comparison below.
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, file.find(R"("Id":"key")"));
  items->Dispose();
}

TEST_F(ProgressStoresTest, AddingRemovingAndMovingItemsRaiseTheirChange) {
  auto early = Placement("apple", "Scenes/Game");
  items_.placements = {early};
  auto items = MakeItems();
  std::vector<std::string> changed;
  // Subscribed before Clear, so an id reported by Clear itself would show up in the list as well.
  items->OnItemsChanged.Subscribe([&](ItemsTracking&, const TrackChangedEventAgs& args) {
    for (const auto& id : args.Ids) changed.push_back(id);
  });
  items->Clear();  // the new game's placement, followed from now on
  auto late = Placement("key", "Scenes/Game");
  items->AddItem(late);
  // The same placement a second time is refused with one error and raises no change.
  items->AddItem(late);
  EXPECT_EQ(log_->Count(LogLevel::Error), 1);
  EXPECT_TRUE(log_->Contains(LogLevel::Error, "Items track already exists"));
  early->SetScene("Scenes/Other");
  late->SetScene("Scenes/Other");  // added after the clear: not followed until the next load or clear
  items->RemoveItem(late);
  // Removing an item the table does not hold raises no change either.
  items->RemoveItem(Placement("unknown", "Scenes/Game"));
  // The three entries are the first AddItem of the key, the early apple's move and the removal of
  // the key. The late key's move is missing because that placement was not being followed.
  EXPECT_EQ(changed, (std::vector<std::string>{"key", "apple", "key"}));
  EXPECT_TRUE(log_->Contains("AddItem items track key"));
  EXPECT_TRUE(log_->Contains("Remove items track key"));

  // The emptied kind stays in the table but writes nothing and has no scene.
  std::string scene = "x";
  EXPECT_FALSE(items->TryGetSceneFor("key", scene));
  // The failed lookup also empties the output, which held x before, so a caller cannot go on with
  // an old scene name.
  EXPECT_EQ(scene, "");
  EXPECT_FALSE(items->TryGetSceneFor("", scene));
  ASSERT_TRUE(items->Save());
  EXPECT_EQ(Read("GameProgress", "Items").find(R"("Id":"key")"), std::string::npos);

  // Dispose stops following the placements. The early one outlives the store, since the test and
  // the collection hold it too, and its next move must no longer reach the handler.
  items->Dispose();
  early->SetScene("Scenes/Game");
  EXPECT_EQ(changed.size(), 3u);
}

TEST_F(ProgressStoresTest, TheCurrentTransformsAreTheFreeItemsHereAndEveryHeldItem) {
  // The expected counts follow two rules: an item without storage counts as free when its scene is
  // the current one, and an item with storage counts as held whatever its scene.
  struct Case {
    const char* name;
    std::vector<ItemSceneTransformPtr> placements;
    int free, held;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, 0, 0},
      {"a free item here", {Placement("apple", "Scenes/Game")}, 1, 0},
      {"a free item elsewhere", {Placement("apple", "Scenes/Other")}, 0, 0},
      {"only a held item, in another scene", {Placement("apple", "Scenes/Other", "Basket")}, 0, 1},
      {"both", {Placement("apple", "Scenes/Game"), Placement("key", "Scenes/Game", "PlayerInventory")}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    items_.placements = c.placements;
    auto items = MakeItems();
    items->Clear();
    // The list starts with a stale entry to show that the call empties it first. In the case
    // without placements the expected size is 0, so it must be emptied even when the call returns
    // false.
    std::vector<ItemSceneTransformPtr> notStoring{Placement("stale", "")}, storing;
    // One non-empty list is enough for true: a single held item in another scene gives 0 + 1 > 0.
    EXPECT_EQ(items->TryGetCurrentTransforms(notStoring, storing), c.free + c.held > 0);
    EXPECT_EQ(static_cast<int>(notStoring.size()), c.free);
    EXPECT_EQ(static_cast<int>(storing.size()), c.held);
    items->Dispose();
  }
}

TEST_F(ProgressStoresTest, ADamagedFileLoadsNothingWithOneError) {
  // Folder and key name the file to damage. The loader builds a new store at each call, so nothing
  // read in one case can carry over to the next.
  struct Store {
    const char* folder;
    const char* key;
    // Loads the file; true when something was loaded.
    std::function<bool()> load;
  };
  const std::vector<Store> stores = {
      {"GameProgress", "Satables", [] { StateSerializer s; return s.TryLoad() || !s.States().empty(); }},
      {"GameProgress", "Transportables",
       [] {
         TransportableTracking t;
         EntityPosition p;
         return t.TryLoad() || t.TryGetPosition("a", p);
       }},
      {"GameProgress", "Items",
       [this] {
         auto items = MakeItems();
         // Worked out before Dispose, so the placements are looked at while the store is still in
         // use.
         const bool loaded = items->TryLoad() || !items->Placements().empty();
         items->Dispose();
         return loaded;
       }},
      {"Collectables", "Collectables",
       [] {
         OtherGameSettings settings;
         // This store and the one for completed games read their file when constructed, so there
         // is no load result to ask for and the content alone decides.
         CollectableSerializer c(settings);
         return !c.States().empty() || c.CollectedCount != 0;
       }},
      {"CompleteGame", "CompleteGame", [] { return !CompleteGameSerializer().States().empty(); }},
  };
  struct Damage {
    const char* name;
    const char* json;
    bool keyed;  // only the stores keyed by Id know duplicates
  };
  // The damage lies in the JSON, not in the encoding around it. For the completed games, whose
  // elements are plain names, both the number 7 and an object are of the wrong type.
  const std::vector<Damage> damages = {
      {"duplicate ids", R"({"Data":[{"Id":"a","State":"Open"},{"Id":"a","State":"Closed"}]})", true},
      {"no Data", R"({"Other":[]})", false},
      {"null Data", R"({"Data":null})", false},
      {"non-array Data", R"({"Data":{"Id":"a"}})", false},
      {"an element of the wrong type", R"({"Data":[7]})", false},
      {"a member of the wrong type", R"({"Data":[{"Id":5}]})", false},
  };
  for (const Store& store : stores)
    for (const Damage& damage : damages) {
      // Items may share an Id, because they are kept in lists, and completed games are a list of
      // names, so the duplicate case does not apply to these two.
      const bool keyed = std::string(store.key) != "Items" && std::string(store.key) != "CompleteGame";
      if (damage.keyed && !keyed) continue;
      SCOPED_TRACE(std::string(store.key) + ", " + damage.name);
      Write(store.folder, store.key, damage.json);
      // Cleared for each pair, so the count below belongs to this one load. Exactly one error is
      // wanted: none would hide the damage, and several would mean it was reported twice.
      log_->Clear();
      EXPECT_FALSE(store.load());
      EXPECT_EQ(log_->Count(LogLevel::Error), 1);
    }
  // A missing file is no error: the store starts empty.
  for (const Store& store : stores) {
    SCOPED_TRACE(std::string(store.key) + ", missing");
    engine::Files::Delete(std::string(store.folder) + "/" + store.key + ".gd");
    log_->Clear();
    EXPECT_FALSE(store.load());
    EXPECT_EQ(log_->Count(LogLevel::Error), 0);
  }
}

TEST_F(ProgressStoresTest, AReplacedStateKeepsItsPlace) {
  StateSerializer states;
  states.AddData({"door", "Open"});
  states.AddData({"gate", "Locked"});
  // The second door record overwrites the first in its slot instead of moving behind the gate, so
  // the file lists door, then gate.
  states.AddData({"door", "Closed"});
  ASSERT_TRUE(states.Save());
  EXPECT_EQ(Read("GameProgress", "Satables"),
            R"({"Data":[{"Id":"door","State":"Closed"},{"Id":"gate","State":"Locked"}]})");
  StateData data;
  EXPECT_TRUE(states.TryGetData("door", data));
  EXPECT_EQ(data.State, "Closed");
  EXPECT_FALSE(states.TryGetData("window", data));
  // Clear empties the memory and leaves the file alone, which is why the load below brings the
  // gate back.
  states.Clear();
  EXPECT_FALSE(states.TryGetData("door", data));
  EXPECT_TRUE(states.TryLoad());
  EXPECT_TRUE(states.TryGetData("gate", data));
}

TEST_F(ProgressStoresTest, OneCollectableOfThreeGivesThreeRecordsAndACountOfOne) {
  OtherGameSettings settings;
  {
    CollectableSerializer collectables(settings);
    collectables.AddData({"egg-1", "Available"});
    collectables.AddData({"egg-2", "Available"});
    collectables.AddData({"egg-3", "Available"});
    // Replaces the record of egg-2 in place, so there are still three records and one of them is
    // Collected.
    collectables.AddData({"egg-2", "Collected"});
    ASSERT_TRUE(collectables.Save());
    // The counter is brought up to date by this call, after the records were added.
    collectables.UpdateCounter();
    EXPECT_EQ(collectables.CollectedCount, 1);
    EXPECT_TRUE(log_->Contains("Save collectables"));
  }
  EXPECT_EQ(Read("Collectables", "Collectables"),
            R"({"Data":[{"Id":"egg-1","State":"Available"},{"Id":"egg-2","State":"Collected"},)"
            R"({"Id":"egg-3","State":"Available"}]})");
  CollectableSerializer again(settings);  // read when made
  EXPECT_EQ(again.CollectedCount, 1);
  EXPECT_EQ(again.States().size(), 3u);
}

TEST_F(ProgressStoresTest, ACompletedDifficultyIsWrittenOnceAndUnknownNamesAreKept) {
  {
    CompleteGameSerializer complete;
    EXPECT_FALSE(complete.IsComplete(Difficulty::Medium));
    // Adds the name and writes the file in one step, with no separate Save.
    complete.SaveDifficulty(Difficulty::Medium);
    EXPECT_EQ(Read("CompleteGame", "CompleteGame"), R"({"Data":["Medium"]})");
    // With the file gone, a second write would be visible as a new file.
    engine::Files::Delete("CompleteGame/CompleteGame.gd");
    complete.SaveDifficulty(Difficulty::Medium);  // listed: nothing is written
    EXPECT_FALSE(engine::Files::Exists("CompleteGame/CompleteGame.gd"));
    EXPECT_TRUE(complete.IsComplete(Difficulty::Medium));
    EXPECT_FALSE(complete.IsComplete(Difficulty::Hard));
  }
  // Nightmare matches no difficulty here, yet it must survive the rewrite, and Hard goes behind it
  // at the end.
  Write("CompleteGame", "CompleteGame", R"({"Data":["Low","Nightmare"]})");
  CompleteGameSerializer complete;
  EXPECT_TRUE(complete.IsComplete(Difficulty::Low));
  complete.SaveDifficulty(Difficulty::Hard);
  EXPECT_EQ(Read("CompleteGame", "CompleteGame"), R"({"Data":["Low","Nightmare","Hard"]})");
}

TEST_F(ProgressStoresTest, ATransportableGivesAndTakesItsPoseUnderItsId) {
  engine::GameObject& crate = engine::World::Get().CreateGameObject("Crate");
  auto& entity = crate.AddComponent<TransportableEntity>();
  // No id has been wired to the entity yet, so the pose comes back with an empty Id and an error
  // naming the object.
  EntityPosition none = entity.GetPosition();
  EXPECT_EQ(none.Id, "");
  EXPECT_TRUE(log_->Contains(LogLevel::Error, "Object named Crate has no id"));

  auto& id = crate.AddComponent<engine::UniqueId>();
  ReadFields(id, engine::Json::parse(R"({"_id": "farm-crate-1"})"));
  // The reference names the object, and the entity finds the UniqueId component on it. Until this
  // is read, the entity has no id even though the component is already there.
  ReadFields(entity, engine::Json::parse(R"({"_id": {"$ref": "Crate"}})"));
  entity.SetPosition({1, 2, 3}, {1, 0, 0, 0});
  // The message prints the rotation as x, y, z, w, so the identity given as {1, 0, 0, 0} appears
  // as (0, 0, 0, 1).
  EXPECT_TRUE(log_->Contains("Name Crate Position (1, 2, 3), Rotation (0, 0, 0, 1), Id farm-crate-1"));
  EntityPosition pose = entity.GetPosition();
  EXPECT_EQ(pose, EntityPosition({1, 2, 3}, {1, 0, 0, 0}, "farm-crate-1"));
}

}  // namespace
}  // namespace game
