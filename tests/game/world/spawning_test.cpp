// The items spawner over the runtime factory: injection before Awake on every
// component of the copy, a copy under a parent, OnSpawn, and OnDespawn once per
// destroyed item (held or not), never for items made another way.
#include <gtest/gtest.h>

#include <vector>

#include "engine/di/container.h"
#include "engine/scene/world.h"
#include "game/world/items_spawner.h"
#include "game/world/storages.h"
#include "game/world/throwable_item.h"
#include "game/world/throwing_items.h"
#include "tests/support/game/core_fixture.h"

namespace game {
namespace {

// Writes two item templates as JSON, spawns copies of them through a container, factory and
// spawner, and compares what came out with what the events reported. SetUp registers the probe
// type, binds the dependencies and subscribes the two recording lists, so it has to run before a
// copy is made. The probe sits on a child of the apple, which makes the injection check reach
// below the root. Copies made by the bare factory or by Instantiate serve as the contrast: they
// must leave the lists and the relayed throws untouched.
struct Marker {};

// Records whether it was injected before it awoke.
class Probe : public engine::Component {
public:
  void Construct(Marker&) { injected = true; }
  bool injected = false;
  bool injectedAtAwake = false;

protected:
  // Keeps the flag as it stands at this moment. An injection that came later would set injected
  // but leave injectedAtAwake false.
  void Awake() override { injectedAtAwake = injected; }
};

class SpawningTest : public core_test::CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The templates name component types by string, so the test's own type is registered before a
    // template that mentions it is loaded.
    Engine().Types().Component<Probe>();
    engine_->Content().Write("templates/Items/Apple.json", R"({"objects": [
      {"name": "Apple", "components": [{"type": "Rigidbody"}, {"type": "Item", "fields": {"_resourcesPath": "Items/Apple"}}]},
      {"name": "Stem", "parent": "Apple", "components": [{"type": "Probe"}]}]})");
    engine_->Content().Write("templates/Items/Stone.json", R"({"objects": [{"name": "Stone",
      "components": [{"type": "Rigidbody"}, {"type": "ThrowableItem", "fields": {"_resourcesPath": "Items/Stone"}}]}]})");
    // The factory member was built over the container while it was still empty; the bindings need
    // to be there only by the time a copy is made.
    container_.Bind<Marker>().FromInstance(marker_);
    container_.Bind<SceneStorageHandler>().FromInstance(storages_);
    // The lists hold addresses just for comparison. When the despawn test reads its list the items
    // are already destroyed, so entries must not be dereferenced.
    spawner_.OnSpawn().Subscribe([this](Item& i) { spawned_.push_back(&i); });
    spawner_.OnDespawn().Subscribe([this](Item& i) { despawned_.push_back(&i); });
  }
  engine::TemplateHandle Apple() { return engine::TemplateHandle(&Engine().Content().LoadTemplate("Items/Apple")); }

  // Declaration order matters: the factory takes the container and the spawner takes the factory,
  // and members are built top down and destroyed bottom up.
  Marker marker_;
  SceneStorageHandler storages_{{}};
  engine::di::Container container_;
  DefaultFactory<Item> factory_{container_};
  ItemsSpawner spawner_{factory_};
  std::vector<Item*> spawned_, despawned_;
};

TEST_F(SpawningTest, ACopyIsInjectedThroughoutBeforeItAwakesAndPlacedAsAsked) {
  Item* item = spawner_.Spawn(Apple(), {1, 2, 3}, engine::math::Identity());
  ASSERT_NE(item, nullptr);
  Probe* probe = item->GetComponentInChildren<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->injectedAtAwake);
  EXPECT_EQ(item->transform().Position(), (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(spawned_, (std::vector<Item*>{item}));

  engine::GameObject& parent = engine::World::Get().CreateGameObject("Shelf");
  Item* child = factory_.Create(Apple(), parent.transform());
  EXPECT_EQ(child->transform().Parent(), &parent.transform());
  EXPECT_TRUE(child->GetComponentInChildren<Probe>()->injectedAtAwake);
  EXPECT_EQ(spawned_.size(), 1u) << "the factory alone raises nothing";
}

TEST_F(SpawningTest, NoTemplateGivesNoneAndRaisesNothing) {
  EXPECT_EQ(spawner_.Spawn(engine::TemplateHandle(), {0, 0, 0}, engine::math::Identity()), nullptr);
  EXPECT_TRUE(spawned_.empty());
}

TEST_F(SpawningTest, ADestroyedSpawnedItemDespawnsOnceHeldOrNot) {
  Item* free = spawner_.Spawn(Apple(), {0, 0, 0}, engine::math::Identity());
  Item* held = spawner_.Spawn(Apple(), {1, 0, 0}, engine::math::Identity());
  engine::GameObject& hand = engine::World::Get().CreateGameObject("Hand");
  held->ToRetentionState();
  held->transform().SetParent(&hand.transform());
  // Made without the spawner, so its destruction below must not show up in the list.
  Item& placed = engine::Instantiate(engine::TemplateRef<Item>(&Engine().Content().LoadTemplate("Items/Apple")));
  engine::Destroy(free->gameObject());
  engine::Destroy(hand);  // the held item goes with its holder
  engine::Destroy(placed.gameObject());
  // The list is read after frames have run, so that the destructions are carried out. Comparing
  // whole vectors checks the order and rules out a second report.
  Engine().RunFrames(2);
  EXPECT_EQ(despawned_, (std::vector<Item*>{free, held}));
}

TEST_F(SpawningTest, OnlySpawnedThrowablesHaveTheirThrowsRelayedUntilTheyAreGone) {
  ThrowingItems throwing(spawner_);
  int relayed = 0;
  throwing.OnThrow.Subscribe([&] { ++relayed; });
  const engine::TemplateHandle stone(&Engine().Content().LoadTemplate("Items/Stone"));
  auto* spawned = dynamic_cast<ThrowableItem*>(spawner_.Spawn(stone, {0, 0, 0}, engine::math::Identity()));
  ASSERT_NE(spawned, nullptr);
  auto* placed = engine::Instantiate(stone).GetComponent<ThrowableItem>();
  spawner_.Spawn(Apple(), {0, 0, 0}, engine::math::Identity());  // no throwable: ignored
  spawned->OnThrow().Raise();
  placed->OnThrow().Raise();
  EXPECT_EQ(relayed, 1);
  // Leaves the relay with a spawned throwable that no longer exists, so Dispose has to cope with
  // that too.
  engine::Destroy(spawned->gameObject());
  Engine().RunFrames(1);
  throwing.Dispose();
  placed->OnThrow().Raise();
  EXPECT_EQ(relayed, 1);
}

}  // namespace
}  // namespace game
