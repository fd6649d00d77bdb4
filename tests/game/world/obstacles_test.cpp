// The one-shot obstacles built in code: what breaks them, what a second hit does,
// how the abductions put the fence and the curbstone back, and how a restore
// shows each one used.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/legacy_animation.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/off_mesh_link.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/world/obstacles/board_bridge.h"
#include "game/world/obstacles/lair_curbstone.h"
#include "game/world/obstacles/lair_ladder.h"
#include "game/world/obstacles/school_ladder.h"
#include "game/world/obstacles/weak_fence.h"
#include "game/world/throwable_item.h"
#include "tests/game/world/items_fixture.h"

namespace game::world_test {
namespace {

using engine::Vector3;
using testing_support::HeldAnimation;

// Positions count as equal within 0.001 units, rotations when the angle between them is under
// 0.05, which leaves room for float error but not for a missed pose.
bool Near(const Vector3& a, const Vector3& b) { return engine::math::Distance(a, b) < 1e-3f; }
bool Near(const engine::Quaternion& a, const engine::Quaternion& b) { return engine::math::Angle(a, b) < 0.05f; }

class ObstaclesTest : public ItemsFixture {
protected:
  void SetUp() override { MakeRig({}, false); }

  // A trigger volume of 1 m around `go`, on "Interaction" like the content's.
  static void Volume(engine::GameObject& go) {
    // This is the layer of an unused obstacle. The tests watch it change to "Ignore Raycast" on
    // breaking and return when the obstacle is put back.
    go.SetLayer(Layer("Interaction"));
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize({1, 1, 1});
    box.SetIsTrigger(true);
  }
  // A free throwable put into the volume around `at` (off its middle, clear of
  // any planks there), with a physics step to be seen.
  ThrowableItem& Throw(const Vector3& at) {
    // The counter is shared with Bump, so names stay unique within a test: a crate followed by a
    // stone gives "Crate1" and "Stone2".
    ThrowableItem& stone = MakeItem<ThrowableItem>("Stone" + std::to_string(++stones_), at + kOffCentre, "stone");
    Frames(2);
    return stone;
  }
  // A body without a ThrowableItem put there the same way.
  void Bump(const Vector3& at) {
    engine::GameObject& go = Box("Crate" + std::to_string(++stones_), at + kOffCentre, {0.2f, 0.2f, 0.2f});
    go.AddComponent<engine::Rigidbody>();
    Frames(2);
  }
  // A kinematic plank under `parent` at `local`.
  engine::Rigidbody& Plank(engine::GameObject& parent, const std::string& name, const Vector3& local) {
    engine::GameObject& go = Child(parent, name, local);
    go.SetLayer(Layer("Interaction"));
    go.AddComponent<engine::BoxCollider>().SetSize({0.2f, 1, 0.05f});
    auto& body = go.AddComponent<engine::Rigidbody>();
    // Kinematic planks hang where they are placed, even in the air at y = 3, until the fence frees
    // them.
    body.SetIsKinematic(true);
    return body;
  }

