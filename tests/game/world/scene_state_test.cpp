// The scene-state capture and restore over two game scenes: items, object
// states and transportables as the scene transfer, an abduction and a restart
// capture them, and the plot state's restore from memory or from a preset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/unique_id.h"
#include "engine/scene/world.h"
#include "game/base/settings/scenes_data.h"
#include "game/core/end/game_ender.h"
#include "game/core/progress/items_tracking.h"
#include "game/core/progress/state_serializer.h"
#include "game/core/progress/transportable_tracking.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/world/scene_state/scene_loader.h"
#include "game/world/scene_state/scene_transportables.h"
#include "game/world/scene_state/serialize_state.h"
#include "game/world/storages.h"
#include "game/world/throwable_item.h"
#include "tests/support/game/core_fixture.h"
#include "tests/support/game/scene_capture.h"
#include "tests/support/game/test_doubles.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::Vector3;
using testing_support::SetField;

// A saved object whose state the test reads, with the calls it was given.
class FakeStatable : public ISerializeState<OpeningState> {
public:
  // The parameters hide the members of the same names: in each initializer the outer name is the
  // member and the inner one the parameter.
  FakeStatable(std::string id, OpeningState state) : id(std::move(id)), state(state) {}
  std::string Id() const override { return id; }
  OpeningState GetEnumState() const override { return state; }
  // Counts each call, even one that sets the state it already has. A count of 0 therefore proves
  // that the object was left alone, which the state by itself could not.
  void MoveToState(OpeningState s) override {
    state = s;
    ++moves;
  }
  void Initialize() override { ++initializes; }
  std::string id;
  OpeningState state;
  int moves = 0, initializes = 0;
};

// An openable that counts what it was told.
class FakeSwitcher : public engine::Component, public IInteractableSwitcher<OpeningState> {
public:
  OpeningState StateTitle() const override { return state; }
  void MoveToState(OpeningState s) override {
    state = s;
    ++moves;
  }
  void Initialize() override { ++initializes; }
  // Starts as Open, so a test that restores Closed can see the change.
  OpeningState state = OpeningState::Open;
  int moves = 0, initializes = 0;
};

// A kind whose placement is never saved.
class Unsaved : public Item {
public:
  ItemPermissions Permissions() const override { return {true, false, false}; }
};

