// Speculative, velocity-change, particle and raycast triggers on hand-made
// contacts, particle events and ray hits (and one bounce on real physics).
#include <gtest/gtest.h>

#include "engine/physics/physic_material.h"
#include "engine/physics/physics.h"
#include "engine/physics2d/collider_2d.h"
#include "engine/render/particle_system.h"
#include "game/collision/thudra_further_triggers.h"
#include "game/collision/thudra_raycast_trigger.h"
#include "tests/game/collision/collision_fixture.h"

namespace game::collision_testing {
namespace {

using engine::Vector3;

// Two materials at every point: A 0.6 and B 0.4.
class TwoMaterials : public ThudraObjectBase {
public:
  IThudraMaterial* a = nullptr;
  IThudraMaterial* b = nullptr;
  int GetMaterialCompositionNonAlloc(const Vector3&, std::span<ThudraMaterialComposition> results) override {
    // A buffer with room for fewer than two entries gets 0 and no partial blend, so the two shares
    // stand for the whole surface or are not reported at all.
    if (results.size() < 2) return 0;
    results[0] = {a, 0.6f};
    results[1] = {b, 0.4f};
    return 2;
  }
  // Without composition the first material stands for the whole object, so the second can react or
  // lend its tags only through the composition call above.
  IThudraMaterial* GetPrimaryMaterial(const Vector3&) override { return a; }
  IThudraMaterial* GetPrimaryMaterial() override { return a; }
};

// The crate is the reacting side: its FakeObject carries the material whose interaction is
// ownFake, so what the crate's material reacts to ends up in ownFake.made. The tests pass
// collisions straight to the trigger's callbacks, which lets them set contact points and
// velocities exactly. The crate has no Rigidbody here; a test that needs one adds it.
class FurtherTriggers : public CollisionTest {
protected:
  FurtherTriggers() {
    own.AddInteractionSet(AnySet({&ownFake}));
    target.material = &own;
    crate.AddComponent<engine::BoxCollider>();
    floorObject.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
  }
  engine::Collider& Self() { return *crate.GetComponent<engine::Collider>(); }
  engine::Collider& FloorCollider() { return *floorObject.GetComponent<engine::Collider>(); }
  // A collision of the crate with the floor at the given points (normal up).
  engine::Collision Hit(const std::vector<Vector3>& points) {
    // The collision is built as the crate sees it: collider is the other side, the floor, while
    // each contact names the crate's collider first and the floor's second.
    engine::Collision c;
    c.collider = &FloorCollider();
    for (const Vector3& p : points) c.contacts.push_back({p, {0, 1, 0}, &Self(), &FloorCollider(), 0});
    return c;
  }
  // The records are copied because made holds pointers to pooled results, and a result handed out
  // again has its record overwritten.
  static std::vector<InteractionData> Records(const FakeInteraction& fake) {
    std::vector<InteractionData> out;
    for (FakeResult* r : fake.made) out.push_back(r->record);
    return out;
  }

