// The manager: the per-step limit, continuous slots, keys, the material map,
// the registry of the active manager and the pools of plain results.
#include <gtest/gtest.h>

#include "tests/game/collision/collision_fixture.h"

namespace game::collision_testing {
namespace {

using Manager = CollisionTest;

TEST_F(Manager, TheLimitAdmitsOneCallMoreThanItsValueAndStartsAgainEachStep) {
  struct Case {
    int limit, calls;
    bool reached;
  };
  // Callers test before they count: with limit 3, counts 0..3 pass, so a fourth call passes and a fifth is refused.
  const Case cases[] = {{0, 500, false}, {3, 3, false}, {3, 4, true}, {-1, 50, false}};
  // A positive limit is reached once the count exceeds it: 3 calls against 3 are not enough, 4
  // are. Values of 0 and -1 turn the limit off, so even 500 calls pass.
  for (const Case& c : cases) {
    manager->SetPhysicsInteractionsLimit(c.limit);
    StepFixed();
    for (int i = 0; i < c.calls; ++i) manager->IncrementPhysicsInteractionsLimit();
    EXPECT_EQ(manager->HasReachedPhysicsInteractionsLimit(), c.reached) << c.limit << " after " << c.calls;
    // The step sets the count back to zero, which is why a limit that was reached is open again
    // right after it.
    StepFixed();
    EXPECT_FALSE(manager->HasReachedPhysicsInteractionsLimit());
    EXPECT_EQ(manager->PhysicsInteractionsCounter(), 0);
  }
}

TEST_F(Manager, AContinuousResultLivesWhileRefreshedAndIsRetiredTheStepAfterItsLast) {
  // These live on the test's stack while the manager refers to the registered one, so it must be
  // retired before the test returns.
  FakeResult first, again;
  first.SetKey(11);
  again.SetKey(11);
  // No live result has key 11 yet, so this one takes a slot and is processed once.
  manager->AddOrUpdateContinuousInteractionResult(nullptr, first);
  EXPECT_EQ(first.processed, 1);
  EXPECT_EQ(manager->CurrentActiveContinuousInteractionCount(), 1);
  EXPECT_TRUE(manager->HasActiveContinuousInteractionWithKey(11));

  StepFixed();  // alive: it steps
  // The step has just cleared the first result's refreshed flag. The same key finds that result
  // again, and KeepAlive sets the flag for one more step.
  manager->AddOrUpdateContinuousInteractionResult(nullptr, again);  // refreshed in this step
  EXPECT_EQ(first.keptAlive, 1);
  EXPECT_EQ(again.disposed, 1);  // the newer one only carried values
  EXPECT_EQ(again.processed, 0);
  StepFixed();  // refreshed in the step before: steps again
  EXPECT_EQ(first.stepped, 2);
  EXPECT_EQ(first.disposed, 0);
  // The flag is still cleared from the step before, so IsAlive fails and the result is disposed
  // instead of stepped; its slot and key are free from then on.
  StepFixed();  // not refreshed in the step before: retired
  EXPECT_EQ(first.disposed, 1);
  EXPECT_FALSE(manager->HasActiveContinuousInteractionWithKey(11));
  EXPECT_EQ(manager->CurrentActiveContinuousInteractionCount(), 0);
  // Further steps must not touch the retired result: a second dispose would free a pooled object
  // that may already be in use elsewhere.
  StepFixed(3);
  EXPECT_EQ(manager->CurrentActiveContinuousInteractionCount(), 0);
  EXPECT_EQ(first.disposed, 1);
}

TEST_F(Manager, AtCapacityANewKeyIsRefusedWhileLiveKeysRefresh) {
  FakeInteraction& fake = Keep<FakeInteraction>();
  ThudraMaterial& m = Material("M");
  m.AddInteractionSet(AnySet({&fake}));
  std::vector<engine::GameObject*> others;
  // Sixteen objects to fill the slots and one more to be refused.
  for (int i = 0; i < 17; ++i) others.push_back(&Make("Other" + std::to_string(i)));
  engine::GameObject& self = Make("Self");
  // The other object is part of the key, so each index stands for its own continuous interaction
  // and a repeated index refreshes it.
  auto slide = [&](int other) {
    InteractionData r;
    r.InteractionType = InteractionData::InteractionTypeSlide;
    r.ThisObject = &self;
    r.OtherObject = others[static_cast<std::size_t>(other)];
    r.TagMask = ThudraTagMask(1, nullptr);
    manager->ProcessContinuousInteraction(r, &m, nullptr);
  };
  for (int i = 0; i < 16; ++i) slide(i);
  ASSERT_EQ(manager->CurrentActiveContinuousInteractionCount(), 16);
  EXPECT_TRUE(manager->HasReachedContinuousInteractionLimit());
  std::size_t made = fake.made.size();
  // A new key with no free slot is turned away before a result is taken from the pool, so nothing
  // has to be given back.
  slide(16);
  EXPECT_EQ(fake.made.size(), made);  // no result for the new key
  slide(3);
  EXPECT_EQ(fake.made.size(), made + 1);  // a live key still refreshes
  // The result made for the refresh only carried new values to the live one and is freed at once,
  // so the number of slots in use stays at 16.
  EXPECT_EQ(fake.made.back()->disposed, 1);
  EXPECT_EQ(manager->CurrentActiveContinuousInteractionCount(), 16);
}

TEST_F(Manager, ContinuousKeysTellTagsTypesAndSidesApart) {
  FakeInteraction& fake = Keep<FakeInteraction>();
  engine::GameObject& a = Make("A");
  engine::GameObject& b = Make("B");
  auto key = [&](int type, int tags, engine::GameObject* self, engine::GameObject* other) {
    InteractionData r;
    r.InteractionType = type;
    r.TagMask = ThudraTagMask(tags, nullptr);
    r.ThisObject = self;
    r.OtherObject = other;
    // Starts at -1 so that the 0 expected for a collision must have been written by the call.
    std::int64_t k = -1;
    EXPECT_TRUE(ThudraInteractionUtilities::GetKeyAndValidate(r, fake, k));
    return k;
  };
  std::int64_t base = key(1, 4, &a, &b);
  EXPECT_EQ(key(1, 4, &a, &b), base);
  EXPECT_NE(key(1, 8, &a, &b), base);
  EXPECT_NE(key(2, 4, &a, &b), base);
  // Swapping the two sides gives another key, so both objects of a pair can hold a continuous
  // result of their own.
  EXPECT_NE(key(1, 4, &b, &a), base);
  EXPECT_EQ(key(0, 4, &a, &b), 0);  // collisions need no key and are always allowed
}

TEST_F(Manager, TheFirstMappingRowWinsAndMappingOffFindsNothing) {
  ThudraMaterial& first = Material("First", 1);
  ThudraMaterial& second = Material("Second", 2);
  engine::PhysicMaterial& wood = Keep<engine::PhysicMaterial>("Wood");
  // The last row has no physic material. It must not become an entry for id 0, which the lookup of
  // 0 below checks.
  manager->PhysicMaterialMap() = {{&wood, &first}, {&wood, &second}, {nullptr, &second}};
  manager->Initialize();
  manager->SetUseMaterialMapping(true);
  ThudraMaterialBase* found = nullptr;
  EXPECT_TRUE(manager->TryGetThudraMaterialFromMapping(wood.GetInstanceID(), found));
  EXPECT_EQ(found, &first);
  engine::BoxCollider& floor = Floor("Floor", nullptr, &wood);
  // This form takes the collider and finds the row through the physic material it carries.
  EXPECT_TRUE(ThudraManagerInstance::TryGetThudraMaterialFromMapping(floor, found));
  EXPECT_EQ(found, &first);
  EXPECT_FALSE(manager->TryGetThudraMaterialFromMapping(0, found));
  manager->SetUseMaterialMapping(false);
  EXPECT_FALSE(manager->TryGetThudraMaterialFromMapping(wood.GetInstanceID(), found));
  // A failed lookup leaves null in the output, so a material found earlier cannot be mistaken for
  // an answer.
  EXPECT_EQ(found, nullptr);
}

TEST_F(Manager, AMappingRowWithoutAMaterialIsFoundWithNoMaterial) {
  engine::PhysicMaterial& bare = Keep<engine::PhysicMaterial>("Bare");
  manager->PhysicMaterialMap() = {{&bare, nullptr}};
  manager->Initialize();
  manager->SetUseMaterialMapping(true);
  // Starts as a real material, so the null at the end shows that the lookup overwrote it.
  ThudraMaterialBase* found = &Material("Stale", 1);
  // True means that a row exists, not that it names a material, so a caller must still test the
  // pointer.
  EXPECT_TRUE(manager->TryGetThudraMaterialFromMapping(bare.GetInstanceID(), found));
  EXPECT_EQ(found, nullptr);
}

TEST_F(Manager, ClassPoolsHandOutFreedResultsAgainAndServeOneClassPerKey) {
  FakeResult* r[4];
  for (auto*& p : r) ASSERT_TRUE(manager->TryGetInteractionResultFromPool("FakeResult", p));
  EXPECT_NE(r[3], r[0]);
  EXPECT_NE(r[3], r[2]);
  // Disposing marks the result as available, and the next request takes it instead of another one.
  r[0]->Dispose();
  FakeResult* again = nullptr;
  ASSERT_TRUE(manager->TryGetInteractionResultFromPool("FakeResult", again));
  EXPECT_EQ(again, r[0]);

  AudioInteractionResult* wrong = nullptr;
  // The pool under this key already holds FakeResults. Asking it for another class fails with an
  // error and a null pointer rather than a wrongly typed result.
  EXPECT_FALSE(manager->TryGetInteractionResultFromPool("FakeResult", wrong));
  EXPECT_EQ(wrong, nullptr);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "the result pool FakeResult serves"));
}