// A test plays one run over several scenes. transfer_ and run_ last for the whole test, while
// scene_ holds the services of one scene and goes when that scene unloads. The usual order is
// Enter, change the world, Travel, then Enter again, with the results read from run_ or from the
// new scene's objects.
class SceneStateTest : public core_test::CoreTest {
protected:
  // The type and the content files are registered before a template is loaded, and the game scene
  // is loaded before the transfer exists, so loads_ counts only the loads a test causes.
  void SetUp() override {
    CoreTest::SetUp();
    Engine().Types().Component<Unsaved, Item>();
    // The Stone template takes its data from AppleData, so its placements are listed under the
    // kind Apple although its path is Items/Stone.
    engine_->Content().Write("templates/Items/Stone.json", R"({"objects": [{"name": "Stone",
      "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "Unsaved", "fields": {
        "_data": {"$asset": "Items/AppleData"}, "_body": {"$ref": "Stone"}, "_resourcesPath": "Items/Stone"}}]}]})");
    // The raw strings are cut wherever the kind is inserted. For Bolt they join to an object named
    // Bolt with the data Items/BoltData and the path Items/Bolt, the path by which a saved item
    // finds its template again.
    for (const char* kind : {"Apple", "Bolt"}) {
      const std::string k = kind;
      engine_->Content().Write("assets/Items/" + k + "Data.json",
                               R"({"type": "EntityData", "fields": {"_id": ")" + k + R"("}})");
      engine_->Content().Write("templates/Items/" + k + ".json", R"({"objects": [{"name": ")" + k + R"(",
        "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"},
          {"type": "Item", "fields": {"_data": {"$asset": "Items/)" + k + R"(Data"}, "_body": {"$ref": ")" + k +
                                                                           R"("}, "_resourcesPath": "Items/)" +
                                                                           k + R"("}}]}]})");
    }
    ASSERT_NE(Engine().Scenes().LoadScene("Scenes/Game"), nullptr);
    ScenesData& scenes = Asset<ScenesData>("ScenesData");
    transfer_ = std::make_unique<SceneTransfer>(scenes, nullptr);
    run_ = std::make_unique<testing_support::RunStores>(*transfer_, scenes);
    transfer_->OnSceneLoaded.Subscribe([this] { ++loads_; });
    // The services go with their scene, after its objects and before their memory.
    Engine().Scenes().sceneUnloaded.Subscribe([this](engine::Scene&) { scene_.reset(); });
  }
  // Takes things down in reverse order of creation: the scene's services use the run's stores and
  // the transfer, and the stores were built on the transfer. The engine of the base fixture goes
  // last.
  void TearDown() override {
    scene_.reset();
    run_.reset();
    transfer_->Dispose();
    CoreTest::TearDown();
  }

  // The scene's services over the storages, openables and movable objects given.
  testing_support::SceneCapture& Enter(std::vector<IItemStoring*> storages = {}, std::vector<ISerializeState<OpeningState>*> openables = {},
                       std::vector<TransportableEntity*> entities = {}) {
    // The new services are built before the assignment destroys old ones. Callers therefore reach
    // this with scene_ empty, after a Travel or a reset, so that two captures never listen at
    // once.
    scene_ = std::make_unique<testing_support::SceneCapture>(*transfer_, *run_, std::move(storages), std::move(openables),
                                                             std::move(entities));
    return *scene_;
  }
  // Leaves for the scene and waits until it is loaded; the old services are gone then.
  void Travel(const std::string& scene) {
    // The count is read before the load starts, so a load that finishes at once is still noticed.
    const int loads = loads_;
    transfer_->Load(engine::SceneReference{scene});
    // A failed assertion here ends Travel but not the calling test, which goes on to its own
    // checks.
    ASSERT_TRUE(Engine().RunUntil([&] { return loads_ > loads; }, 20));
  }
  // Goes through the spawner of the current scene, which also records a placement, so Enter must
  // come first.
  Item* Spawn(const std::string& kind, const Vector3& at) {
    return scene_->spawner.Spawn(engine::TemplateHandle(&Engine().Content().LoadTemplate("Items/" + kind)), at,
                                 engine::math::Identity());
  }
  // The world search is not limited to one scene, so the items are filtered by the path of the
  // scene they belong to.
  static std::vector<Item*> ItemsIn(const std::string& scene) {
    std::vector<Item*> found;
    for (Item* item : engine::World::Get().FindObjectsOfType<Item>())
      if (item->gameObject().GetScene().Path() == scene) found.push_back(item);
    return found;
  }
  // A basket section with an id, in the active scene.
  StoragePoint& Section(const std::string& id) {
    engine::GameObject& go = engine::World::Get().CreateGameObject("Section" + id);
    StoragePoint& section = go.AddComponent<StoragePoint>();
    // With the flag off the section answers with the plain _id given here, without needing a
    // UniqueId component.
    SetField(section, "_isUniqueId", false);
    SetField(section, "_id", id);
    section.Construct(playerData_);
    return section;
  }
  PlayerData playerData_;
  // Each crate has the same object name; what tells them apart is the id in its UniqueId, under
  // which the pose is stored.
  TransportableEntity& Crate(const std::string& id, const Vector3& at) {
    engine::GameObject& go = engine::World::Get().CreateGameObject("Crate");
    auto& unique = go.AddComponent<engine::UniqueId>();
    ReadFields(unique, {{"_id", id}});
    auto& entity = go.AddComponent<TransportableEntity>();
    SetField(entity, "_id", engine::Ref<engine::UniqueId>(&unique));
    go.transform().SetPosition(at);
    return entity;
  }
  std::size_t Placements(const std::string& id) const {
    // A kind without a list yields null, which counts as no placements.
    const auto* list = run_->tracking.Placements().TryGet(id);
    return list ? list->size() : 0;
  }

  std::unique_ptr<SceneTransfer> transfer_;
  std::unique_ptr<testing_support::RunStores> run_;
  std::unique_ptr<testing_support::SceneCapture> scene_;
  // Completed transfers since SetUp. Travel waits for it to grow.
  int loads_ = 0;
};

