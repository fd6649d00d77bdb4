// Collectables in a small scene built in code: a collection saved for every
// collectable of the scene and counted over all scenes, a restore from the
// collectables file, and the push collectable's one push.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/scene/project_settings.h"
#include "engine/scene/unique_id.h"
#include "game/base/settings/scenes_data.h"
#include "game/core/end/game_ender.h"
#include "game/core/progress/state_serializer.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/world/push_collectable.h"
#include "game/world/scene_actions.h"
#include "game/world/scene_collectables.h"
#include "tests/game/world/world_fixture.h"
#include "tests/support/game/catch_doubles.h"

namespace game::world_test {
namespace {

using engine::Ref;

// A projectile trigger the test fires.
class FakeProjectileTrigger : public engine::Component, public IProjectileTrigger {
public:
  engine::Event<IThrowable&>& ProjectileEntered() override { return entered; }
  engine::Event<IThrowable&> entered;
};

// A bare event argument: the push test raises the trigger with it and does not raise its throw
// event.
class FakeThrowable : public IThrowable {
public:
  engine::Event<>& OnThrow() override { return thrown; }
  engine::Event<> thrown;
};

// Builds a scene's collectables in two phases. Place creates sleeping objects and fills their
// fields, then Start makes the serializers over all of them and wakes them. Stored states have to
// be added through serializer() before Start, since that is when the scene's services are made.
class CollectablesTest : public WorldFixture {
protected:
  struct Placed {
    CollectableItem* item;
    SerializeCollectable* saved;
    engine::GameObject* mesh;
    engine::GameObject* marker;  // switched off by the list run for a collectable that starts collected
  };

  void SetUp() override {
    MakeRig({{0, 0, -3}}, false);
    transfer_ = std::make_unique<SceneTransfer>(scenes_, nullptr);
    ender_ = std::make_unique<GameEnder>(scenes_, *transfer_);
    SetField(settings_, "_maxCollectables", 3);
  }
  // Takes the services down in reverse order of dependence: the collectables use the states, the
  // states were given the ender and the transfer, and the ender was given the transfer. A test may
  // have disposed the collectables already, so a second Dispose must do no harm.
  void TearDown() override {
    if (collectables_) collectables_->Dispose();
    if (states_) states_->Dispose();
    ender_.reset();
    transfer_->Dispose();
  }

  Placed Place(const std::string& id, bool available = true) {
    engine::GameObject& go = Sleeping("Collectable" + id);
    engine::GameObject& mesh = Child(go, "Mesh");
    engine::GameObject& marker = Child(go, "Marker");
    auto& item = go.AddComponent<CollectableItem>();
    SetField(item, "_mesh", Ref<engine::GameObject>(&mesh));
    SetField(item, "_isAvailable", available);
    auto& unique = go.AddComponent<engine::UniqueId>();
    SetField(unique, "_id", id);
    auto& saved = go.AddComponent<SerializeCollectable>();
    SetField(saved, "_uniqueId", Ref<engine::UniqueId>(&unique));
    SetField(saved, "_item", Ref<CollectableItem>(&item));
    // The list run for a collectable restored as collected. It switches the marker off, which
    // gives the tests a visible trace that the list ran.
    auto hide = std::make_unique<SetActiveObject>();
    SetField(*hide, "_activatables", std::vector<SceneObjectActive>{{Ref<engine::GameObject>(&marker), false}});
    std::vector<engine::InterfaceRef<IEvent>> list;
    list.emplace_back(std::unique_ptr<IEvent>(std::move(hide)));
    SetField(saved, "_initializeUnavailable", std::move(list));
    placed_.push_back({&item, &saved, &mesh, &marker});
    // Returned as a copy, so a caller's Placed stays valid when a later Place makes the vector
    // reallocate.
    return placed_.back();
  }
  // The scene's services over every placed collectable, made as the container
  // makes them: before the objects are injected and wake.
  SceneCollectables& Start() {
    std::vector<ISerializeState<CollectableState>*> statables;
    std::vector<SerializeCollectable*> wrappers;
    for (const Placed& p : placed_) {
      // The same component goes into both lists, once as a source of state for the states
      // serializer and once as the wrapper that the scene's collectables work with.
      statables.push_back(p.saved);
      wrappers.push_back(p.saved);
    }
    states_ = std::make_unique<SceneStatesSerializer<CollectableState>>(*transfer_, abduction_, *ender_, serializer(),
                                                                        statables);
    // Needs states_ to exist already, because it is handed a reference to it.
    collectables_ = std::make_unique<SceneCollectables>(serializer(), *states_, wrappers);
    // Subscribed before anything wakes, so a collection wrongly raised by a restore would be
    // counted too.
    collectables_->OnCollect.Subscribe([this] { ++collects_; });
    for (const Placed& p : placed_) {
      p.item->Construct();
      Wake(p.item->gameObject());
    }
    return *collectables_;
  }
  // Made on first use, so a test can store data before Start and the services then get the same
  // instance with that data in it.
  CollectableSerializer& serializer() {
    if (!serializer_) serializer_ = std::make_unique<CollectableSerializer>(settings_);
    return *serializer_;
  }
  static std::string LayerOf(const CollectableItem& item) {
    return engine::LayerMask::LayerToName(item.gameObject().Layer());
  }