TEST_F(Manager, ALaterManagerReplacesTheActiveOneAndOnlyTheActiveOneUnregisters) {
  EXPECT_EQ(manager->gameObject().Name(), "Thudra Manager");
  EXPECT_EQ(&manager->gameObject().GetScene(), &engine_->GetWorld().PersistentScene());
  EXPECT_EQ(ThudraManagerInstance::GetInstance(true), manager);
  ThudraManager& second = Make("Second").AddComponent<ThudraManager>();
  EXPECT_EQ(ThudraManagerInstance::GetInstance(false), &second);
  // Clearing with a manager that is no longer active must leave the newer one registered, or a
  // late shutdown of the old one would unregister its successor.
  ThudraManagerInstance::ClearInstance(manager);
  EXPECT_EQ(ThudraManagerInstance::GetInstance(false), &second);
  // The earlier manager keeps its own steps.
  manager->IncrementPhysicsInteractionsLimit();
  StepFixed();
  EXPECT_EQ(manager->PhysicsInteractionsCounter(), 0);
  engine::Destroy(second.gameObject());
  StepFixed();
  // The earlier manager still exists but does not become active again, so the registry is empty
  // until a manager is asked for or added.
  EXPECT_EQ(ThudraManagerInstance::GetInstance(false), nullptr);
}