  // The offset lies 0.495 from the middle (0.35 times the root of 2), just under the volume's half
  // size of 0.5, so it stays inside whatever the yaw of the fence. The nearest plank reaches x =
  // 0.25 in the unturned fence, which leaves 0.1 free.
  static inline const Vector3 kOffCentre{0.35f, 0, 0.35f};
  int starts_ = 0, ends_ = 0, stones_ = 0;
};

// ---------------------------------------------------------------- thrown items

class FenceTest : public ObstaclesTest {
protected:
  // A fence of two planks at `at`, facing `yaw`, with broken poses lying beside it.
  WeakFence& MakeFence(const Vector3& at, float yaw = 0) {
    // The fence is assembled asleep and woken last, with its fields set. Construct is left to the
    // tests, because one of them depends on it not having run.
    engine::GameObject& go = Sleeping("Fence", at);
    go.transform().SetRotation(engine::math::Euler({0, yaw, 0}));
    Volume(go);
    std::vector<RigidbodyPosition> planks;
    for (int i = 0; i < 2; ++i) {
      // The planks stand at local x = -0.15 and 0.15. Their broken poses are at x = 0 and 0.5,
      // lower, one unit forward and turned flat, so standing and broken cannot be confused.
      engine::Rigidbody& body = Plank(go, "Plank" + std::to_string(i), {i * 0.3f - 0.15f, 0, 0});
      engine::GameObject& broken = Child(go, "Broken" + std::to_string(i), {i * 0.5f, -0.4f, 1});
      broken.transform().SetLocalRotation(engine::math::Euler({90, 0, 0}));
      // Each plank is paired with its own broken pose; planks_ keeps the same order, so an index
      // means the same plank in both.
      planks.push_back({&body, &broken.transform()});
      planks_.push_back(&body);
    }
    WeakFence& fence = go.AddComponent<WeakFence>();
    SetField(fence, "_pushForce", 50.0f);
    SetField(fence, "_rigidbodies", planks);
    SetField(fence, "_startInteraction", CountingEvents(starts_));
    Wake(go);
    return fence;
  }
  std::vector<engine::Rigidbody*> planks_;
};

TEST_F(ObstaclesTest, AThrownItemKnocksTheLadderAndTheFenceDownOnceAndNothingElseDoes) {
  struct Case {
    const char* name;
    // The lambdas below spell out the reference return type. Left to deduction they would return
    // the obstacle by value, and the test would not be looking at the component on the object.
    std::function<DisposeInteraction&(engine::GameObject&)> make;
  };
  const Case cases[] = {
      {"school ladder",
       [&](engine::GameObject& go) -> DisposeInteraction& {
         auto& ladder = go.AddComponent<SchoolLadder>();
         SetField(ladder, "_startInteraction", CountingEvents(starts_));
         return ladder;
       }},
      {"weak fence",
       [&](engine::GameObject& go) -> DisposeInteraction& {
         auto& fence = go.AddComponent<WeakFence>();
         SetField(fence, "_startInteraction", CountingEvents(starts_));
         return fence;
       }},
  };
  // The cases stand 10 units apart, so the crate and stones of the first cannot reach the second
  // one's volume.
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases count into the same member, so it starts again from zero for each.
    starts_ = 0;
    x += 10;
    engine::GameObject& go = Sleeping(c.name, {x, 3, 0});
    Volume(go);
    DisposeInteraction& obstacle = c.make(go);
    Wake(go);
    Bump({x, 3, 0});
    EXPECT_FALSE(obstacle.IsDisposed()) << "a body without a throwable is no thrown item";
    Throw({x, 3, 0});
    EXPECT_TRUE(obstacle.IsDisposed());
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(go.Layer(), Layer("Ignore Raycast"));
    Throw({x, 3, 0});
    EXPECT_EQ(starts_, 1) << "a second throw does nothing";
  }
}

TEST_F(ObstaclesTest, TheLadderComesDownWhenItsClipHasPlayed) {
  engine::GameObject& go = Sleeping("SchoolLadder", {0, 3, 0});
  Volume(go);
  auto& animation = go.AddComponent<engine::LegacyAnimation>();
  // With automatic play left on, waking the object could start the clip, and the IsPlaying check
  // would no longer show that the throw did it.
  SetField(animation, "_playAutomatically", false);
  animation.AddClip({"Fall", 0.5f});
  animation.SetDefaultClip("Fall");
  engine::GameObject& ladder = Child(go, "Ladder");
  engine::GameObject& link = Child(go, "Link");
  // Both parts begin hidden, so finding them active at the end proves that the obstacle switched
  // them on. Right after the throw the ladder is still hidden.
  ladder.SetActive(false);
  link.SetActive(false);
  auto& obstacle = go.AddComponent<SchoolLadder>();
  SetField(obstacle, "_animation", engine::Ref<engine::LegacyAnimation>(&animation));
  SetField(obstacle, "_ladder", engine::Ref<engine::GameObject>(&ladder));
  SetField(obstacle, "_ladderClimbPointsLink", engine::Ref<engine::GameObject>(&link));
  SetField(obstacle, "_endAnimation", CountingEvents(ends_));
  Wake(go);
  Throw({0, 3, 0});
  EXPECT_TRUE(animation.IsPlaying());
  EXPECT_FALSE(ladder.ActiveSelf());
  EXPECT_EQ(ends_, 0);
  // The clip lasts 0.5 s; the extra 0.1 s leaves room for the frame in which its end is noticed.
  Seconds(0.6);
  EXPECT_TRUE(ladder.ActiveSelf());
  EXPECT_TRUE(link.ActiveSelf());
  EXPECT_EQ(ends_, 1);
}

TEST_F(FenceTest, TheFenceIsNeverUsedByHand) {
  WeakFence& fence = MakeFence({0, 3, 0});
  // Being available makes no difference here: a use by hand neither breaks the fence nor raises
  // its start event in either state.
  for (bool available : {true, false}) {
    fence.SetIsAvailable(available);
    fence.Interact(*rig_->player);
    EXPECT_FALSE(fence.IsDisposed());
    EXPECT_EQ(starts_, 0);
  }
}

TEST_F(FenceTest, BreakingPushesEveryPlankAlongWorldZWhicheverWayTheFenceFaces) {
  // At a yaw of 90 degrees the fence's own forward points along world X. A push along that
  // direction would give X speed, so speed in Z with almost none in X shows that the world axis is
  // used.
  WeakFence& fence = MakeFence({0, 3, 0}, 90);
  fence.Construct();
  Throw({0, 3, 0});
  ASSERT_TRUE(fence.IsDisposed());
  Frames(2);  // the push acts over the next physics step
  for (engine::Rigidbody* plank : planks_) {
    EXPECT_FALSE(plank->IsKinematic());
    EXPECT_GT(plank->Velocity().z, 0.5f);
    EXPECT_NEAR(plank->Velocity().x, 0, 0.05f);
  }
}

TEST_F(FenceTest, PutBackItStandsKinematicAtItsRecordedPosesAndBreaksAgain) {
  // The yaw of 30 degrees gives the planks a rotation of their own, so putting them back unturned
  // would fail the rotation check.
  WeakFence& fence = MakeFence({0, 3, 0}, 30);
  fence.Construct();
  std::vector<Vector3> positions;
  std::vector<engine::Quaternion> rotations;
  // The standing poses are taken in world space after Construct and before the throw, while the
  // planks are still held.
  for (engine::Rigidbody* plank : planks_) {
    positions.push_back(plank->transform().Position());
    rotations.push_back(plank->transform().Rotation());
  }
  Throw({0, 3, 0});
  Seconds(0.5);  // the planks fall away
  // Unless the planks have really moved, the later comparison with the recorded poses would prove
  // nothing, so the test stops here if they have not.
  ASSERT_FALSE(Near(planks_[0]->transform().Position(), positions[0]));

  // A restore takes two calls in this order: MoveToState sets the state, then Initialize runs on
  // it. The other restore tests do the same.
  fence.MoveToState(DisposableState::Available);
  fence.Initialize();
  EXPECT_FALSE(fence.IsDisposed());
  EXPECT_EQ(fence.gameObject().Layer(), Layer("Interaction"));
  for (std::size_t i = 0; i < planks_.size(); ++i) {
    EXPECT_TRUE(planks_[i]->IsKinematic());
    EXPECT_TRUE(Near(planks_[i]->transform().Position(), positions[i]));
    EXPECT_TRUE(Near(planks_[i]->transform().Rotation(), rotations[i]));
  }
  Throw({0, 3, 0});
  EXPECT_TRUE(fence.IsDisposed());
  // One start for each of the two breaks; putting the fence back adds none.
  EXPECT_EQ(starts_, 2);
}

TEST_F(FenceTest, NothingIsPutBackBeforeThePosesAreRecorded) {
  // Construct is deliberately not called, unlike in the test above, so there are no recorded poses
  // to go back to.
  WeakFence& fence = MakeFence({0, 3, 0});
  Throw({0, 3, 0});
  Seconds(0.5);
  const Vector3 fallen = planks_[0]->transform().Position();
  fence.MoveToState(DisposableState::Available);
  // The planks stay free where they fell. No frame runs after `fallen` is read, so the position
  // can be compared directly although the bodies are still able to move.
  EXPECT_FALSE(planks_[0]->IsKinematic());
  EXPECT_TRUE(Near(planks_[0]->transform().Position(), fallen));
}

TEST_F(FenceTest, RestoredBrokenThePlanksLieFreeAtTheirBrokenPoses) {
  WeakFence& fence = MakeFence({0, 3, 0});
  fence.Construct();
  fence.MoveToState(DisposableState::Disposed);
  fence.Initialize();
  EXPECT_EQ(fence.gameObject().Layer(), Layer("Ignore Raycast"));
  // Broken1 sits at local (0.5, -0.4, 1), which is (0.5, 2.6, 1) in the world for this unturned
  // fence at y = 3. Using the second plank also checks the pairing, as the first one's pose is at
  // x = 0.
  const engine::Transform* broken = fence.transform().Find("Broken1");
  ASSERT_NE(broken, nullptr);
  // The plank is free but still exactly at its broken pose, because no physics step has run since
  // the restore.
  EXPECT_FALSE(planks_[1]->IsKinematic());
  EXPECT_TRUE(Near(planks_[1]->transform().Position(), broken->Position()));
  EXPECT_TRUE(Near(planks_[1]->transform().Rotation(), broken->Rotation()));
  // A restore shows the result without raising the start event again.
  EXPECT_EQ(starts_, 0);
}

// ---------------------------------------------------------------- the player's uses

class CurbstoneTest : public ObstaclesTest {
protected:
  void SetUp() override {
    // The rig comes first: the base SetUp makes it, and the tests pass its player to Interact.
    ObstaclesTest::SetUp();
    engine::GameObject& go = Sleeping("Curbstone", {0, 0, 4});
    stone_ = &Child(go, "Stone").transform();
    // The stone is turned by 20 degrees, the end by 80, and the start is left unturned. The three
    // differ so that the tests can tell whose rotation the stone has after a push, a put-back or a
    // restore.
    stone_->SetRotation(engine::math::Euler({0, 20, 0}));
    start_ = &Child(go, "Start").transform();
    end_ = &Child(go, "End", {1.5f, 0, 0}).transform();
    end_->SetRotation(engine::math::Euler({0, 80, 0}));
    back_ = &Child(go, "Back");
    curbstone_ = &go.AddComponent<LairCurbstone>();
    SetField(*curbstone_, "_movingTransform", engine::Ref<engine::Transform>(stone_));
    SetField(*curbstone_, "_movingPoint", engine::Ref<engine::Transform>(end_));
    SetField(*curbstone_, "_startPoint", engine::Ref<engine::Transform>(start_));
    SetField(*curbstone_, "_movingDuration", 0.5f);
    SetField(*curbstone_, "_blackBack", engine::Ref<engine::Transform>(&back_->transform()));
    SetField(*curbstone_, "_startInteraction", CountingEvents(starts_));
    SetField(*curbstone_, "_endAnimation", CountingEvents(ends_));
    Wake(go);
  }
  void Push() {
    // The rotation is read anew for each push: 20 degrees the first time, and the start point's
    // after a put-back. The slide changes the position only.
    const engine::Quaternion rotation = stone_->Rotation();
    curbstone_->Interact(*rig_->player);
    EXPECT_TRUE(curbstone_->IsDisposed());
    EXPECT_FALSE(back_->ActiveSelf());
    // The slide takes 0.5 s, so 0.3 s catches the stone on its way and 0.7 s in total finds it
    // arrived. The backdrop is already gone before the first frame.
    Seconds(0.3);
    EXPECT_FALSE(Near(stone_->Position(), end_->Position())) << "it slides";
    Seconds(0.4);
    EXPECT_TRUE(Near(stone_->Position(), end_->Position()));
    EXPECT_TRUE(Near(stone_->Rotation(), rotation)) << "its own rotation kept";
  }

