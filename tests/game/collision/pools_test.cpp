// Pools of scene objects: one per template, free objects first, then the fallback.
#include <gtest/gtest.h>

#include "tests/game/collision/collision_fixture.h"

namespace game::collision_testing {
namespace {

using Pools = CollisionTest;

TEST_F(Pools, OnePoolPerTemplateNamedAfterItWithNumberedFreeObjects) {
  ThudraAudioPool::Group& group = ThudraAudioPool::poolGroup();
  ThudraAudioPool* pool = nullptr;
  ASSERT_TRUE(group.GetOrCreatePool(SourceTemplate(), pool));
  ThudraAudioPool* again = nullptr;
  // The size 3 and the None mode given here have no effect: the group finds the existing pool by
  // its template and hands that back, so the checks below still see 20 sources and LowerPriority.
  ASSERT_TRUE(group.GetOrCreatePool(SourceTemplate(), 3, ObjectPoolFallbackMode::None, again));
  EXPECT_EQ(again, pool);
  EXPECT_EQ(group.Pools().size(), 1u);

  EXPECT_EQ(pool->gameObject().Name(), "Object Pool (Source)");
  EXPECT_EQ(&pool->gameObject().GetScene(), &engine_->GetWorld().PersistentScene());
  // The template's own settings: 20 sources, lower-priority fallback.
  ASSERT_EQ(pool->PoolSize(), 20);
  EXPECT_EQ(pool->FallbackMode(), ObjectPoolFallbackMode::LowerPriority);
  EXPECT_EQ(pool->Objects()[0]->gameObject().Name(), "Source_0");
  EXPECT_EQ(pool->Objects()[19]->gameObject().Name(), "Source_19");
  EXPECT_EQ(pool->Objects()[0]->transform().Parent(), &pool->transform());
  EXPECT_TRUE(pool->Objects()[0]->IsAvailable());

  ThudraAudioPool* none = nullptr;
  EXPECT_FALSE(group.GetOrCreatePool({}, none));
  EXPECT_EQ(none, nullptr);

  // The pool's objects are children of the pool, so destroying its game object takes the sources
  // along. The step runs before the checks, which therefore fix the state after a step and not
  // right after the call.
  engine::Destroy(pool->gameObject());
  StepFixed();
  EXPECT_TRUE(group.Pools().empty());
  EXPECT_TRUE(engine_->GetWorld().FindObjectsOfType<ThudraAudioSource>(true).empty());
}

// A pool of plain pooled objects, which stay busy until made available.
using PlainPool = ObjectPool<PooledObject>;

TEST_F(Pools, FallbacksTakeOverTheOldestOrTheLowestPriorityBelowTheRequest) {
  ObjectPoolGroup<PlainPool, PooledObject> group;
  engine::TemplateRef<PooledObject> t(&engine_->Content().LoadTemplate("Collision/Pooled"));
  auto pool = [&](int size, ObjectPoolFallbackMode mode) {
    PlainPool* made = nullptr;
    EXPECT_TRUE(group.CreatePool(t, size, mode, made));
    return made;
  };
  PooledObject* got = nullptr;

  PlainPool* oldest = pool(2, ObjectPoolFallbackMode::Oldest);
  ASSERT_TRUE(oldest->GetObject(0, got));
  PooledObject* first = got;
  // This step puts the two retrievals in different frames. Without it both objects would be
  // equally old and the Oldest mode would have no earlier one to pick.
  StepFixed();
  ASSERT_TRUE(oldest->GetObject(0, got));
  PooledObject* second = got;
  EXPECT_NE(first, second);
  // The count rises on a takeover even though the object was not made available in between, so a
  // holder that saved the count can tell that the same pointer now serves another request.
  std::uint32_t retrievals = first->RetrievalCount();
  ASSERT_TRUE(oldest->GetObject(0, got));
  EXPECT_EQ(got, first);  // retrieved in the earlier frame
  EXPECT_EQ(first->RetrievalCount(), retrievals + 1);

  PlainPool* lower = pool(2, ObjectPoolFallbackMode::LowerPriority);
  ASSERT_TRUE(lower->GetObject(5, got));
  PooledObject* five = got;
  ASSERT_TRUE(lower->GetObject(3, got));
  PooledObject* three = got;
  EXPECT_FALSE(lower->GetObject(3, got));  // nothing strictly below 3
  EXPECT_EQ(got, nullptr);
  // The busy priorities are 5 and 3. A request of 4 may take 3 but not 5, and the object it takes
  // over then carries 4.
  ASSERT_TRUE(lower->GetObject(4, got));
  EXPECT_EQ(got, three);
  EXPECT_EQ(three->Priority(), 4);
  EXPECT_EQ(five->Priority(), 5);

  PlainPool* none = pool(1, ObjectPoolFallbackMode::None);
  ASSERT_TRUE(none->GetObject(0, got));
  // With the one object busy, the None mode refuses even a far higher priority: 100 against 0
  // changes nothing.
  EXPECT_FALSE(none->GetObject(100, got));

  PlainPool* empty = pool(0, ObjectPoolFallbackMode::Oldest);
  EXPECT_FALSE(empty->GetObject(0, got));

  // A freed object is free again, back under its pool with the lowest priority.
  PlainPool* one = pool(1, ObjectPoolFallbackMode::None);
  ASSERT_TRUE(one->GetObject(7, got));
  // The object is detached from the pool first, so that the parent check below shows MakeAvailable
  // putting it back.
  got->transform().SetParent(nullptr);
  got->MakeAvailable();
  EXPECT_TRUE(got->IsAvailable());
  EXPECT_EQ(got->transform().Parent(), &one->transform());
  EXPECT_EQ(got->Priority(), INT_MIN);
  EXPECT_TRUE(one->GetObject(0, got));
}

}  // namespace
}  // namespace game::collision_testing