  ScenesData scenes_;
  OtherGameSettings settings_;
  testing_support::FakeAbduction abduction_;
  std::unique_ptr<SceneTransfer> transfer_;
  std::unique_ptr<GameEnder> ender_;
  std::unique_ptr<CollectableSerializer> serializer_;
  std::unique_ptr<SceneStatesSerializer<CollectableState>> states_;
  std::unique_ptr<SceneCollectables> collectables_;
  std::vector<Placed> placed_;
  int collects_ = 0;
};

// One earlier find from another scene plus one collection here must count as two. The test then
// reads the stored data back through a second serializer, and ends with a collection after the
// service is disposed.
TEST_F(CollectablesTest, ACollectionSavesEveryStateOfTheSceneAndCountsEveryScene) {
  serializer().AddData({"lair-doll", "Collected"});  // found in another scene earlier
  Place("farm-a");
  const Placed b = Place("farm-b");
  Place("farm-c");
  SceneCollectables& collectables = Start();
  EXPECT_EQ(collectables.MaxCount(), 3);
  EXPECT_TRUE(b.item->IsAvailable());
  EXPECT_EQ(LayerOf(*b.item), "Interaction");

  // Collecting has to do everything at once: raise the event, raise the count, hide the mesh, move
  // the item off the interaction layer and save.
  b.item->Interact(*rig_->player);
  EXPECT_EQ(collects_, 1);
  EXPECT_EQ(collectables.CollectedCount(), 2);
  EXPECT_FALSE(b.item->IsAvailable());
  EXPECT_FALSE(b.mesh->ActiveSelf());
  EXPECT_EQ(LayerOf(*b.item), "Ignore Raycast");
  EXPECT_TRUE(log_->Contains("Save collectables"));

  // The file holds every collectable of the scene, and the earlier find.
  CollectableSerializer reread(settings_);
  // A fresh serializer has no memory of the first one, so what it reports comes from the stored
  // data.
  EXPECT_EQ(reread.CollectedCount, 2);
  std::vector<std::string> states;
  // The expected order is the stored one: the earlier find first, then the scene's collectables in
  // the order they were placed. The two not collected are written as Available.
  for (const auto& [id, data] : reread.States()) states.push_back(id + "=" + data.State);
  EXPECT_EQ(states, (std::vector<std::string>{"lair-doll=Collected", "farm-a=Available", "farm-b=Collected",
                                              "farm-c=Available"}));

  b.item->Interact(*rig_->player);  // already collected
  EXPECT_EQ(collects_, 1);
  collectables.Dispose();
  // This item is still uncollected, unlike the one above, so the unchanged count shows that
  // Dispose ended the subscription.
  placed_[0].item->Interact(*rig_->player);  // the scene's service is gone: nothing is saved
  EXPECT_EQ(collects_, 1);
  EXPECT_EQ(collectables.CollectedCount(), 2);
}

TEST_F(CollectablesTest, ARestoredCollectableIsHiddenUnavailableAndRunsItsList) {
  serializer().AddData({"farm-b", "Collected"});
  serializer().AddData({"farm-a", "Available"});
  const Placed a = Place("farm-a");
  const Placed b = Place("farm-b");
  const Placed c = Place("farm-c", false);  // no stored state: the editor's availability holds
  Start();
  Frames(1);
  struct Case {
    const char* name;
    Placed p;
    bool collected, available, listRan;
  };
  // Being unavailable is not the same as being collected: the third item has its mesh hidden and
  // its layer changed like the second, yet it does not count as collected and its list does not
  // run.
  for (const Case& k : {Case{"stored available", a, false, true, false}, Case{"stored collected", b, true, false, true},
                        Case{"not stored, set unavailable", c, false, false, false}}) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.p.item->IsCollected(), k.collected);
    EXPECT_EQ(k.p.item->IsAvailable(), k.available);
    EXPECT_EQ(k.p.mesh->ActiveSelf(), k.available);
    EXPECT_EQ(LayerOf(*k.p.item), k.available ? "Interaction" : "Ignore Raycast");
    EXPECT_EQ(k.p.marker->ActiveSelf(), !k.listRan);
  }
  // Restoring a collected item is not a new collection, so the event stays silent.
  EXPECT_EQ(collects_, 0);
}