TEST_F(SceneStateTest, AFreeItemComesBackAtItsPoseOnlyInItsOwnSceneAndWithoutASecondPlacement) {
  Enter();
  Item* apple = Spawn("Apple", {1, 0, 2});
  ASSERT_NE(apple, nullptr);
  EXPECT_EQ(Placements("Apple"), 1u);
  // Kinematic, so the item does not fall between being moved and being saved, and the exact
  // position can be compared later.
  apple->Body()->SetIsKinematic(true);
  // The spawn recorded {1, 0, 2}. Finding {3, 0, 4} afterwards shows that the pose is taken when
  // the scene is left and not when the item is made.
  apple->transform().SetPosition({3, 0, 4});
  Travel("Scenes/Other");

  // The placement names the other scene, so nothing is spawned here. It must also survive this
  // visit, or the return below would find nothing.
  Enter().loader.LoadItemsFromMemory(AllPassFilter());
  EXPECT_TRUE(ItemsIn("Scenes/Other").empty());
  Travel("Scenes/Game");

  Enter().loader.LoadItemsFromMemory(AllPassFilter());
  std::vector<Item*> back = ItemsIn("Scenes/Game");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->transform().Position(), Vector3(3, 0, 4));
  EXPECT_EQ(Placements("Apple"), 1u);
  // The very same record is meant, not an equal one: the loader ties the respawned item to the
  // placement it came from, which is why the count stayed at 1.
  EXPECT_EQ(scene_->items.PlacementOf(*back[0]), run_->tracking.Placements().TryGet("Apple")->front());
  // An item a puzzle spawns later is a new placement.
  Spawn("Apple", {0, 0, 0});
  EXPECT_EQ(Placements("Apple"), 2u);
}

TEST_F(SceneStateTest, ABasketItemReturnsInTheSectionOfItsIdInAnotherScene) {
  StoragePoint& section = Section("Basket1");
  Enter({&section});
  section.TryReceive(Spawn("Bolt", {0, 0, 0}));
  Travel("Scenes/Other");
  // The shared pointer is kept across the next load, so the later check on its scene sees whether
  // this record was updated in place.
  const ItemSceneTransformPtr placement = run_->tracking.Placements().TryGet("Bolt")->front();
  EXPECT_EQ(placement->StorageId, "Basket1");
  EXPECT_EQ(placement->Scene, "Scenes/Game");

  StoragePoint& other = Section("Basket1");
  StoragePoint& wrong = Section("Basket2");
  // The section with the wrong id is listed first, so a loader that took the first free section
  // would fail.
  Enter({&wrong, &other}).loader.LoadItemsFromMemory(AllPassFilter());
  ASSERT_NE(other.HeldItem(), nullptr);
  EXPECT_EQ(other.HeldItem()->KindId(), "Bolt");
  EXPECT_EQ(wrong.HeldItem(), nullptr);
  // A stored item travels with its section: the record now names the scene it was restored in,
  // unlike that of a free item, which stays with its own scene.
  EXPECT_EQ(placement->Scene, "Scenes/Other");
  EXPECT_EQ(Placements("Bolt"), 1u);
}

