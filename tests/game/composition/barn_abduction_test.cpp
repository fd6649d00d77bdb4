// The barn abduction on the farm's content, built in code: the dispenser's
// items go, the weak fence is whole again, and the cut-scene and the events
// follow the first-abduction mark; missing cut-scenes are logged and skipped.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/world.h"
#include "game/composition/abduction/barn_abduction.h"
#include "tests/support/game/farm_antagonist.h"
#include "tests/support/game/test_doubles.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

using testing_support::HeldAnimation;
using testing_support::SetField;

// Hands out bare items, whatever the template.
class BareItems : public ISpawner<Item> {
public:
  engine::Event<Item&>& OnSpawn() override { return _spawn; }
  engine::Event<Item&>& OnDespawn() override { return _despawn; }
  Item* Spawn(const engine::TemplateHandle&, const engine::Vector3& position, const engine::Quaternion&) override {
    engine::GameObject& go = engine::World::Get().CreateGameObject("Bolt");
    go.transform().SetPosition(position);
    return &go.AddComponent<Item>();
  }

private:
  // Both events exist because the interface returns references to them. Spawn raises neither, so a
  // subscriber to this spawner hears nothing.
  engine::Event<Item&> _spawn, _despawn;
};

// One BarnAbduction with its fence, item giver, two hand-finished animations and cut-scene
// changer, all under one root. Each test starts with the default cut-scene in the changer, no
// first-abduction mark and both event counters at zero.
class BarnTest : public FarmAntagonist {
protected:
  void SetUp() override {
    FarmAntagonist::SetUp();
    // A fatal assertion in the base SetUp leaves only that function. Without this check the barn
    // would be built on a farm that failed to load.
    if (HasFatalFailure()) return;
    engine::World& world = engine_->GetWorld();
    engine::GameObject& root = world.CreateGameObject("BarnPlace");
    // The root stays inactive until line-by-line wiring is done, so whatever the components do on
    // activation finds every reference already set.
    root.SetActive(false);
    root.transform().SetPosition({2, 0, -8});
    fence_ = &world.CreateGameObject("Fence", nullptr, &root.transform()).AddComponent<WeakFence>();
    giver_ = &world.CreateGameObject("Giver", nullptr, &root.transform()).AddComponent<ItemGiver>();
    first_ = &world.CreateGameObject("First", nullptr, &root.transform()).AddComponent<HeldAnimation>();
    default_ = &world.CreateGameObject("Default", nullptr, &root.transform()).AddComponent<HeldAnimation>();
    cutscene_ = &world.CreateGameObject("Cutscene", nullptr, &root.transform()).AddComponent<CutSceneChanger>();
    // An abduction made without calling SetFirstAbduction therefore plays the default cut-scene.
    cutscene_->Animation = default_;
    place_ = &root.AddComponent<BarnAbduction>();
    SetField(*place_, "_playerPoint", engine::Ref<engine::Transform>(&root.transform()));
    SetField(*place_, "_weakFence", engine::Ref<WeakFence>(fence_));
    SetField(*place_, "_itemsGiver", engine::Ref<ItemGiver>(giver_));
    SetField(*place_, "_cutscene", engine::Ref<CutSceneChanger>(cutscene_));
    SetField(*place_, "_firstAbduction", engine::Ref<BaseAnimation>(first_));
    SetField(*place_, "_defaultAbduction", engine::Ref<BaseAnimation>(default_));
    // The two event fields count into separate integers, so a test can tell which set an abduction
    // ran and not merely that some events ran.
    SetField(*place_, "_events", testing_support::CountingEvents(events_));
    SetField(*place_, "_firstAbductionEvents", testing_support::CountingEvents(firstEvents_));
    root.SetActive(true);
  }

  // One abduction to the barn, with the cut-scene now playing finished by hand.
  void AbductAndFinish(HeldAnimation& expected) {
    // Abduct runs up to the cut-scene before it returns, so the animation can be checked with no
    // frame in between. The task must then stay pending until that animation is finished. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    engine::Task<> abduct = place_->Abduct(Facade(), PlayerService());
    ASSERT_TRUE(expected.Running()) << "the cut-scene now in the barn's player plays";
    EXPECT_FALSE(abduct.IsCompleted());
    expected.Finish();
    // Completion is checked a frame after Finish, which gives the waiting task an update in which
    // to resume.
    engine_->RunFrames(1);
    EXPECT_TRUE(abduct.IsCompletedSuccessfully());
  }