TEST_F(CollectablesTest, OnlyTheFirstProjectilePushesTheCollectableOut) {
  const Placed p = Place("lair-doll");
  engine::GameObject& mockup = Sleeping("Mockup");
  engine::GameObject& pushPoint = Sleeping("PushPoint", {0, 0, 4});
  auto& body = p.item->gameObject().AddComponent<engine::Rigidbody>();
  // With gravity off, the velocity measured below comes from the push.
  body.SetUseGravity(false);
  engine::GameObject& station = Sleeping("Push");
  auto& trigger = station.AddComponent<FakeProjectileTrigger>();
  auto& push = station.AddComponent<PushCollectable>();
  SetField(push, "_mockup", Ref<engine::GameObject>(&mockup));
  SetField(push, "_body", Ref<engine::Rigidbody>(&body));
  SetField(push, "_original", Ref<CollectableItem>(p.item));
  SetField(push, "_trigger", Ref<IProjectileTrigger>(&trigger));
  SetField(push, "_pushPoint", Ref<engine::Transform>(&pushPoint.transform()));
  SetField(push, "_force", 50.0f);
  Start();
  // Start woke it with the others, so it is switched off again here; the push has to bring it
  // back.
  p.item->gameObject().SetActive(false);  // the real one waits for the push
  Wake(mockup);
  Wake(station);

  FakeThrowable stone;
  // The first projectile swaps the mockup for the real collectable, and the frames after it let
  // the force show up as velocity.
  trigger.entered.Raise(stone);
  EXPECT_FALSE(mockup.ActiveSelf());
  EXPECT_TRUE(p.item->gameObject().ActiveSelf());
  Frames(3);
  const engine::Vector3 velocity = body.Velocity();
  EXPECT_GT(velocity.z, 0);  // toward the push point
  EXPECT_NEAR(velocity.x, 0, 1e-4);

  // Shown again on purpose: a second push would hide the mockup and add speed, so both checks
  // below would catch it.
  mockup.SetActive(true);
  trigger.entered.Raise(stone);
  Frames(3);
  EXPECT_TRUE(mockup.ActiveSelf());
  EXPECT_NEAR(body.Velocity().z, velocity.z, 1e-4);
}

}  // namespace
}  // namespace game::world_test