  FakeInteraction& ownFake = Keep<FakeInteraction>("Own");
  ThudraMaterial& own = Material("Crate", 1, /*fallback*/ 1);
  // At (0, 10, 0) with no rotation: a contact point's local position is the point less (0, 10, 0).
  engine::GameObject& crate = Make("Crate", {0, 10, 0});
  // Initialised from crate, so it must stay declared after it; members are built in the order of
  // declaration, not of use.
  FakeObject& target = crate.AddComponent<FakeObject>();
  // With the box 1 m high, a centre at y = -0.5 puts the floor's top at y = 0.
  engine::GameObject& floorObject = Make("Floor", {0, -0.5f, 0});
};

// ---------------------------------------------------------------- speculative

TEST_F(FurtherTriggers, APointWithinTheSquaredThresholdOfAKnownOneRefreshesItAndOneAtItIsNew) {
  struct Case {
    float offset;     // along x from a known point
    float threshold;  // squared distance
    bool fires;
  };
  // The offset 0.03125 is a power of two, so its square 0.0009765625 is exact in a float and the
  // third case tests true equality rather than a rounding result.
  const Case cases[] = {
      {0.03125f, 0.001f, false},         // 0.0009765625 < 0.001
      {0.04f, 0.001f, true},             // 0.0016
      {0.03125f, 0.0009765625f, true},   // equal is not below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    // A new trigger for each case starts without known contacts, so a point left by the case
    // before cannot refresh this one's.
    auto& trigger = crate.AddComponent<ThudraSpeculativeCollisionTrigger3D>();
    trigger.SetContactPointComparisonThreshold(c.threshold);
    target.velocity = {{0, -3, 0}, {}};
    // ownFake keeps its results over all cases, so each case counts from where the last one ended.
    std::size_t before = ownFake.made.size();
    // The enter makes (0, 10, 0) known and fires once, which is the 1 in both outcomes below. The
    // stay then adds a second record only if its point is too far away to match.
    engine::ComponentCallbacks::CollisionEnter(trigger, Hit({{0, 10, 0}}));
    engine::ComponentCallbacks::CollisionStay(trigger, Hit({{c.offset, 10, 0}}));
    EXPECT_EQ(ownFake.made.size() - before, c.fires ? 2u : 1u);
    // A refreshed point keeps its one entry in the list; a point that counts as new is added
    // beside the old one.
    EXPECT_EQ(trigger.KnownContacts().size(), c.fires ? 2u : 1u);
    // The step after the destroy lets it take effect before the next case puts its own trigger on
    // the same crate.
    engine::Destroy(trigger);
    StepFixed();
  }
}

TEST_F(FurtherTriggers, FiveNewPointsFireTheFirstTwoAndAreAllKnown) {
  auto& trigger = crate.AddComponent<ThudraSpeculativeCollisionTrigger3D>();
  target.velocity = {{0, -3, 0}, {}};
  engine::Collision five = Hit({{0, 10, 0}, {1, 10, 0}, {2, 10, 0}, {3, 10, 0}, {4, 10, 0}});
  engine::ComponentCallbacks::CollisionEnter(trigger, five);
  std::vector<InteractionData> records = Records(ownFake);
  // The first two points in contact order fire; the rest of the same call are remembered without a
  // record.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Point, Vector3(0, 10, 0));
  EXPECT_EQ(records[1].Point, Vector3(1, 10, 0));
  EXPECT_EQ(trigger.KnownContacts().size(), 5u);
  // Known points are kept relative to the crate: (4, 10, 0) less the crate's position (0, 10, 0)
  // is (4, 0, 0). The fifth point is stored although it never fired.
  EXPECT_EQ(trigger.KnownContacts()[4].RelativeContactPoint, Vector3(4, 0, 0));
  // Kept reported, the three beyond the limit never fire.
  for (int i = 0; i < 5; ++i) {
    // Each pass ages the known points by one step and then reports them again, so none is
    // forgotten and none becomes new.
    StepFixed();
    engine::ComponentCallbacks::CollisionStay(trigger, five);
  }
  EXPECT_EQ(Records(ownFake).size(), 2u);
  // Each step sets the counter back to zero, so this is the last stay alone: a call counts once
  // whatever its number of points, even if it fires nothing.
  EXPECT_EQ(manager->PhysicsInteractionsCounter(), 1);
}

TEST_F(FurtherTriggers, APointMissingForTwoStepsFiresAgainAndOneMissingForOneDoesNot) {
  auto& trigger = crate.AddComponent<ThudraSpeculativeCollisionTrigger3D>();
  target.velocity = {{0, -3, 0}, {}};
  StepFixed();  // the trigger has started: it ages at the start of each step
  struct Case {
    int missing;  // steps without a report
    std::size_t fired;
  };
  for (const Case& c : {Case{1, 0}, Case{2, 1}}) {
    SCOPED_TRACE(c.missing);
    engine::ComponentCallbacks::CollisionStay(trigger, Hit({{0, 10, 0}}));
    // Taken after the opening report, so it does not matter whether that one fired: in the first
    // case the point is new, in the second it is still known from the case before.
    std::size_t before = ownFake.made.size();
    // Reports in neighbouring steps already lie one step apart, hence the extra one. One missing
    // report means two steps between the stays, and two mean three.
    StepFixed(c.missing + 1);
    engine::ComponentCallbacks::CollisionStay(trigger, Hit({{0, 10, 0}}));
    EXPECT_EQ(ownFake.made.size() - before, c.fired);
  }
}

// ---------------------------------------------------------------- velocity change

TEST_F(FurtherTriggers, TheInfluenceBlendsTheClosingVelocityAndTheChangeClampedToZeroToOne) {
  // The body has to be on the crate before the trigger is added, because the trigger looks for it
  // when it is made; the next test shows the error it logs otherwise.
  auto& body = crate.AddComponent<engine::Rigidbody>();
  body.SetUseGravity(false);
  body.SetVelocity({0, 2, 0});            // after the response: it bounced up
  target.velocity = {{0, -4, 0}, {}};     // before it: falling
  auto& trigger = crate.AddComponent<ThudraVelocityCollisionTrigger3D>();
  // The expected y is -4 + influence * (-6 - -4), with the influence held to 0..1. So 0.5 gives
  // -5, 3 counts as 1 and gives -6, and -1 counts as 0 and gives -4.
  struct Case {
    float influence, y;
  };
  // Closing velocity -4 (the floor does not move), change -4 - 2 = -6.
  for (const Case& c : {Case{0.5f, -5}, Case{3, -6}, Case{-1, -4}, Case{1, -6}, Case{0, -4}}) {
    SCOPED_TRACE(c.influence);
    trigger.SetVelocityChangeInfluence(c.influence);
    engine::ComponentCallbacks::CollisionEnter(trigger, Hit({{0, 9.5f, 0}}));
    // Stops the test here if nothing fired, since back() on an empty vector is undefined.
    ASSERT_FALSE(ownFake.made.empty());
    EXPECT_FLOAT_EQ(ownFake.made.back()->record.Velocity.y, c.y);
  }
  // No low-speed gate: at rest against a collider without physic material it still records.
  target.velocity = {};
  body.SetVelocity({0, 0, 0});
  // Both velocities are now zero, so a record made from here on shows that no minimum speed is
  // asked for.
  std::size_t before = ownFake.made.size();
  engine::ComponentCallbacks::CollisionEnter(trigger, Hit({{0, 9.5f, 0}}));
  EXPECT_EQ(ownFake.made.size(), before + 1);
}

TEST_F(FurtherTriggers, WithoutABodyTheCallIsAdmittedAndSkippedAfterOneErrorWhenMade) {
  auto& trigger = crate.AddComponent<ThudraVelocityCollisionTrigger3D>();
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "ThudraRigidbodyWrapper Crate: no rigid body"));
  // Counted after the error from adding the trigger, so the equal count at the end proves that the
  // two collisions log nothing more.
  std::size_t errors = log_->Lines().size();
  target.velocity = {{0, -4, 0}, {}};
  engine::ComponentCallbacks::CollisionEnter(trigger, Hit({{0, 9.5f, 0}}));
  engine::ComponentCallbacks::CollisionEnter(trigger, Hit({{0, 9.5f, 0}}));
  EXPECT_TRUE(ownFake.made.empty());
  // Both calls were counted against the per-step limit before the missing body stopped them, so a
  // trigger without a body still uses up the step's allowance.
  EXPECT_EQ(manager->PhysicsInteractionsCounter(), 2);
  EXPECT_EQ(log_->Lines().size(), errors);
}

