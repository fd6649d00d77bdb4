/*
 * Runs a hoop's score counter, an item's life timer, animals, water contact and a bow with its
 * arrow in small scenes built in code. The makers shown here create objects asleep, fill their
 * fields by name and then wake them, because the components read those fields once they are
 * running. Tests then move the clock with Frames or Seconds, or raise a player or animation event
 * by hand, and check the state that results. Where a test loops over a table, one fixture serves
 * all its cases, so scores are compared as differences and scene objects are destroyed between
 * cases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/ui/text.h"
#include "game/world/props/animal.h"
#include "game/world/props/basketball_score_counter.h"
#include "game/world/props/bow.h"
#include "game/world/props/item_life_timer.h"
#include "game/world/props/water_physics.h"
#include "game/world/throwable_item.h"
#include "tests/game/world/items_fixture.h"

namespace game::world_test {
namespace {

using engine::Vector3;
namespace math = engine::math;

// ---------------------------------------------------------------- the hoop

// A hoop volume 1 m across at (0, 3, 5); a kinematic ball teleported through it;
// two throwing zones whose player events the test raises.
class Hoop : public ItemsFixture {
protected:
  // Builds the scene in the constructor, so a test body starts with a working hoop, a score of 0
  // and no zone entered. The counter receives its fields and its player before the hoop wakes, and
  // the ball is parked at y = 10, far outside the volume.
  Hoop() {
    MakeRig();
    zone1_ = &Sleeping("Zone1").AddComponent<PlayerTrigger>();
    zone2_ = &Sleeping("Zone2").AddComponent<PlayerTrigger>();
    Wake(zone1_->gameObject());
    Wake(zone2_->gameObject());
    text_ = &Sleeping("Score").AddComponent<engine::ui::Text>();
    Wake(text_->gameObject());
    engine::GameObject& hoop = Sleeping("Hoop", {0, 3, 5});
    auto& volume = hoop.AddComponent<engine::BoxCollider>();
    // Centred on y = 3, the volume reaches from 2.5 to 3.5. The throw heights depend on this: 3.3
    // and 2.7 are inside, on either side of the centre, while 2 and 4 are outside.
    volume.SetSize({1, 1, 1});
    volume.SetIsTrigger(true);
    counter_ = &hoop.AddComponent<BasketballScoreCounter>();
    SetField(*counter_, "_text", engine::Ref<engine::ui::Text>(text_));
    SetField(*counter_, "_zonePoint1", engine::Ref<PlayerTrigger>(zone1_));
    SetField(*counter_, "_zonePoint2", engine::Ref<PlayerTrigger>(zone2_));
    SetField(*counter_, "_scoreAdd", testing_support::CountingEvents(baskets_));
    SetField(*counter_, "_threePointer", testing_support::CountingEvents(threePointers_));
    counter_->Construct(*rig_->player);
    Wake(hoop);
    engine::GameObject& ball = Sleeping("Ball", {0, 10, 5});
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    // Kinematic, so gravity does not move the ball between the teleports.
    ball.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    Wake(ball);
    ball_ = &ball.transform();
    Frames(1);
  }
  // Raises the zone's event directly; the player's body does not move, so the test can put the
  // player in both zones at once.
  void Enter(PlayerTrigger& zone) { zone.OnPlayerEnter.Raise(zone, *rig_->playerBody); }
  void Leave(PlayerTrigger& zone) { zone.OnPlayerExit.Raise(zone, *rig_->playerBody); }
  // The ball into the volume at `inY`, then out below it (or above it).
  void Throw(float inY, bool outBelow = true) {
    ball_->SetPosition({0, inY, 5});
    // The physics needs frames with the ball in this place to notice the entry; teleporting again
    // at once would skip the volume.
    Frames(2);
    ball_->SetPosition({0, outBelow ? 2.0f : 4.0f, 5});
    Frames(2);
    // Parks the ball outside again, so the next throw counts as a fresh entry.
    ball_->SetPosition({0, 10, 5});
    Frames(2);
  }

  PlayerTrigger* zone1_ = nullptr;
  PlayerTrigger* zone2_ = nullptr;
  engine::ui::Text* text_ = nullptr;
  BasketballScoreCounter* counter_ = nullptr;
  engine::Transform* ball_ = nullptr;
  int baskets_ = 0, threePointers_ = 0;
};

// A basket needs an entry above the centre and an exit below. It is worth 3 points outside the
// zones, 2 in zone 2 and 1 in zone 1, and zone 1 wins when the player is in both.
TEST_F(Hoop, ABasketScoresThePointsOfThePlayersZone) {
  struct Case {
    const char* name;
    bool inZone1, inZone2;
    float inY;  // where the ball is inside the volume: above or below the hoop's centre
    bool outBelow;
    int points;
  };
  const Case cases[] = {
      {"outside both zones, from above", false, false, 3.3f, true, 3},
      {"in the middle zone", false, true, 3.3f, true, 2},
      {"in the near zone", true, false, 3.3f, true, 1},
      {"in both zones", true, true, 3.3f, true, 1},
      {"up from below and back down", false, false, 2.7f, true, 0},
      {"in from above, back out above", false, false, 3.3f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Zone 2 is entered first and left last, as if zone 1 lay inside it.
    if (c.inZone2) Enter(*zone2_);
    if (c.inZone1) Enter(*zone1_);
    // The score carries over from case to case, so the gain is checked: after gains of 3 and 2 the
    // third case starts at 5 and must end at 6.
    const int before = counter_->Score();
    Throw(c.inY, c.outBelow);
    EXPECT_EQ(counter_->Score() - before, c.points);
    if (c.points > 0) {
      EXPECT_EQ(text_->GetText(), std::to_string(counter_->Score()));
    }
    if (c.inZone1) Leave(*zone1_);
    if (c.inZone2) Leave(*zone2_);
    // With both zones left, the next basket is worth 3 again, whatever this case did.
    EXPECT_EQ(counter_->CurrentScoreAdder(), 3);
  }
}

// The event follows the total, not the worth of a throw: 1 + 2 = 3 raises it, while the last throw
// is worth 3 points but takes the total from 3 to 6 and raises nothing.
TEST_F(Hoop, TheThreePointerRunsWhenTheScoreReachesExactlyThree) {
  Enter(*zone1_);
  Throw(3.3f);  // 1
  EXPECT_EQ(baskets_, 1);
  EXPECT_EQ(threePointers_, 0);
  Leave(*zone1_);
  Enter(*zone2_);
  Throw(3.3f);  // 3
  EXPECT_EQ(threePointers_, 1);
  Leave(*zone2_);
  Throw(3.3f);  // 6
  EXPECT_EQ(counter_->Score(), 6);
  EXPECT_EQ(baskets_, 3);
  EXPECT_EQ(threePointers_, 1);
}

// The zones lend the held ball a force of 450 and must give back the force it had before. The two
// balls start with different forces, 100 and 200, so a value returned to the wrong ball would
// show.
TEST_F(Hoop, TheHeldBallThrowsHarderFromTheNearZonesAndAnotherBallRestoresIt) {
  ThrowableItem& first = MakeItem<ThrowableItem>("First", {0, 0.1f, 1}, "ball");
  ThrowableItem& second = MakeItem<ThrowableItem>("Second", {1, 0.1f, 1}, "ball");
  first.ChangeForce(100);
  second.ChangeForce(200);
  ASSERT_TRUE(rig_->player->TryReceive(&first));
  Enter(*zone2_);
  EXPECT_EQ(first.GetForce(), 450);
  Enter(*zone1_);
  // The ball already has the borrowed force on this second entry. If 450 were stored as its own
  // force here, leaving both zones could not bring back 100.
  EXPECT_EQ(first.GetForce(), 450);
  Leave(*zone1_);
  Leave(*zone2_);
  EXPECT_EQ(first.GetForce(), 100);
  Enter(*zone2_);
  // The ball changes while the player is still in zone 2, so the first ball lies on the ground
  // with 450 until the next zone event.
  rig_->player->DropItem();
  ASSERT_TRUE(rig_->player->TryReceive(&second));
  Leave(*zone2_);  // a new ball: the first gets its own force back
  EXPECT_EQ(first.GetForce(), 100);
  EXPECT_EQ(second.GetForce(), 200);
  Enter(*zone1_);
  EXPECT_EQ(second.GetForce(), 450);
  EXPECT_EQ(first.GetForce(), 100);
}

// ---------------------------------------------------------------- the life timer

class LifeTimer : public ItemsFixture {
protected:
  // Makes a complete item that can be picked up, with a timer of whole seconds attached. The timer
  // is given the item before both wake.
  Item& TimedItem(int seconds) {
    engine::GameObject& go = Sleeping("Apple", {0, 0.1f, 1});
    go.SetLayer(Layer("Interaction"));
    auto& body = go.AddComponent<engine::Rigidbody>();
    go.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    Item& item = go.AddComponent<Item>();
    SetField(item, "_body", engine::Ref<engine::Rigidbody>(&body));
    SetField(item, "_positionPreset", engine::Ref<PositionPreset>(&preset_));
    SetField(item, "_data", engine::Ref<EntityData>(&Kind("apple")));
    auto& timer = go.AddComponent<ItemLifeTimer>();
    SetField(timer, "_item", engine::Ref<Item>(&item));
    SetField(timer, "_lifeTime", seconds);
    Wake(go);
    return item;
  }
};

TEST_F(LifeTimer, AFreeItemGoesAfterItsLifeTimeWhichHoldingPausesAndFreeingRestarts) {
  Floor();
  MakeRig();
  // Held through a Ref, which turns false once the item is destroyed; a plain reference would
  // dangle at the last check.
  engine::Ref<Item> item = &TimedItem(2);
  Seconds(1.5);
  ASSERT_TRUE(item);
  ASSERT_TRUE(rig_->player->TryReceive(item.Get()));
  // Longer than the whole 2 s life time, so a timer still running in the hand would have removed
  // the item.
  Seconds(3);
  ASSERT_TRUE(item) << "held, it is kept";
  rig_->player->DropItem();
  // Had the timer merely resumed, the item would have gone after the remaining 0.5 s. It restarts,
  // so 1.5 s is still too early and 1.5 + 0.7 = 2.2 s is late enough.
  Seconds(1.5);
  ASSERT_TRUE(item) << "the full time again, not the half second left";
  Seconds(0.7);
  EXPECT_FALSE(item);
}

// No player is made here: the timer starts by itself, without a pick-up and drop. The checks at
// 0.9 s and 1.1 s bracket the 1 s life time.
TEST_F(LifeTimer, ALyingItemGoesAfterItsLifeTime) {
  Floor();
  engine::Ref<Item> item = &TimedItem(1);
  Seconds(0.9);
  EXPECT_TRUE(item);
  Seconds(0.2);
  EXPECT_FALSE(item);
}

// ---------------------------------------------------------------- animals

class Animals : public ItemsFixture {
protected:
  // Builds a controller with one looping state and no transitions. Nothing in it uses up a
  // trigger, so one that the animal sets stays readable until the test resets it.
  Animals() {
    auto param = [&](const std::string& name, engine::AnimatorControllerParameterType type) {
      engine::AnimatorControllerParameter p;
      p.name = name;
      p.type = type;
      controller_.parameters.push_back(p);
    };
    param("Move", engine::AnimatorControllerParameterType::Bool);
    param("Start", engine::AnimatorControllerParameterType::Trigger);
    // All three triggers exist even for an animal with fewer idles, so a wrong choice shows up in
    // TakeIdle.
    for (int i = 1; i <= 3; ++i) param("AlternativeIdle" + std::to_string(i), engine::AnimatorControllerParameterType::Trigger);
    engine::AnimatorLayerDefinition layer;
    layer.name = "Base";
    engine::AnimatorStateDefinition idle;
    idle.name = "Idle";
    idle.length = 1;
    idle.loop = true;
    layer.root.states.push_back(idle);
    controller_.layers.push_back(layer);
    // Comes last, after the parameters and the layer are in place.
    controller_.Build();
  }
  // Points animator_ at the newest animal, so TakeIdle and the Move checks look only at the one
  // made last.
  Animal& MakeAnimal(int idles, bool movable, std::vector<engine::Ref<engine::Transform>> points = {}) {
    engine::GameObject& go = Sleeping("Hen");
    animator_ = &go.AddComponent<engine::Animator>();
    animator_->SetRuntimeAnimatorController(&controller_);
    Animal& animal = go.AddComponent<Animal>();
    SetField(animal, "_animator", engine::Ref<engine::Animator>(animator_));
    SetField(animal, "_alternativeIdles", idles);
    SetField(animal, "_movable", movable);
    SetField(animal, "_patrolPoints", std::move(points));
    SetField(animal, "_speed", 2.0f);
    SetField(animal, "_rotationDistance", 1.0f);
    SetField(animal, "_yOffset", 0.5f);
    SetField(animal, "_randomStartTime", 1.0f);
    Wake(go);
    return animal;
  }
  // The alternative idle fired since the last call (0: none), the triggers reset.
  int TakeIdle() {
    int fired = 0;
    for (int i = 1; i <= 3; ++i) {
      const std::string name = "AlternativeIdle" + std::to_string(i);
      // A trigger reads as true while it is pending. Resetting it below keeps this idle from being
      // counted again on the next call.
      if (animator_->GetBool(name)) {
        EXPECT_EQ(fired, 0) << "two idles at once";
        fired = i;
        animator_->ResetTrigger(name);
      }
    }
    return fired;
  }

  engine::AnimatorController controller_;
  engine::Animator* animator_ = nullptr;
};

// An animal needs both points and permission to move before it walks; with either missing, the end
// of an idle leads only to another idle.
TEST_F(Animals, WithoutPointsOrLegsOnlyAlternativeIdlesPlay) {
  struct Case {
    const char* name;
    int idles;
    bool movable;
    bool withPoint;
  };
  const Case cases[] = {
      {"movable, no points, one idle", 1, true, false},
      {"not movable, with a point, one idle", 1, false, true},
      {"not movable, three idles", 3, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fixed seed makes the 40 draws repeatable, so the checks on which idles were seen do not
    // depend on luck.
    engine::Random::Seed(7);
    engine::Transform& point = engine_->GetWorld().CreateGameObject("Point").transform();
    point.SetPosition({4, 0, 0});
    std::vector<engine::Ref<engine::Transform>> points;
    if (c.withPoint) points.emplace_back(&point);
    Animal& animal = MakeAnimal(c.idles, c.movable, points);
    // Slot 0 stands for the plain idle and slots 1 to 3 for the alternatives, so TakeIdle's result
    // is the index.
    std::vector<bool> seen(4, false);
    int plain = 0;
    for (int i = 0; i < 40; ++i) {
      animal.OnIdleAnimationEnd();
      const int idle = TakeIdle();
      if (idle == 0) ++plain;
      seen[idle] = true;
      EXPECT_FALSE(animator_->GetBool("Move"));
    }
    EXPECT_GT(plain, 0) << "a draw of 1 stays in the plain idle";
    EXPECT_TRUE(seen[1]);
    // Works in both directions: with one idle, slots 2 and 3 must stay false; with three, both
    // must have come up.
    EXPECT_EQ(seen[2], c.idles >= 2);
    EXPECT_EQ(seen[3], c.idles >= 3);
    EXPECT_EQ(animal.transform().Position(), Vector3(0, 0, 0));
    engine::Destroy(animal.gameObject());
    engine::Destroy(point.gameObject());
    Frames(1);
  }
}

// Follows one animal through its delayed start, its idles and a walk in two legs: a level one of 1
// m in which it turns, then a straight one to the raised point.
TEST_F(Animals, ItStartsLateAndWalksToAPointTurningFirst) {
  engine::Random::Seed(3);
  engine::Transform& point = engine_->GetWorld().CreateGameObject("Point").transform();
  point.SetPosition({4, 0, 0});
  Animal& animal = MakeAnimal(1, true, {engine::Ref<engine::Transform>(&point)});
  EXPECT_FALSE(animator_->GetBool("Start"));
  // The random start delay is at most 1 s, so 1.1 s covers any draw.
  Seconds(1.1);
  EXPECT_TRUE(animator_->GetBool("Start"));
  // Whether an idle is followed by a walk is drawn at random, so idles are ended until Move is
  // set. The limit of 40 makes a failure end the test instead of hanging it.
  for (int i = 0; i < 40 && !animator_->GetBool("Move"); ++i) {
    animal.OnIdleAnimationEnd();
    TakeIdle();
  }
  ASSERT_TRUE(animator_->GetBool("Move"));
  // The first leg: 1 m in 1 s, facing the point.
  Seconds(1);
  EXPECT_NEAR(math::Distance(animal.transform().Position(), {1, 0, 0}), 0, 0.05f);  // level: the turn leg is horizontal
  EXPECT_NEAR(math::Angle(animal.transform().Forward(), {1, 0, 0}), 0, 1.0f);
  // The rest: about 3 m at 2 m/s, to the point raised by the offset.
  Seconds(1.6);
  // From {1, 0, 0} to {4, 0.5, 0} is about 3.04 m, which takes 1.52 s at 2 m/s, so 1.6 s is
  // enough.
  EXPECT_NEAR(math::Distance(animal.transform().Position(), {4, 0.5f, 0}), 0, 1e-3f);
}

// ---------------------------------------------------------------- water

using Props = ItemsFixture;

// The two cases differ only in the floor's material object, so what decides is whether it is the
// one given to the component, not what the material contains.
TEST_F(Props, AWaterContactHoldsTheObjectWhereItTouched) {
  engine::PhysicMaterial water, mud;
  struct Case {
    const char* name;
    engine::PhysicMaterial* surface;
    bool held;
  };
  const Case cases[] = {{"water", &water, true}, {"another surface", &mud, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& pond = Floor();
    pond.GetComponent<engine::BoxCollider>()->SetSharedMaterial(c.surface);
    engine::GameObject& go = Sleeping("Duck", {0, 0.5f, 0});
    go.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    auto& body = go.AddComponent<engine::Rigidbody>();
    auto& physics = go.AddComponent<WaterPhysics>();
    SetField(physics, "_rigidbody", engine::Ref<engine::Rigidbody>(&body));
    SetField(physics, "_waterMaterial", engine::Ref<engine::PhysicMaterial>(&water));
    Wake(go);
    Seconds(1);
    EXPECT_EQ(body.IsKinematic(), c.held);
    EXPECT_EQ(physics.WaterCollider() != nullptr, c.held);
    // The ball's radius is 0.1, so both cases end at the same height. Only the kinematic flag and
    // the stored collider tell a held object from one that simply lies there.
    EXPECT_NEAR(go.transform().Position().y, 0.1f, 0.05f);
    engine::Destroy(go);
    engine::Destroy(pond);
    Frames(1);
  }
}

// ---------------------------------------------------------------- the bow

TEST_F(Props, TakingTheBowLeavesItAvailableInTheHands) {
  MakeRig();
  Bow& bow = MakeItem<Bow>("Bow", {0, 0.1f, 1}, "bow");
  Frames(1);
  bow.Interact(*rig_->player);
  EXPECT_EQ(rig_->player->HeldItem(), &bow);
  // Unlike the one-shot doors, a bow in the hands can still be used.
  EXPECT_TRUE(bow.IsAvailable());
  EXPECT_TRUE(bow.Body()->IsKinematic());
}

TEST_F(Props, ABowWithoutArrowsHasNoneNocked) {
  engine::GameObject& go = Sleeping("Bow");
  go.AddComponent<engine::Rigidbody>();
  Bow& bow = go.AddComponent<Bow>();
  SetField(bow, "_startArrowCount", 0);
  // The bow's own transform serves as the arrow point, so the field is set although no arrow is to
  // be placed there.
  SetField(bow, "_arrowPoint", engine::Ref<engine::Transform>(&go.transform()));
  Wake(go);
  Frames(1);
  EXPECT_TRUE(bow.IsArrowsEmpty());
  EXPECT_EQ(bow.CurrentArrow(), nullptr);
}

TEST_F(Props, ALoosedArrowFliesAndSticksInAProjectileVolume) {
  engine::ScopedLogCapture log;
  // The target's front is at z = 5.75 and the arrow's tip starts at 0.25, so at 10 m/s they meet
  // after about 0.55 s, well within the second that is run.
  Box("Target", {0, 0, 6}, {2, 2, 0.5f}, "Projectile", true);
  engine::GameObject& go = Sleeping("Arrow", {0, 0, 0});
  go.SetLayer(Layer("Interaction"));
  go.AddComponent<engine::BoxCollider>().SetSize({0.05f, 0.05f, 0.5f});
  auto& body = go.AddComponent<engine::Rigidbody>();
  // The arrow starts held still, so Shoot has to release the body before a velocity can carry it.
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  Arrow& arrow = go.AddComponent<Arrow>();
  Wake(go);
  Frames(1);
  arrow.Shoot(10);
  EXPECT_TRUE(arrow.IsFree);
  EXPECT_EQ(go.Layer(), 0);
  EXPECT_EQ(body.Velocity(), Vector3(0, 0, 10));
  Seconds(1);
  EXPECT_TRUE(body.IsKinematic());
  // Without the stop it would be near z = 10 by now; the limit leaves a little room behind the
  // target's back face at 6.25.
  EXPECT_LT(go.transform().Position().z, 6.5f);
  EXPECT_TRUE(log->Contains("Projectile"));
}

}  // namespace
}  // namespace game::world_test
