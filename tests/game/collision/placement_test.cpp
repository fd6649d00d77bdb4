// Decal and particle interactions: what they place for which records, the
// intervals of continuous results, the pools behind them and the alignment of
// what they place.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "engine/core/random.h"
#include "engine/scene/scene_manager.h"
#include "game/collision/alignment.h"
#include "game/collision/thudra_decals.h"
#include "game/collision/thudra_particles.h"
#include "tests/game/collision/collision_fixture.h"

namespace game::collision_testing {
namespace {

using engine::Vector3;

class Placement : public CollisionTest {
protected:
  Placement() {
    decals.SetDecalObjectTemplate(Template<ThudraDecalBase>("Collision/Decal"));
    bursts.SetParticleObjectTemplate(Template<ThudraParticlesBase>("Collision/Burst"));
    // Both interactions sit in one set of the crate's material, so a single record can place a
    // decal and a burst together.
    material.AddInteractionSet(AnySet({&decals, &bursts}));
    self.material = &material;
  }
  template <class T>
  engine::TemplateRef<T> Template(const std::string& key) {
    return engine::TemplateRef<T>(&engine_->Content().LoadTemplate(key));
  }
  // A record of the crate against `other` at the point, normal up.
  InteractionData Record(std::int32_t type, const Vector3& velocity, const Vector3& point,
                         engine::GameObject* other = nullptr) {
    // The velocity and the point vary by caller, while the normal stays +Y. Without `other` the
    // record points at host, so a test that destroys host must pass its own object.
    InteractionData r;
    r.InteractionType = type;
    r.Velocity = velocity;
    r.Point = point;
    r.Normal = {0, 1, 0};
    r.ThisObject = &crate;
    r.OtherObject = other ? other : &host;
    return r;
  }
  void Hit(float speed, const Vector3& at = {0, 0, 0}, engine::GameObject* other = nullptr) {
    // The speed runs straight against the normal, so the whole of it counts as impact. This is the
    // one-shot path; SlideAt takes the continuous one.
    ThudraManagerInstance::ProcessInteraction(
        Record(InteractionData::InteractionTypeCollision, {0, -speed, 0}, at, other), &self);
  }
  // One physics step in which the crate slides along +x at `x`.
  void SlideAt(float x, std::int32_t type = InteractionData::InteractionTypeSlide) {
    // The step comes first, so each call is the single refresh of its own fixed step. Calls in a
    // row keep one interaction alive; StepFixed(2) without a call lets it lapse.
    StepFixed();
    ThudraManagerInstance::ProcessContinuousInteraction(Record(type, {3, 0, 0}, {x, 0, 0}), self);
  }
  // The pooled objects of kind T that are placed now.
  template <class T>
  std::vector<T*> InUse() {
    // Walks the pools instead of the scene, so decals are found whatever object they are attached
    // to. A dynamic_cast of null gives null, so entries whose object has been destroyed are passed
    // over.
    std::vector<T*> out;
    auto collect = [&](const auto& group) {
      for (const auto& pool : group.Pools())
        for (const auto& entry : pool->Objects())
          if (auto* t = dynamic_cast<T*>(entry.Get()); t && !t->IsAvailable()) out.push_back(t);
    };
    // Decals and particles live in separate pool groups; the type asked for picks the group at
    // compile time.
    if constexpr (std::is_base_of_v<ThudraDecalBase, T>) collect(ThudraDecalPool::poolGroup());
    else collect(ThudraParticlePool::poolGroup());
    return out;
  }