TEST_F(SceneStateTest, AnItemThatMayNotBeSavedLeavesTheTrackingWhenTheSceneIsLeft) {
  Enter();
  Spawn("Stone", {0, 0, 0});  // of the kind Apple, never saved
  Spawn("Bolt", {0, 0, 0});
  Travel("Scenes/Other");
  // Both items were tracked on spawning. Leaving the scene removed the one that may not be saved
  // and kept the bolt.
  EXPECT_EQ(Placements("Apple"), 0u);
  EXPECT_EQ(Placements("Bolt"), 1u);
  Travel("Scenes/Game");
  Enter().loader.LoadItemsFromMemory(AllPassFilter());
  ASSERT_EQ(ItemsIn("Scenes/Game").size(), 1u);
  EXPECT_EQ(ItemsIn("Scenes/Game")[0]->KindId(), "Bolt");
}

// The hands hold one apple while another lies free: only the held one is
// recorded in the hands, so the next scene does not put both there.
TEST_F(SceneStateTest, AFreeItemOfAKindAlsoHeldInAStorageStaysFree) {
  StoragePoint& hands = Section("PlayerInventory");
  Enter({&hands});
  Item* held = Spawn("Apple", {0, 0, 0});
  Item* free = Spawn("Apple", {5, 0, 5});
  // The free apple has the same kind as the held one, so a lookup by kind alone would put both
  // into the hands.
  free->Body()->SetIsKinematic(true);
  hands.TryReceive(held);
  // Drops the messages of spawning and receiving, so both lines checked below come from SaveItems.
  log_->Clear();
  scene_->items.SaveItems();
  EXPECT_EQ(scene_->items.PlacementOf(*held)->StorageId, "PlayerInventory");
  // An empty storage id means that the item lies free.
  EXPECT_EQ(scene_->items.PlacementOf(*free)->StorageId, "");
  EXPECT_TRUE(log_->Contains("Item Apple set storage SectionPlayerInventory"));
  EXPECT_TRUE(log_->Contains("Item Apple set storage null"));
}

// Real holders on both sides of the seam: of two bolts, only the one a basket
// section holds is recorded there; a throwable brought back from memory is
// saved while it lies free, left out while a holder has it, and saved again
// once that holder lets it go.
TEST_F(SceneStateTest, TheSeamRecordsOnlyTheHeldItemAndKeepsAThrowableFromMemoryWhileItLiesFree) {
  // Rock is needed by this test alone, so its data and template are written here, before the
  // loader first asks for them.
  engine_->Content().Write("assets/Items/RockData.json", R"({"type": "EntityData", "fields": {"_id": "Rock"}})");
  engine_->Content().Write("templates/Items/Rock.json", R"({"objects": [{"name": "Rock",
    "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "ThrowableItem", "fields": {
      "_data": {"$asset": "Items/RockData"}, "_body": {"$ref": "Rock"}, "_resourcesPath": "Items/Rock",
      "_throwForce": 10}}]}]})");
  StoragePoint& section = Section("Basket1");
  testing_support::SceneCapture& scene = Enter({&section});
  scene.container.Bind<SceneStorageHandler>().FromInstance(scene.handler);
  Item* held = Spawn("Bolt", {0, 0, 0});
  Item* loose = Spawn("Bolt", {2, 0, 2});
  ASSERT_TRUE(section.TryReceive(held));
  scene.items.SaveItems();
  EXPECT_EQ(scene.items.PlacementOf(*held)->StorageId, "Basket1");
  EXPECT_EQ(scene.items.PlacementOf(*loose)->StorageId, "");

  // What happens to the rock between its return from memory and the save: it stays free, a section
  // takes it, or a section takes it and lets it go.
  enum class Then { Nothing, Taken, TakenAndFreed };
  struct Case {
    Then then;
    bool kept;
  };
  for (const Case c : {Case{Then::Nothing, true}, Case{Then::Taken, false}, Case{Then::TakenAndFreed, true}}) {
    SCOPED_TRACE(static_cast<int>(c.then));
    // Adds the record by hand, as if an earlier visit had left a free rock in this scene, so the
    // rock below comes from the loader and not from a fresh spawn.
    run_->tracking.AddItem(std::make_shared<ItemSceneTransform>(Vector3(4, 0, 4), engine::math::Identity(),
                                                                "Scenes/Game", "Rock", "", "Items/Rock"));
    scene.loader.LoadItemsFromMemory(AllPassFilter());
    Item* rock = nullptr;
    for (Item* item : ItemsIn("Scenes/Game"))
      if (item->KindId() == "Rock") rock = item;
    ASSERT_NE(rock, nullptr);
    if (c.then != Then::Nothing) {
      // The section still holds the bolt received above when the first taking case comes. It is
      // emptied so that TryReceive can accept the rock.
      section.Destroyitem();
      ASSERT_TRUE(section.TryReceive(rock));
    }
    if (c.then == Then::TakenAndFreed) section.DropItem(1);
    scene.items.SaveItems();
    // Only the taken rock loses its record. Letting it go again is enough for the next save to
    // record it, with an empty storage id.
    EXPECT_EQ(Placements("Rock"), c.kept ? 1u : 0u);
    if (c.kept) {
      EXPECT_EQ(scene.items.PlacementOf(*rock)->StorageId, "");
      scene.items.RemoveItem(*rock);  // the next case starts from an empty record
    }
    // The rock is destroyed and the engine stepped, so the search in the next case cannot find the
    // old one.
    engine::Destroy(rock->gameObject());
    Engine().Step();
  }
}