  // Filled by SetUp. The components belong to their game objects in the world, so these pointers
  // own nothing.
  WeakFence* fence_ = nullptr;
  ItemGiver* giver_ = nullptr;
  HeldAnimation* first_ = nullptr;
  HeldAnimation* default_ = nullptr;
  CutSceneChanger* cutscene_ = nullptr;
  BarnAbduction* place_ = nullptr;
  int events_ = 0, firstEvents_ = 0;
};

TEST_F(BarnTest, TheDispensersItemsGoAndTheFenceIsWholeBeforeTheCutScene) {
  BareItems items;
  giver_->Construct(items);
  // A Ref turns false once its object is destroyed, which is what the check after the frame relies
  // on. A plain pointer could not be tested then.
  engine::Ref<Item> given(giver_->GetItem());
  ASSERT_TRUE(given);
  // The fence is broken first, and the state is asserted, so that finding it Available later can
  // only come from the abduction.
  fence_->Dispose();
  ASSERT_EQ(fence_->StateTitle(), DisposableState::Disposed);

  engine::Task<> abduct = place_->Abduct(Facade(), PlayerService());
  // Read before any frame runs: the fence is restored inside the Abduct call itself, while the
  // cut-scene is still playing.
  EXPECT_EQ(fence_->StateTitle(), DisposableState::Available);
  EXPECT_TRUE(default_->Running());
  EXPECT_EQ(events_, 0) << "the events wait for the cut-scene";
  // One frame is enough for the item's destruction to show. The cut-scene is still held, so the
  // item does not wait for its end.
  engine_->RunFrames(1);
  EXPECT_FALSE(given) << "the handed-out item is destroyed";
  default_->Finish();
  engine_->RunFrames(1);
  EXPECT_TRUE(abduct.IsCompletedSuccessfully());
  EXPECT_EQ(events_, 1);
  EXPECT_EQ(firstEvents_, 0);
}

TEST_F(BarnTest, TheFirstCutSceneOnceThenTheDefaultOneWithTheFirstAbductionEventsEveryTime) {
  // The mark swaps the changer's animation at once, before any abduction starts.
  place_->SetFirstAbduction();
  EXPECT_EQ(cutscene_->Animation.Get(), first_);

  AbductAndFinish(*first_);
  EXPECT_EQ(firstEvents_, 1);
  EXPECT_EQ(cutscene_->Animation.Get(), default_) << "the next barn abduction plays the default cut-scene";

  AbductAndFinish(*default_);
  AbductAndFinish(*default_);
  EXPECT_EQ(first_->plays, 1);
  EXPECT_EQ(default_->plays, 2);
  // One abduction with the first cut-scene and two with the default one make three, while the
  // ordinary events stay at zero. The mark selects the events and outlives the swap of the
  // animation.
  EXPECT_EQ(firstEvents_, 3) << "the first-abduction mark lasts the scene";
  EXPECT_EQ(events_, 0);
  EXPECT_TRUE(place_->IsFirst());
}

TEST_F(BarnTest, MissingCutScenesAreLoggedAndTheEventsStillRun) {
  // With no animation to swap in, SetFirstAbduction still sets the mark: the abduction below plays
  // the default cut-scene but runs the first-abduction events.
  SetField(*place_, "_firstAbduction", engine::Ref<BaseAnimation>());
  place_->SetFirstAbduction();
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Barn BarnPlace has no _firstAbduction"));
  EXPECT_EQ(cutscene_->Animation.Get(), default_) << "the barn keeps the cut-scene it has";
  AbductAndFinish(*default_);
  EXPECT_EQ(firstEvents_, 1);

  // With no changer there is nothing to wait for, so the task is complete as soon as Abduct
  // returns, without Finish or a frame, and the event count goes from 1 to 2.
  SetField(*place_, "_cutscene", engine::Ref<CutSceneChanger>());
  engine::Task<> abduct = place_->Abduct(Facade(), PlayerService());
  EXPECT_TRUE(abduct.IsCompletedSuccessfully());
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Barn BarnPlace has no cut-scene"));
  EXPECT_EQ(firstEvents_, 2);
}

}  // namespace
}  // namespace game