// Uses a plain engine because the CollisionTest constructor already asks for a manager, which
// would hide the empty state checked first.
TEST(ManagerRegistry, GetInstanceMakesOneDefaultManagerOnlyWhenAsked) {
  testing_support::TestEngine engine;
  engine::RegisterEngineTypes(engine->Types());
  RegisterGameTypes(engine->Types());
  engine::World& world = engine->GetWorld();
  engine::Scene& scene = world.CreateScene("Scenes/Test", -1);
  world.SetActiveScene(scene);
  world.AwakeScene(scene);
  EXPECT_EQ(ThudraManagerInstance::GetInstance(false), nullptr);
  EXPECT_TRUE(world.FindObjectsOfType<ThudraManager>().empty());
  ThudraManager* made = ThudraManagerInstance::GetInstance(true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(ThudraManagerInstance::GetInstance(true), made);
  EXPECT_EQ(world.FindObjectsOfType<ThudraManager>().size(), 1u);
  EXPECT_EQ(made->gameObject().Name(), "Thudra Manager");
  // Mapping is off by default, so rows in the material map have no effect until it is switched on.
  EXPECT_FALSE(made->UseMaterialMapping());
  EXPECT_EQ(made->InteractionResultBuffer().size(), 8u);
  EXPECT_EQ(made->MaterialCompositionBuffer().size(), 8u);
}

}  // namespace
}  // namespace game::collision_testing