TEST_F(SceneStateTest, ADestroyedItemLeavesTheTrackingAndAnUnknownTemplateSpawnsNothing) {
  Enter();
  Item* apple = Spawn("Apple", {0, 0, 0});
  engine::Destroy(apple->gameObject());
  // The step lets the destruction take effect; the item's placement is gone once it has.
  Engine().Step();
  EXPECT_EQ(Placements("Apple"), 0u);
  // Three paths that must not spawn: a template that does not exist, a path that lies outside the
  // items, and one that starts with Items/ but climbs out through "..".
  for (const char* path : {"Items/Pear", "Scenes/Game", "Items/../Scenes/Game"})
    run_->tracking.AddItem(std::make_shared<ItemSceneTransform>(Vector3(0, 0, 0), engine::math::Identity(), "Scenes/Game",
                                                            "Pear", "", path));
  log_->Clear();
  scene_->loader.LoadItemsFromMemory(AllPassFilter());
  EXPECT_TRUE(ItemsIn("Scenes/Game").empty());
  // One error for each refused path. The three records stay in the tracking all the same, as a
  // failed spawn does not delete what was saved.
  EXPECT_EQ(log_->Count(LogLevel::Error), 3);
  EXPECT_EQ(Placements("Pear"), 3u);
}

// What each way out of a scene captures: items always; object states and
// transportables only toward a game scene; an abduction no transportables.
TEST_F(SceneStateTest, EachWayOutCapturesItsKinds) {
  struct Case {
    const char* name;
    std::string target;  // empty: an abduction in the scene
    bool states, transportables;
  };
  for (const Case& c : {Case{"to the menu", "Scenes/Menu", false, false}, Case{"to a game scene", "Scenes/Other", true, true},
                        Case{"an abduction", "", true, false}}) {
    SCOPED_TRACE(c.name);
    // The cases share one run, so each starts by emptying the stores. Otherwise a door or crate
    // saved by an earlier case would answer for this one.
    run_->states.Clear();
    run_->transportables.Clear();
    run_->tracking.Clear();
    // The first two cases leave the game scene, so the later ones travel back. No services exist
    // at that point, so this trip captures nothing.
    if (Engine().Scenes().ActiveScene()->Path() != "Scenes/Game") Travel("Scenes/Game");
    FakeStatable door("door", OpeningState::Open);
    TransportableEntity& crate = Crate("crate", {7, 0, 7});
    Enter({}, {&door}, {&crate});
    Item* apple = Spawn("Apple", {0, 0, 0});
    apple->Body()->SetIsKinematic(true);
    // Moved away from where it was spawned, so the pose found below can only come from the capture
    // on the way out.
    apple->transform().SetPosition({2, 0, 2});
    if (c.target.empty())
      run_->abduction.RaiseAbductedInCurrentScene(AbductionType::Cage);
    else
      Travel(c.target);
    // An assertion and not an expectation, since the next line uses the list without checking it
    // for null.
    ASSERT_EQ(Placements("Apple"), 1u);
    EXPECT_EQ(run_->tracking.Placements().TryGet("Apple")->front()->Position, Vector3(2, 0, 2));
    StateData data;
    EXPECT_EQ(run_->states.TryGetData("door", data), c.states);
    EntityPosition pose;
    EXPECT_EQ(run_->transportables.TryGetPosition("crate", pose), c.transportables);
    // The services hold a pointer to door, which dies with this iteration. An abduction stays in
    // the scene, so no unload has removed them yet.
    scene_.reset();
  }
}