TEST_F(FurtherTriggers, OnPhysicsABallBouncingOnAFloorGivesTheCachedPreStepVelocityLessTheLiveOne) {
  engine::PhysicMaterial& rubber = Keep<engine::PhysicMaterial>("Rubber");
  // Full bounciness combined by maximum, on both colliders, sends the ball back up fast enough for
  // the live velocity to differ clearly from the cached one.
  rubber.bounciness = 1;
  rubber.bounceCombine = engine::PhysicMaterialCombine::Maximum;
  FloorCollider().SetSharedMaterial(&rubber);
  ThudraMaterial& ball = Material("Ball", 1, 1);
  FakeInteraction& fake = Keep<FakeInteraction>();
  ball.AddInteractionSet(AnySet({&fake}));
  // At x = 5 the ball falls clear of the crate, which hangs at x = 0, and is still well within the
  // 40 m floor.
  engine::GameObject& go = Make("Ball", {5, 2, 0});
  go.AddComponent<engine::SphereCollider>().SetSharedMaterial(&rubber);
  engine::Rigidbody& body = go.AddComponent<engine::Rigidbody>();
  auto& object = go.AddComponent<ThudraObjectRigidbody>();
  object.SetMaterial(&ball);
  auto& trigger = go.AddComponent<ThudraVelocityCollisionTrigger3D>();
  Vector3 cached{0}, live{0}, recorded{0};
  int calls = 0;
  // The velocities are read inside the callback because they belong together only at that moment:
  // the cached one is from before the solve, the live one from after it. Read after the run, they
  // might come from a later state.
  trigger.OnTriggered.Subscribe([&](InteractionData r, IThudraObject*) {
    ++calls;
    cached = object.Rigidbody()->Velocity;
    live = body.Velocity();
    recorded = r.Velocity;
  });
  // The vectors start at zero, so the run must have seen a bounce before they are worth comparing.
  ASSERT_TRUE(engine_->RunUntil([&] { return calls > 0; }, 100, 0.02));
  EXPECT_LT(cached.y, -4);  // falling when the step began
  EXPECT_GT(live.y, 2);     // bounced by the solve
  // The linear parts alone: a spin the bounce gave adds no more than a trace.
  EXPECT_NEAR(engine::math::Distance(recorded, cached - live), 0, 1e-4f);
  EXPECT_EQ(fake.made.size(), 1u);
}