  ThudraDecalInteraction& decals = Keep<ThudraDecalInteraction>("Decals");
  ThudraParticleInteraction& bursts = Keep<ThudraParticleInteraction>("Bursts");
  ThudraMaterial& material = Material("Crate", 1, /*fallback*/ 1);
  engine::GameObject& crate = Make("Crate");
  FakeObject& self = crate.AddComponent<FakeObject>();
  engine::GameObject& host = Make("Host", {0, -0.5f, 0});
};

TEST_F(Placement, WithTheDefaultsAHitOf2PlacesADecalAndABurstAndSlidesNothingUntilAsked) {
  // Just under the default threshold of 2, so nothing may be placed; the hit of exactly 2 below is
  // the first that counts.
  Hit(1.9f);
  EXPECT_TRUE(InUse<ThudraDecal>().empty());
  EXPECT_TRUE(InUse<ThudraParticles>().empty());
  Hit(2);
  ASSERT_EQ(InUse<ThudraDecal>().size(), 1u);
  ASSERT_EQ(InUse<ThudraParticles>().size(), 1u);
  ThudraDecal& decal = *InUse<ThudraDecal>()[0];
  EXPECT_EQ(decal.gameObject().Path(), "Host/Decal_0");  // stuck to the object it hit
  // The contact is at y 0, so the 0.01 is the lift along the normal.
  EXPECT_NEAR(decal.transform().Position().y, 0.01f, 1e-6f);
  // The test never adds this manager to the host; attaching the first decal brings it along.
  EXPECT_EQ(host.GetComponent<ThudraDecalManager>()->AttachedDecals().size(), 1u);
  EXPECT_TRUE(InUse<ThudraParticles>()[0]->Systems()[0]->IsEmitting());
  EXPECT_EQ(manager->CurrentActiveContinuousInteractionCount(), 0);  // hits hold no slot

  for (std::int32_t type : {InteractionData::InteractionTypeSlide, InteractionData::InteractionTypeRoll}) {
    SlideAt(0, type);
    EXPECT_EQ(InUse<ThudraDecal>().size(), 1u);
  }
  decals.SetCreateOnSlide(true);
  bursts.SetEmitOnRoll(true);
  // The first record of a new slide places its decal at once; the interval matters only for the
  // refreshes after it.
  SlideAt(0);
  EXPECT_EQ(InUse<ThudraDecal>().size(), 2u);
  SlideAt(0, InteractionData::InteractionTypeRoll);
  EXPECT_EQ(InUse<ThudraParticles>().size(), 2u);
}

TEST_F(Placement, DecalsByDistanceComeOnlyOnceTheContactIsTheIntervalFromTheLast) {
  decals.SetCreateOnSlide(true);
  struct Step {
    float x;
    std::size_t decals;
  };
  // The distance runs from the last placed decal, not from the last contact. From 0, 0.3 is too
  // near and 0.6 is enough; from 0.6, 0.9 is only 0.3 away while 1.1 is 0.5 away and places the
  // third. Contacts follow each other by 0.3 at most, so measuring from the previous contact would
  // stop after the first decal.
  for (const Step& s : {Step{0, 1}, Step{0.3f, 1}, Step{0.6f, 2}, Step{0.9f, 2}, Step{1.1f, 3}}) {
    SCOPED_TRACE(s.x);
    SlideAt(s.x);
    EXPECT_EQ(InUse<ThudraDecal>().size(), s.decals);
  }
  EXPECT_EQ(manager->CurrentActiveContinuousInteractionCount(), 1);
  StepFixed(2);  // not refreshed: retired; placed decals stay
  EXPECT_EQ(manager->CurrentActiveContinuousInteractionCount(), 0);
  EXPECT_EQ(InUse<ThudraDecal>().size(), 3u);
}

TEST_F(Placement, BurstsByTimeComeWhenTheRefreshesFixedStepsReachTheInterval) {
  bursts.SetEmitOnSlide(true);
  // Equal ends leave nothing to chance. Nine refreshes make 0.18 s and ten make 0.20 s, so 0.19
  // lies clear of both and rounding in the sum cannot move the result by one refresh.
  bursts.EmissionInterval() = {0.19f, 0.19f};  // reached at the tenth refresh of 0.02 s
  decals.SetCreateOnHit(false);
  // Starts the interaction and gives the first burst; the loop then counts refreshes from 1.
  SlideAt(0);
  for (int i = 1; i <= 10; ++i) {
    SlideAt(0);
    EXPECT_EQ(InUse<ThudraParticles>().size(), i < 10 ? 1u : 2u) << i;
  }
}

// A result taken from its pool again is one that counted before: its count
// starts at 0, so its second burst waits the whole interval.
TEST_F(Placement, AResultProcessedAgainCountsItsIntervalFromZero) {
  // Driven by hand instead of through the manager, so KeepAlive calls are the only thing that
  // moves its counter.
  auto result = std::make_unique<ParticleInteractionResult>();
  ParticleInteractionResult refresh;
  refresh.OriginalData = Record(1, {3, 0, 0}, {0, 0, 0});
  // Goes through the whole cycle of Retrieve, filling and Process. The fields are filled again on
  // each start, so the second run does not depend on what Dispose leaves in them.
  auto start = [&] {
    result->Retrieve();
    result->ParticlesTemplate = Template<ThudraParticlesBase>("Collision/Burst");
    result->EmissionInterval = {0.19f, 0.19f};
    result->EmissionIntervalType = InteractionIntervalType::Time;
    result->OriginalData = Record(1, {3, 0, 0}, {0, 0, 0});
    result->Process(&self);
  };
  start();
  // Five refreshes of 0.02 s leave 0.1 on the counter, about half the interval. If that were
  // carried over, the second run would burst at its fifth refresh (0.2) instead of its tenth.
  for (int i = 0; i < 5; ++i) result->KeepAlive(refresh);
  EXPECT_NEAR(result->Interval().intervalCounter, 0.1f, 1e-6f);
  result->Dispose();
  start();
  EXPECT_EQ(result->Interval().intervalCounter, 0);
  // Read after the second start, so the burst that Process gives is already included. Nine
  // refreshes reach 0.18 and add nothing; the tenth reaches 0.20 and adds one.
  std::size_t before = InUse<ThudraParticles>().size();
  for (int i = 1; i <= 9; ++i) result->KeepAlive(refresh);
  EXPECT_EQ(InUse<ThudraParticles>().size(), before);
  result->KeepAlive(refresh);
  EXPECT_EQ(InUse<ThudraParticles>().size(), before + 1);
  result->Dispose();
}

TEST_F(Placement, TheFiftyFirstDecalReusesTheOldestWhichLeavesItsFormerObjectFirst) {
  Hit(5);
  engine_->Step();  // the first decal is the only one of its frame
  // Adds 49 to the first decal, so all 50 places are taken and the next hit has to reuse one.
  for (int i = 1; i < 50; ++i) Hit(5);
  // A reference to the manager's own list, not a copy, so the later size check sees the list as it
  // is after the reuse.
  auto& hostDecals = host.GetComponent<ThudraDecalManager>()->AttachedDecals();
  ASSERT_EQ(hostDecals.size(), 50u);
  // The pointer is kept now, because entry 0 will be another decal once the oldest has left.
  ThudraDecalBase* oldest = hostDecals[0].Get();
  engine::GameObject& other = Make("Other", {5, 0, 0});
  Hit(5, {5, 0, 0}, &other);
  // 49 here and 1 on the other object: the decal was taken off its old manager, so no decal is
  // listed by two of them.
  EXPECT_EQ(hostDecals.size(), 49u);
  auto* otherManager = other.GetComponent<ThudraDecalManager>();
  ASSERT_NE(otherManager, nullptr);
  ASSERT_EQ(otherManager->AttachedDecals().size(), 1u);
  EXPECT_EQ(otherManager->AttachedDecals()[0].Get(), oldest);
  EXPECT_EQ(oldest->transform().Parent(), &other.transform());
  EXPECT_EQ(static_cast<ThudraDecal*>(oldest)->ParentObject(), otherManager);
}

TEST_F(Placement, DestroyingTheHostReturnsItsDecalsToThePoolInactive) {
  Hit(5);
  Hit(5, {1, 0, 0});
  // A Ref can tell whether its object still exists, which a plain pointer cannot once the host is
  // destroyed.
  std::vector<engine::Ref<ThudraDecal>> placed;
  for (ThudraDecal* d : InUse<ThudraDecal>()) placed.emplace_back(d);
  ASSERT_EQ(placed.size(), 2u);
  engine::Destroy(host);
  // The step lets the destruction take effect before the decals are looked at.
  engine_->Step();
  for (const auto& d : placed) {
    ASSERT_TRUE(d) << "destroyed with its host";
    EXPECT_FALSE(d->gameObject().ActiveSelf());
    // Back under the pool's own object. Had they stayed children of the host, they would have been
    // destroyed along with it.
    EXPECT_EQ(d->transform().Parent()->gameObject().Name(), "Object Pool (Decal)");
    EXPECT_EQ(d->ParentObject(), nullptr);
  }
  // They are placed again later.
  engine::GameObject& floor = Make("Floor");
  // The fixture's host is gone, so the new floor is passed explicitly; Hit would otherwise fall
  // back to it.
  Hit(5, {0, 0, 0}, &floor);
  ASSERT_EQ(InUse<ThudraDecal>().size(), 1u);
  ThudraDecal* again = InUse<ThudraDecal>()[0];
  EXPECT_TRUE(again == placed[0].Get() || again == placed[1].Get());
  EXPECT_EQ(again->transform().Parent(), &floor.transform());
}

// A decal that does not leave its manager when it is made available.
class StubbornDecal : public ThudraDecalBase {
public:
  int PoolSize() const override { return 1; }
  void SetPoolSize(int) override {}
  ObjectPoolFallbackMode PoolFallbackMode() const override { return ObjectPoolFallbackMode::None; }
  void SetPoolFallbackMode(ObjectPoolFallbackMode) override {}
  // Does nothing, because the test attaches this decal by hand and never has it placed.
  void SetupDecal(const DecalInteractionResult&, const Vector3&, const Vector3&) override {}
};

TEST_F(Placement, ReleasingDecalsTakesEachOffFirstAndSkipsTheGoneOnes) {
  Hit(5);
  Hit(5, {1, 0, 0});
  ThudraDecalManager& manager = *host.GetComponent<ThudraDecalManager>();
  engine::GameObject& stubborn = Make("Stubborn");
  manager.AddDecal(stubborn.AddComponent<StubbornDecal>());
  // Leaves the list as a live decal, a gone one and the stubborn one, so the release meets all
  // three kinds in one pass.
  engine::Destroy(manager.AttachedDecals()[1]->gameObject());
  engine_->Step();
  ASSERT_EQ(manager.AttachedDecals().size(), 3u);
  // The destroyed decal still occupies its entry as an empty reference, so code that walks this
  // list has to check each entry before using it.
  ASSERT_FALSE(manager.AttachedDecals()[1]);
  // Each entry must be removed by the manager itself. A loop that waited for decals to detach
  // themselves would never finish with StubbornDecal, which stays attached.
  manager.ReleaseAllDecals();  // ends, and throws nothing
  EXPECT_TRUE(manager.AttachedDecals().empty());
  EXPECT_FALSE(stubborn.ActiveSelf());
  EXPECT_EQ(InUse<ThudraDecal>().size(), 0u);
}

TEST_F(Placement, ADecalDestroyedWithItsSceneIsSkippedThenRefilledAtItsIndexAfterTheNextLoad) {
  engine::SceneManager& scenes = engine_->Scenes();
  ASSERT_NE(scenes.LoadScene("Scenes/A"), nullptr);
  engine::GameObject& levelHost = *engine_->GetWorld().FindObject("Host");
  Hit(5, {0, 0, 0}, &host);       // decal 0 on the test scene's host
  Hit(5, {0, 0, 0}, &levelHost);  // decal 1 on the level's host
  ThudraDecalPool& pool = *ThudraDecalPool::poolGroup().Pools()[0].Get();
  // A copy of the reference, so it keeps following the lost decal after the pool has put a new one
  // at index 1.
  engine::Ref<ThudraDecalBase> lost = pool.Objects()[1];
  // Makes sure that the decal at index 1 really hangs on the level's object; otherwise the unload
  // would not take it away.
  ASSERT_EQ(lost->transform().Parent(), &levelHost.transform());
  // The level unloads; the decal goes with it and the pool refills its place once B has loaded.
  int refilledDuringLoad = -1;
  // Looks at the entry while the old scene is going away. The starting value of -1 tells a handler
  // that never ran from an entry found empty (0) or already refilled (1).
  auto token = scenes.sceneUnloaded.Subscribe([&](engine::Scene&) { refilledDuringLoad = pool.Objects()[1].Get() != nullptr; });
  ASSERT_NE(scenes.LoadScene("Scenes/B"), nullptr);
  scenes.sceneUnloaded.Unsubscribe(token);
  EXPECT_EQ(refilledDuringLoad, 0);
  EXPECT_FALSE(lost);
  ThudraDecalBase* refill = pool.Objects()[1].Get();
  ASSERT_NE(refill, nullptr);
  // The replacement takes the name of its index and waits under the pool, available, as an unused
  // entry does.
  EXPECT_EQ(refill->gameObject().Name(), "Decal_1");
  EXPECT_TRUE(refill->IsAvailable());
  EXPECT_EQ(refill->transform().Parent(), &pool.transform());
  EXPECT_EQ(pool.Objects()[0]->transform().Parent(), &host.transform());  // the survivor stays
}

TEST(Alignment, OnAFloorEachAxisPointsItsYAndZAsTheRuleSays) {
  const Vector3 up{0, 1, 0}, down{0, -1, 0}, forward{0, 0, 1}, back{0, 0, -1}, right{1, 0, 0}, left{-1, 0, 0};
  const Vector3 v = right;  // the contact moved along +x
  // The y and z of a case are the world directions that the object's own Y and Z axes must have
  // after the rotation. In the velocity form the second axis follows the movement: YUp turns Z to
  // +x, YDown turns it to -x, and both Z forms turn Y to +x.
  struct Case {
    AlignmentAxis axis;
    bool velocityForm;
    Vector3 y, z;
  };
  const Case cases[] = {
      // Looking along ±up with the up hint up: world forward is the fallback hint.
      {AlignmentAxis::ZDown, false, forward, down},
      {AlignmentAxis::ZUp, false, forward, up},
      {AlignmentAxis::YDown, false, down, back},
      {AlignmentAxis::YUp, false, up, back},
      {AlignmentAxis::ZDown, true, right, down},
      {AlignmentAxis::ZUp, true, right, up},
      {AlignmentAxis::YDown, true, down, left},
      {AlignmentAxis::YUp, true, up, right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.axis) << (c.velocityForm ? " velocity" : " normal"));
    engine::Quaternion q = c.velocityForm ? AlignmentAxisUtilities::GetVelocityRotation(c.axis, up, v)
                                          : AlignmentAxisUtilities::GetRotationForAlignment(c.axis, up);
    // Y and Z together fix the whole rotation, so X needs no check.
    EXPECT_NEAR(engine::math::Distance(q * up, c.y), 0, 1e-5f);
    EXPECT_NEAR(engine::math::Distance(q * forward, c.z), 0, 1e-5f);
  }
}

TEST_F(Placement, AYUpDecalPlacedWithARandomTurnSpinsAboutItsOwnY) {
  std::vector<Vector3> zs;
  // The two words are half the 32-bit range apart, so the random turns they lead to are clearly
  // different.
  for (std::uint32_t word : {0x20000000u, 0xA0000000u}) {
    engine::ScopedRandomSource draws(std::make_unique<ScriptedSource>(std::vector<std::uint32_t>{word}));
    // A new wall in each round, so the decal of this round can be told by its parent from the one
    // still in use.
    engine::GameObject& wall = Make("Wall");
    Hit(5, {0, 0, 0}, &wall);
    ThudraDecal* decal = nullptr;
    for (ThudraDecal* d : InUse<ThudraDecal>())
      if (d->transform().Parent() == &wall.transform()) decal = d;
    ASSERT_NE(decal, nullptr);
    // Hit has already placed the decal with the axis of its template, so SetupDecal is called
    // again by hand for the new axis to take effect.
    decal->SetAxis(AlignmentAxis::YUp);
    DecalInteractionResult result;
    result.OriginalData = Record(0, {0, -5, 0}, {0, 0, 0}, &wall);
    decal->SetupDecal(result, {0, 0, 0}, Vector3(0, 1, 0));
    // A turn about the decal's own Y leaves Up on the normal and shows only in Forward, which is
    // therefore what the two rounds compare.
    EXPECT_NEAR(engine::math::Distance(decal->transform().Up(), Vector3(0, 1, 0)), 0, 1e-5f);
    zs.push_back(decal->transform().Forward());
  }
  // For unit vectors a distance of 0.5 is an angle of about 29 degrees.
  EXPECT_GT(engine::math::Distance(zs[0], zs[1]), 0.5f);
}

class LoopedParticles : public Placement {
protected:
  LoopedParticles() {
    bursts.SetParticleObjectTemplate(Template<ThudraParticlesBase>("Collision/Loop"));
    bursts.SetIsParticleLooped(true);
    bursts.SetEmitOnSlide(true);
    decals.SetCreateOnHit(false);
  }
};

TEST_F(LoopedParticles, TheOneGroupFollowsTheSlideStopsWhenItEndsAndReturnsOnceDead) {
  SlideAt(0);
  ASSERT_EQ(InUse<ThudraParticles>().size(), 1u);
  ThudraParticles& group = *InUse<ThudraParticles>()[0];
  // Twelve refreshes, 0.5 apart. A looped group is moved to each new contact, so the number in use
  // has to stay at 1 however far the slide goes.
  for (float x : {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.5f, 6.0f}) {
    SlideAt(x);
    EXPECT_FLOAT_EQ(group.transform().Position().x, x);
    EXPECT_EQ(InUse<ThudraParticles>().size(), 1u);
  }
  EXPECT_TRUE(group.Systems()[0]->IsEmitting());
  StepFixed(2);  // not refreshed: the result is disposed and stops its group
  EXPECT_FALSE(group.Systems()[0]->IsEmitting());
  // Stopping ends the emission only. The group stays in use until its last particle is dead, so
  // the pool does not lend it out while particles are still visible.
  EXPECT_FALSE(group.IsAvailable());  // its last particles still live
  engine_->RunFrames(10, 0.02);
  EXPECT_TRUE(group.IsAvailable());
}

TEST_F(LoopedParticles, AGroupLentToAHigherPriorityRequestIsLeftAloneByItsOldResult) {
  SlideAt(0);
  ThudraParticles& group = *InUse<ThudraParticles>()[0];
  // A burst of priority 5 takes the only group over.
  ThudraParticleInteraction& urgent = Keep<ThudraParticleInteraction>("Urgent");
  // The same template as the slide's, so both requests draw on the same pool and compete for its
  // group.
  urgent.SetParticleObjectTemplate(Template<ThudraParticlesBase>("Collision/Loop"));
  ThudraMaterial& loud = Material("Loud", 1, 1);
  loud.AddInteractionSet(AnySet({&urgent}));
  engine::GameObject& other = Make("Other");
  FakeObject& important = other.AddComponent<FakeObject>();
  important.material = &loud;
  important.SetPriority(5);
  // The hit lies at x 9 and the slide at 0 and 1, so the group's position shows which request
  // moved it last.
  InteractionData hit = Record(0, {0, -5, 0}, {9, 0, 0});
  ThudraManagerInstance::ProcessInteraction(hit, &important);
  ASSERT_FLOAT_EQ(group.transform().Position().x, 9);
  // The slide is refreshed as usual, but its result no longer holds the group: x must stay at 9
  // and not become 1.
  SlideAt(1);
  EXPECT_FLOAT_EQ(group.transform().Position().x, 9);
  StepFixed(2);  // the slide ends: its result does not stop the group it lost
  // Still emitting after the old result was disposed, so disposal has to check that the group is
  // still its own before stopping it.
  EXPECT_TRUE(group.Systems()[0]->IsEmitting());
  EXPECT_FALSE(group.IsAvailable());
}

}  // namespace
}  // namespace game::collision_testing