TEST_F(SceneStateTest, ARestartDetachesEveryCaptureOfTheLeavingScene) {
  FakeStatable door("door", OpeningState::Open);
  TransportableEntity& crate = Crate("crate", {7, 0, 7});
  Enter({}, {&door}, {&crate});
  Item* apple = Spawn("Apple", {1, 0, 1});
  apple->Body()->SetIsKinematic(true);
  apple->transform().SetPosition({2, 0, 2});
  // The run's tracking is emptied on the restart. If the leaving scene still saved its items
  // afterwards, the apple would come back into it and the count below would be 1.
  run_->ender.OnRestart.Subscribe([this] { run_->tracking.Clear(); });
  run_->ender.RestartGame();
  // No load has been counted yet in this test, so the first one is that of the restart.
  ASSERT_TRUE(Engine().RunUntil([&] { return loads_ > 0; }, 20));
  EXPECT_EQ(Placements("Apple"), 0u);
  StateData data;
  EXPECT_FALSE(run_->states.TryGetData("door", data));
  EntityPosition pose;
  EXPECT_FALSE(run_->transportables.TryGetPosition("crate", pose));
  scene_.reset();
}

TEST_F(SceneStateTest, TransportablesComeBackAtTheirSavedPoses) {
  // The pose is stored before Enter, and the test calls no loader: building the scene's services
  // is what moves the crate.
  run_->transportables.SetPosition(EntityPosition({4, 0, 4}, engine::math::Identity(), "crate"));
  TransportableEntity& crate = Crate("crate", {7, 0, 7});
  TransportableEntity& unknown = Crate("other", {8, 0, 8});
  Enter({}, {}, {&crate, &unknown});
  EXPECT_EQ(crate.transform().Position(), Vector3(4, 0, 4));
  // An object without a saved pose keeps the one it has in the scene.
  EXPECT_EQ(unknown.transform().Position(), Vector3(8, 0, 8));
}

// From memory every component of the kind is initialized, with its stored
// state when there is one; a preset touches only its own entries.
TEST_F(SceneStateTest, ObjectStatesAreRestoredFromMemoryOrFromAPreset) {
  FakeStatable stored("stored", OpeningState::Open), unstored("unstored", OpeningState::Open),
      damaged("damaged", OpeningState::Open);
  // States are stored as text. Locked is the name of a state, while Ajar on the next line is not,
  // so it cannot be turned back into one.
  run_->states.AddData({"stored", "Locked"});
  run_->states.AddData({"damaged", "Ajar"});
  testing_support::SceneCapture& scene = Enter({}, {&stored, &unstored, &damaged});
  // An empty reference in the list must be skipped. The objects restored below are the ones given
  // to Enter, so the list only has to be present.
  engine::Ref<ISerializeState<OpeningState>> none;
  log_->Clear();
  scene.loader.LoadOpening(nullptr, SceneLoader::Entities<OpeningState>(std::vector{none}));
  EXPECT_EQ(stored.state, OpeningState::Locked);
  EXPECT_EQ(unstored.moves, 0);
  EXPECT_EQ(damaged.moves, 0);
  // Initialize runs once for each object, including the one without a stored state and the one
  // whose state could not be read.
  for (FakeStatable* s : {&stored, &unstored, &damaged}) EXPECT_EQ(s->initializes, 1) << s->id;
  EXPECT_EQ(log_->Count(LogLevel::Error), 1);
  EXPECT_TRUE(log_->Contains(LogLevel::Error, "Ajar"));

  // An absent list restores nothing.
  scene.loader.LoadOpening(nullptr, std::nullopt);
  // Still 1: without a list the loader does not touch the objects a second time, although their
  // stored states are there.
  EXPECT_EQ(stored.initializes, 1);
}