// ---------------------------------------------------------------- particles

class ParticleTriggers : public FurtherTriggers {
protected:
  // Each material has its own interaction, so the list that receives a record shows which material
  // reacted.
  ParticleTriggers() {
    a.AddInteractionSet(AnySet({&aFake}));
    b.AddInteractionSet(AnySet({&bFake}));
    wallObject.AddComponent<engine::BoxCollider>();
    // The events are built by hand and name this collider directly, so it does not have to be
    // solid.
    wallObject.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  }
  // The system comes without a physics object or trigger; each test adds them to the side it wants
  // to examine.
  engine::ParticleSystem& Sparks() {
    engine::GameObject& go = Make("Sparks", {0, 5, 0});
    auto& p = go.AddComponent<engine::ParticleSystem>();
    return p;
  }
  // The particle flies along +x at 5 and the normal points back at it along -x. The tests expect
  // these values in the records, with the sign of the velocity depending on which side reacts.
  engine::ParticleCollisionEvent Event(const Vector3& at) {
    return {at, {-1, 0, 0}, {5, 0, 0}, wallObject.GetComponent<engine::BoxCollider>()};
  }

  ThudraMaterial& a = Material("A", 2, /*fallback*/ 2);
  ThudraMaterial& b = Material("B", 4, /*fallback*/ 4);
  FakeInteraction& aFake = Keep<FakeInteraction>("AFake");
  FakeInteraction& bFake = Keep<FakeInteraction>("BFake");
  engine::GameObject& wallObject = Make("Wall", {3, 5, 0});
};