  engine::Transform *stone_ = nullptr, *start_ = nullptr, *end_ = nullptr;
  engine::GameObject* back_ = nullptr;
  LairCurbstone* curbstone_ = nullptr;
};

TEST_F(CurbstoneTest, PushedAsideThenPutBackAtItsStartWithTheBackdropAndPushedAgain) {
  Push();
  EXPECT_EQ(starts_, 1);
  EXPECT_EQ(ends_, 1);
  // Once disposed, a further use raises no start event; only the put-back below makes the stone
  // usable again.
  curbstone_->Interact(*rig_->player);
  EXPECT_EQ(starts_, 1) << "used up";

  curbstone_->MoveToState(DisposableState::Available);
  curbstone_->Initialize();
  EXPECT_TRUE(curbstone_->IsAvailable());
  EXPECT_TRUE(back_->ActiveSelf());
  EXPECT_TRUE(Near(stone_->Position(), start_->Position()));
  // The stone gets the start point's rotation here, not the 20 degrees it was built with.
  EXPECT_TRUE(Near(stone_->Rotation(), start_->Rotation()));
  Push();
  EXPECT_EQ(starts_, 2);
  EXPECT_EQ(ends_, 2);
}

TEST_F(CurbstoneTest, RestoredUsedItLiesAtItsEndPoseWithoutTheBackdrop) {
  curbstone_->MoveToState(DisposableState::Disposed);
  curbstone_->Initialize();
  EXPECT_FALSE(curbstone_->IsAvailable());
  EXPECT_FALSE(back_->ActiveSelf());
  EXPECT_TRUE(Near(stone_->Position(), end_->Position()));
  // A restored stone takes the end point's rotation as well, 80 degrees, whereas a stone pushed
  // there in play keeps its own.
  EXPECT_TRUE(Near(stone_->Rotation(), end_->Rotation()));
  // The counters only ever go up, so a sum of zero means that neither event was raised.
  EXPECT_EQ(starts_ + ends_, 0);
}

class BridgeTest : public ObstaclesTest {
protected:
  void SetUp() override {
    ObstaclesTest::SetUp();
    engine::GameObject& go = Sleeping("Bridge", {0, 0, 4});
    board_ = &Child(go, "Board").transform();
    link_ = &Child(go, "Link");
    // The link and the obstacle start switched off, so the tests can see the bridge switch them
    // on.
    link_->SetActive(false);
    engine::GameObject& carving = Child(go, "Obstacle");
    obstacle_ = &carving.AddComponent<engine::NavMeshObstacle>();
    obstacle_->SetEnabled(false);
    // The cut scene runs until the test calls Finish, so the moment of the end event does not
    // depend on time.
    drop_ = &Child(go, "Drop").AddComponent<HeldAnimation>();
    bridge_ = &go.AddComponent<BoardBridge>();
    SetField(*bridge_, "_rotationPoint", engine::Ref<engine::Transform>(board_));
    SetField(*bridge_, "_obstacle", engine::Ref<engine::NavMeshObstacle>(obstacle_));
    SetField(*bridge_, "_link", engine::Ref<engine::GameObject>(link_));
    SetField(*bridge_, "_rotationVec", Vector3{90, 0, 0});
    SetField(*bridge_, "_bridgeDropCutscene", engine::Ref<BaseAnimation>(drop_));
    SetField(*bridge_, "_startInteraction", CountingEvents(starts_));
    SetField(*bridge_, "_endAnimation", CountingEvents(ends_));
    Wake(go);
  }
  engine::Transform* board_ = nullptr;
  engine::GameObject* link_ = nullptr;
  engine::NavMeshObstacle* obstacle_ = nullptr;
  HeldAnimation* drop_ = nullptr;
  BoardBridge* bridge_ = nullptr;
};

TEST_F(BridgeTest, ADropOpensTheWayAndEndsAfterItsCutScene) {
  bridge_->Interact(*rig_->player);
  EXPECT_TRUE(bridge_->IsDisposed());
  EXPECT_EQ(starts_, 1);
  // These checks run without a frame in between: the way opens within the use itself, and only the
  // end event waits for the cut scene.
  EXPECT_TRUE(link_->ActiveSelf());
  EXPECT_TRUE(obstacle_->Enabled());
  EXPECT_TRUE(drop_->Running());
  EXPECT_EQ(ends_, 0);
  drop_->Finish();
  EXPECT_EQ(ends_, 1);
}

TEST_F(BridgeTest, RestoredTheWayIsOpenWithoutTheCutScene) {
  bridge_->MoveToState(DisposableState::Disposed);
  bridge_->Initialize();
  EXPECT_FALSE(bridge_->IsAvailable());
  EXPECT_TRUE(link_->ActiveSelf());
  EXPECT_TRUE(obstacle_->Enabled());
  // The board's parent is not turned, so its world rotation equals the configured 90 degrees
  // around X.
  EXPECT_TRUE(Near(board_->Rotation(), engine::math::Euler({90, 0, 0})));
  EXPECT_EQ(drop_->plays, 0);
  EXPECT_EQ(starts_ + ends_, 0);
}

class LairLadderTest : public ObstaclesTest {
protected:
  void SetUp() override {
    ObstaclesTest::SetUp();
    engine::GameObject& go = Sleeping("LairLadder", {0, 0, 4});
    ladder_ = &Child(go, "Ladder").transform();
    // With the parent at z = 4, the first leg ends at (0, 1, 5) in the world and the second at (0,
    // 0, 6), where the ladder also leans by 15 degrees.
    first_ = &Child(go, "First", {0, 1, 1}).transform();
    second_ = &Child(go, "Second", {0, 0, 2}).transform();
    second_->SetLocalRotation(engine::math::Euler({-15, 0, 0}));
    climbing_ = &Child(go, "Climbing");
    climbing_->SetActive(false);
    link_ = &Child(go, "Link");
    link_->SetActive(false);
    // The ladder is given the link component, not its object, so the tests look at the owning
    // object to see whether it was switched on.
    engine::OffMeshLink& offMesh = link_->AddComponent<engine::OffMeshLink>();
    setUp_ = &go.AddComponent<LairLadder>();
    SetField(*setUp_, "_movingTransform", engine::Ref<engine::Transform>(ladder_));
    SetField(*setUp_, "_firstPoint", engine::Ref<engine::Transform>(first_));
    SetField(*setUp_, "_firstMovingDuration", 0.5f);
    SetField(*setUp_, "_secondPoint", engine::Ref<engine::Transform>(second_));
    SetField(*setUp_, "_secondMovingDuration", 0.5f);
    SetField(*setUp_, "_ladderClimbingLink", engine::Ref<engine::OffMeshLink>(&offMesh));
    SetField(*setUp_, "_ladderClimbing", engine::Ref<engine::GameObject>(climbing_));
    SetField(*setUp_, "_startInteraction", CountingEvents(starts_));
    SetField(*setUp_, "_endAnimation", CountingEvents(ends_));
    Wake(go);
  }
  engine::Transform *ladder_ = nullptr, *first_ = nullptr, *second_ = nullptr;
  engine::GameObject *climbing_ = nullptr, *link_ = nullptr;
  LairLadder* setUp_ = nullptr;
};

TEST_F(LairLadderTest, SetUpInTwoLegsThenClimbable) {
  setUp_->Interact(*rig_->player);
  EXPECT_TRUE(setUp_->IsDisposed());
  EXPECT_EQ(starts_, 1);
  // Each leg lasts 0.5 s. Near allows only 0.001, so this look has to fall right where the first
  // leg hands over to the second; other durations need other waits here.
  Seconds(0.5);
  EXPECT_TRUE(Near(ladder_->Position(), first_->Position())) << "the first leg";
  EXPECT_FALSE(link_->ActiveSelf());
  // Together with the first wait this makes 1.05 s, slightly past the 1.0 s of both legs.
  Seconds(0.55);
  EXPECT_TRUE(Near(ladder_->Position(), second_->Position()));
  EXPECT_TRUE(Near(ladder_->Rotation(), second_->Rotation()));
  EXPECT_TRUE(climbing_->ActiveSelf());
  EXPECT_TRUE(link_->ActiveSelf());
  EXPECT_EQ(ends_, 1);
}

TEST_F(LairLadderTest, RestoredBothLaddersStandAtTheirEndsWithTheirLinksOn) {
  setUp_->MoveToState(DisposableState::Disposed);
  setUp_->Initialize();
  EXPECT_FALSE(setUp_->IsAvailable());
  // The restore places the ladder straight at the second point, with no time passing and no stop
  // at the first.
  EXPECT_TRUE(Near(ladder_->Position(), second_->Position()));
  EXPECT_TRUE(climbing_->ActiveSelf());
  EXPECT_TRUE(link_->ActiveSelf());

  engine::GameObject& go = Sleeping("SchoolLadder");
  engine::GameObject& partB = Child(go, "B");
  engine::GameObject& partC = Child(go, "C");
  engine::GameObject& ladder = Child(go, "Ladder");
  engine::GameObject& link = Child(go, "Link");
  ladder.SetActive(false);
  link.SetActive(false);
  auto& school = go.AddComponent<SchoolLadder>();
  SetField(school, "_ladder", engine::Ref<engine::GameObject>(&ladder));
  SetField(school, "_ladderClimbPointsLink", engine::Ref<engine::GameObject>(&link));
  SetField(school, "_ladderPartB", engine::Ref<engine::Transform>(&partB.transform()));
  SetField(school, "_ladderPartC", engine::Ref<engine::Transform>(&partC.transform()));
  // Parts B and C start at local zero, so after the restore their local positions equal these
  // vectors, 1 and 2 units down. Different lengths show that the two are not swapped.
  SetField(school, "_movingVecB", Vector3{0, -1, 0});
  SetField(school, "_movingVecC", Vector3{0, -2, 0});
  Wake(go);
  school.MoveToState(DisposableState::Disposed);
  school.Initialize();
  EXPECT_FALSE(school.IsAvailable());
  EXPECT_EQ(go.Layer(), Layer("Ignore Raycast"));
  EXPECT_TRUE(Near(partB.transform().LocalPosition(), {0, -1, 0}));
  EXPECT_TRUE(Near(partC.transform().LocalPosition(), {0, -2, 0}));
  EXPECT_TRUE(ladder.ActiveSelf());
  EXPECT_TRUE(link.ActiveSelf());
  EXPECT_EQ(starts_ + ends_, 0);
}

}  // namespace
}  // namespace game::world_test