TEST_F(SceneStateTest, APresetSetsAndInitializesOnlyTheComponentsItNames) {
  auto door = [&](const std::string& id) -> SerializeOpenState& {
    engine::GameObject& go = engine::World::Get().CreateGameObject(id);
    auto& switcher = go.AddComponent<FakeSwitcher>();
    auto& saved = go.AddComponent<SerializeOpenState>();
    // The saved object takes its id from the plain field, so a preset can name it without a
    // UniqueId component.
    SetField(saved, "_isUniqueId", false);
    SetField(saved, "_id", id);
    SetField(saved, "_switcher", engine::Ref<IInteractableSwitcher<OpeningState>>(&switcher));
    return saved;
  };
  SerializeOpenState& named = door("named");
  SerializeOpenState& other = door("other");
  testing_support::SceneCapture& scene = Enter();
  // The entry that matches no object comes first, so the loader has to pass over it to reach the
  // named one.
  const std::vector<preset::StateData<OpeningState>> preset{{"missing", OpeningState::Open},
                                                            {"named", OpeningState::Closed}};
  scene.loader.LoadOpening(&preset, SceneLoader::Entities<OpeningState>(std::vector{
                                        engine::Ref<ISerializeState<OpeningState>>(&named),
                                        engine::Ref<ISerializeState<OpeningState>>(&other)}));
  const auto& namedSwitcher = *named.gameObject().GetComponent<FakeSwitcher>();
  const auto& otherSwitcher = *other.gameObject().GetComponent<FakeSwitcher>();
  // The state is read back through the saved object, which asks its switcher, so this checks the
  // whole way from the preset to the door.
  EXPECT_EQ(named.GetEnumState(), OpeningState::Closed);
  EXPECT_EQ(namedSwitcher.initializes, 1);
  // The counters show that the unnamed door was not called at all. Its state alone could not, as
  // it would look the same after being set to Open.
  EXPECT_EQ(otherSwitcher.moves, 0);
  EXPECT_EQ(otherSwitcher.initializes, 0);
}

// The saved object's id, and the actions it runs when initialized unavailable.
TEST_F(SceneStateTest, ASavedOpenableRunsItsUnavailableActionsOnlyWhenInitializedLocked) {
  engine::GameObject& go = engine::World::Get().CreateGameObject("Gate");
  auto& unique = go.AddComponent<engine::UniqueId>();
  ReadFields(unique, {{"_id", "gate-1"}});
  auto& switcher = go.AddComponent<FakeSwitcher>();
  auto& saved = go.AddComponent<SerializeOpenState>();
  int runs = 0;
  // The id flag is left at its default here, and the id then comes from the UniqueId component.
  SetField(saved, "_uniqueId", engine::Ref<engine::UniqueId>(&unique));
  SetField(saved, "_switcher", engine::Ref<IInteractableSwitcher<OpeningState>>(&switcher));
  SetField(saved, "_initializeUnavailable", testing_support::CountingEvents(runs));
  EXPECT_EQ(saved.Id(), "gate-1");
  for (OpeningState state : {OpeningState::Open, OpeningState::Closed, OpeningState::Locked}) {
    // The state is set before Initialize, which decides by it whether to run the list. In the
    // other order Locked would come last and never be initialized.
    saved.MoveToState(state);
    saved.Initialize();
  }
  // Of the three rounds only Locked runs the actions, while the switcher is initialized in each,
  // which gives 1 and 3.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(switcher.initializes, 3);
}

}  // namespace
}  // namespace game