TEST_F(ParticleTriggers, OnAParticleSystemTwoCompositionEntriesGiveTwoRecordsBothOfComposition1) {
  engine::ParticleSystem& sparks = Sparks();
  auto& emitter = sparks.gameObject().AddComponent<FakeObject>();
  // The emitter's material reacts here, so the records go to ownFake while the wall supplies just
  // the tags.
  emitter.material = &own;
  auto& trigger = sparks.gameObject().AddComponent<ThudraParticleCollisionTrigger>();
  // Setting the system puts the trigger on the emitting side, where MainTarget names the physics
  // object that reacts.
  trigger.SetParticles(&sparks);
  trigger.SetMainTarget(&emitter);
  trigger.SetUseMaterialComposition(true);
  auto& wall = wallObject.AddComponent<TwoMaterials>();
  wall.a = &a;
  wall.b = &b;
  std::vector<engine::ParticleCollisionEvent> events = {Event({2.5f, 5, 0}), Event({2.5f, 6, 0}), Event({2.5f, 4, 0})};
  sparks.SendCollisionEvents(events);
  // One call, three events, two entries each.
  EXPECT_EQ(manager->PhysicsInteractionsCounter(), 1);
  std::vector<InteractionData> records = Records(ownFake);
  // Three events times two entries. Both entries of an event come before the next event, so
  // records 0 and 1 share the first point with tags 2 and 4, and record 2 opens the second event.
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0].TagMask->Value(), 2);
  EXPECT_EQ(records[1].TagMask->Value(), 4);
  for (const InteractionData& r : records) {
    // The wall reports shares of 0.6 and 0.4, but the particle path does not pass them on: every
    // record carries the full value 1.
    EXPECT_FLOAT_EQ(r.CompositionValue, 1);
    EXPECT_EQ(r.ThisObject.Get(), &sparks.gameObject());
    EXPECT_EQ(r.OtherObject.Get(), &wallObject);
    EXPECT_EQ(r.Velocity, Vector3(5, 0, 0));  // the particle's, the wall still
    EXPECT_EQ(r.Normal, Vector3(-1, 0, 0));
  }
  EXPECT_EQ(records[2].Point, Vector3(2.5f, 6, 0));
}

TEST_F(ParticleTriggers, OnTheHitObjectTheSystemIsTheOtherSideAndTheHitObjectTheTarget) {
  engine::ParticleSystem& sparks = Sparks();
  auto& wall = wallObject.AddComponent<FakeObject>();
  wall.material = &a;
  wall.velocity = {{0, 1, 0}, {}};
  // No particle system is set on this trigger, so it takes the side of the object that was hit and
  // uses the wall's own physics object as target.
  auto& trigger = wallObject.AddComponent<ThudraParticleCollisionTrigger>();
  std::vector<InteractionData> raised;
  trigger.OnTriggered.Subscribe([&](InteractionData r, IThudraObject* t) {
    raised.push_back(r);
    EXPECT_EQ(t, &wall);
  });
  std::vector<engine::ParticleCollisionEvent> events = {Event({2.5f, 5, 0})};
  sparks.SendCollisionEvents(events);
  std::vector<InteractionData> records = Records(aFake);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Velocity, Vector3(-5, 1, 0));  // the wall's velocity less the particle's
  EXPECT_FALSE(records[0].TagMask);                   // the system has no physics object
  EXPECT_FLOAT_EQ(records[0].CompositionValue, 1);
  // The hit object stays in OtherObject even when it is the one reacting, just as in the test
  // above where the emitter reacts.
  EXPECT_EQ(records[0].OtherObject.Get(), &wallObject);
  // Checked before the events are sent a second time, because the wall's trigger is still
  // subscribed and would add to the list again.
  EXPECT_EQ(raised.size(), 1u);
  // With its particle system set, the trigger needs a MainTarget: each event is skipped with an error.
  auto& orphan = sparks.gameObject().AddComponent<ThudraParticleCollisionTrigger>();
  orphan.SetParticles(&sparks);
  sparks.SendCollisionEvents(events);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Thudra trigger Sparks: no physics object"));
}

// ---------------------------------------------------------------- raycast

class RaycastTriggers : public FurtherTriggers {
protected:
  RaycastTriggers() {
    rockMaterial.AddInteractionSet(AnySet({&rockFake}));
    // The rock gets a collider but no physics object, so a test can add the kind it needs or leave
    // it out to reach the material mapping.
    rockObject.AddComponent<engine::BoxCollider>();
  }
  // A hand-made hit on the top face: the rock's centre is at y = 20 and its box is 1 m high, so
  // the point lies at 20.5.
  engine::RaycastHit RockHit() {
    engine::RaycastHit hit;
    hit.collider = rockObject.GetComponent<engine::BoxCollider>();
    hit.point = {0, 20.5f, 0};
    hit.normal = {0, 1, 0};
    return hit;
  }
  FakeInteraction& rockFake = Keep<FakeInteraction>("RockFake");
  // Tag 8 differs from the crate's 1 and from the 16 passed in by the tests, so a record's tag
  // mask tells where it came from.
  ThudraMaterial& rockMaterial = Material("Rock", 8);
  engine::GameObject& rockObject = Make("Rock", {0, 20, 0});
};

TEST_F(RaycastTriggers, TheTagMaskFormMakesTheHitObjectsMaterialReactWithoutLimitOrEvent) {
  auto& rock = rockObject.AddComponent<FakeObject>();
  rock.material = &rockMaterial;
  manager->SetPhysicsInteractionsLimit(1);
  // Five counts against a limit of 1 put the manager well past the point where it reports the
  // limit as reached.
  for (int i = 0; i < 5; ++i) ThudraManagerInstance::IncrementPhysicsInteractionsLimit();
  ThudraRaycastTrigger::Trigger(ThudraTagMask(16, nullptr), RockHit(), {0, -7, 0}, &crate, 0, false);
  std::vector<InteractionData> records = Records(rockFake);
  ASSERT_EQ(records.size(), 1u);
  // The mask is the caller's 16, not tag 1 of the crate's material; the crate is named in the
  // record but its material plays no part.
  EXPECT_EQ(records[0].TagMask->Value(), 16);
  EXPECT_EQ(records[0].ThisObject.Get(), &crate);
  EXPECT_EQ(records[0].OtherObject.Get(), &rockObject);
  EXPECT_EQ(records[0].Point, Vector3(0, 20.5f, 0));
  EXPECT_EQ(records[0].Velocity, Vector3(0, -7, 0));
  // Still five: the raycast neither asked for the limit nor added to the count.
  EXPECT_EQ(manager->PhysicsInteractionsCounter(), 5);
  EXPECT_TRUE(ownFake.made.empty());

  // With composition each entry's material reacts to a copy with the entry's share.
  engine::Destroy(rock);
  // Lets the destroyed FakeObject go before TwoMaterials is added, so the rock has one physics
  // object to be found.
  StepFixed();
  auto& blend = rockObject.AddComponent<TwoMaterials>();
  ThudraMaterial& b = Material("B", 4);
  FakeInteraction& bFake = Keep<FakeInteraction>();
  b.AddInteractionSet(AnySet({&bFake}));
  blend.a = &rockMaterial;
  blend.b = &b;
  ThudraRaycastTrigger::Trigger(ThudraTagMask(16, nullptr), RockHit(), {0, -7, 0}, &crate, 0, true);
  // One result from the call without composition and one from this call, so the new record is at
  // index 1.
  ASSERT_EQ(rockFake.made.size(), 2u);
  EXPECT_FLOAT_EQ(rockFake.made[1]->record.CompositionValue, 0.6f);
  ASSERT_EQ(bFake.made.size(), 1u);
  EXPECT_FLOAT_EQ(bFake.made[0]->record.CompositionValue, 0.4f);
}

TEST_F(RaycastTriggers, WithoutAPhysicsObjectOnlyTheMappedMaterialReacts) {
  engine::PhysicMaterial& granite = Keep<engine::PhysicMaterial>("Granite");
  rockObject.GetComponent<engine::BoxCollider>()->SetSharedMaterial(&granite);
  ThudraRaycastTrigger::Trigger(ThudraTagMask(16, nullptr), RockHit(), {0, -7, 0}, &crate, 0, false);
  EXPECT_TRUE(rockFake.made.empty());  // the mapping is off
  manager->PhysicMaterialMap().push_back({&granite, &rockMaterial});
  manager->SetUseMaterialMapping(true);
  // Initialize follows the change to the map and comes before the lookup, an order the manager
  // tests keep too.
  manager->Initialize();
  ThudraRaycastTrigger::Trigger(ThudraTagMask(16, nullptr), RockHit(), {0, -7, 0}, &crate, 0, false);
  ASSERT_EQ(rockFake.made.size(), 1u);
  EXPECT_EQ(rockFake.made[0]->record.TagMask->Value(), 16);
  // The source form: the source's material reacts to the mapped material's tags.
  ThudraRaycastTrigger::Trigger(target, RockHit(), {0, -7, 0}, 0, false);
  ASSERT_EQ(ownFake.made.size(), 1u);
  EXPECT_EQ(ownFake.made[0]->record.TagMask->Value(), 8);
}

TEST_F(RaycastTriggers, TheSourceFormMakesTheSourcesMaterialReactToTheHitsTags) {
  auto& rock = rockObject.AddComponent<FakeObject>();
  rock.material = &rockMaterial;
  ThudraRaycastTrigger::Trigger(target, RockHit(), {0, -1, 0}, InteractionData::InteractionTypeCollision, false);
  // The reaction runs one way: the rock lends its tags to the crate's material, and its own
  // interactions stay silent.
  EXPECT_TRUE(rockFake.made.empty());
  std::vector<InteractionData> records = Records(ownFake);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].TagMask->Value(), 8);
  EXPECT_EQ(records[0].ThisObject.Get(), &crate);
  EXPECT_EQ(records[0].OtherObject.Get(), &rockObject);

  // The record forms keep what the caller filled in.
  InteractionData footstep;
  // These fields are set before the call; the trigger adds what it learns from the hit, such as
  // the tags checked below.
  footstep.PriorityOverride = 100;
  footstep.Velocity = {0, -0.25f, 0};
  ThudraRaycastTrigger::Trigger(footstep, RockHit(), target, false);
  // The first result is from the call above, so the record form's own result is at index 1.
  ASSERT_EQ(ownFake.made.size(), 2u);
  EXPECT_EQ(ownFake.made[1]->record.PriorityOverride, 100);
  EXPECT_EQ(ownFake.made[1]->record.TagMask->Value(), 8);
}

TEST_F(RaycastTriggers, The2DFormsTakeThePlaneHit) {
  engine::GameObject& plate = Make("Plate", {0, 3, 0});
  auto& collider = plate.AddComponent<engine::BoxCollider2D>();
  auto& object = plate.AddComponent<FakeObject>();
  object.material = &rockMaterial;
  engine::RaycastHit2D hit;
  hit.collider = &collider;
  hit.point = {0.25f, 3.5f};
  hit.normal = {0, 1};
  ThudraRaycastTrigger::Trigger2D(ThudraTagMask(16, nullptr), hit, {0, -2, 0}, &crate, 0, false);
  ASSERT_EQ(rockFake.made.size(), 1u);
  // A 2D hit has no depth, so the point (0.25, 3.5) and the normal (0, 1) are widened to three
  // dimensions with z = 0.
  EXPECT_EQ(rockFake.made[0]->record.Point, Vector3(0.25f, 3.5f, 0));
  EXPECT_EQ(rockFake.made[0]->record.Normal, Vector3(0, 1, 0));
  EXPECT_EQ(rockFake.made[0]->record.OtherObject.Get(), &plate);
  ThudraRaycastTrigger::Trigger2D(target, hit, {0, -2, 0}, 0, false);
  ASSERT_EQ(ownFake.made.size(), 1u);
  // As in 3D, the source form gives the crate's material the tags of what was hit, here the
  // plate's 8.
  EXPECT_EQ(ownFake.made[0]->record.TagMask->Value(), 8);
}

}  // namespace
}  // namespace game::collision_testing
