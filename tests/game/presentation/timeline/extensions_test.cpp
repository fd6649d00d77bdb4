/*
 * Covers a tolerant comparison of times and the backward play of a timeline director. Backward
 * play depends on a single ExtensionObject, which Init creates in the persistent scene and which
 * must exist before ReversePlay is called. ReversePlay switches the director to manual time and
 * lowers that time at the end of each frame; at zero the director stops and returns to game time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "game/presentation/timeline/extension_object.h"
#include "game/presentation/timeline/timeline_extensions.h"
#include "tests/game/presentation/presentation_fixture.h"

namespace game::presentation_test {
namespace {

TEST(TimelineExtensionsTest, ApproxEqualsComparesAsFloatsWithinAMillionth) {
  struct Case {
    double a, b;
    bool equal;
  };
  // The tolerance grows with the values: at 1000 it is about 0.001, so a difference of 0.0005
  // passes and 0.002 does not. Near zero it shrinks to almost nothing, which is why 0 and 1e-12
  // differ.
  for (const Case& c : {Case{1, 1, true}, Case{1000, 1000.0005, true}, Case{1000, 1000.002, false},
                        Case{0.1, 0.1f, true},  // a float's rounding is no difference
                        Case{0, 0, true}, Case{0, 1e-12, false}, Case{-2, -2.000001, true}, Case{2, -2, false}}) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
    EXPECT_EQ(TimelineExtensions::ApproxEquals(c.a, c.b), c.equal);
    EXPECT_EQ(TimelineExtensions::ApproxEquals(c.a, static_cast<float>(c.b)), c.equal);
  }
}

class ExtensionObjectTest : public ::testing::Test, public PresentationFixture {
protected:
  // One second, so a full backward play takes about 60 frames.
  ExtensionObjectTest() { timeline_.duration = 1; }

  engine::PlayableDirector& MakeDirector() {
    engine::GameObject& go = Create("Director");
    // The object stays inactive until the asset is set, so the director never wakes without a
    // timeline.
    go.SetActive(false);
    auto& director = go.AddComponent<engine::PlayableDirector>();
    director.SetPlayableAsset(&timeline_);
    go.SetActive(true);
    return director;
  }

  engine::TimelineAsset timeline_;
};

TEST_F(ExtensionObjectTest, TheFirstInstanceLivesOnAcrossScenesAndASecondDestroysItself) {
  // The instance is reached through a static call, so this also shows that no earlier test left
  // one behind.
  EXPECT_EQ(ExtensionObject::Instance(), nullptr);
  ExtensionObject::Init();
  ExtensionObject* first = ExtensionObject::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().Name(), "ExtensionObject");
  EXPECT_EQ(&first->gameObject().GetScene(), &Engine().GetWorld().PersistentScene());

  engine::GameObject& second = Create("Second");
  second.AddComponent<ExtensionObject>();
  // The second object removes itself within this step, and the first stays the instance.
  Engine().Step();
  EXPECT_EQ(Engine().GetWorld().FindObject("Second"), nullptr);
  EXPECT_EQ(ExtensionObject::Instance(), first);

  // Loading a scene leaves the instance alone because it lives in the persistent scene.
  ASSERT_NE(Engine().Scenes().LoadScene("Scenes/A"), nullptr);
  EXPECT_EQ(ExtensionObject::Instance(), first);
  engine::Destroy(first->gameObject());
  Engine().Step();
  EXPECT_EQ(ExtensionObject::Instance(), nullptr);
}

TEST_F(ExtensionObjectTest, ReversePlayStepsBackByTheScaledDeltaAndStopsAtZero) {
  ExtensionObject::Init();
  struct Case {
    const char* name;
    double from;       // where the director rests
    double startsAt;   // where the backward play starts
  };
  // A director resting at 0 has nothing to rewind, so it starts from the end at 1. From 0.5 it
  // starts where it is.
  for (const Case& c : {Case{"at the start", 0, 1}, Case{"at the end", 1, 1}, Case{"mid-way", 0.5, 0.5}}) {
    SCOPED_TRACE(c.name);
    engine::PlayableDirector& director = MakeDirector();
    director.SetTime(c.from);
    std::vector<double> stops;
    director.stopped.Subscribe([&](engine::PlayableDirector& d) { stops.push_back(d.Time()); });
    director.Play();
    TimelineExtensions::ReversePlay(director);
    EXPECT_EQ(director.TimeUpdateMode(), engine::DirectorUpdateMode::Manual);
    EXPECT_DOUBLE_EQ(director.Time(), c.startsAt);
    Engine().Step();  // the first end of frame: still there
    EXPECT_DOUBLE_EQ(director.Time(), c.startsAt);
    Engine().Step();
    EXPECT_NEAR(director.Time(), c.startsAt - 1.0 / 60, 1e-6);
    // The scaled delta is now zero, so ten frames must not move the time.
    Engine().SetTimeScale(0);
    Engine().RunFrames(10);
    EXPECT_NEAR(director.Time(), c.startsAt - 1.0 / 60, 1e-6) << "a pause holds it";
    Engine().SetTimeScale(1);
    // At most 59 of the 60 steps from 1 to 0 remain, so 70 frames leave some room.
    ASSERT_TRUE(Engine().RunUntil([&] { return !stops.empty(); }, 70));
    EXPECT_EQ(director.TimeUpdateMode(), engine::DirectorUpdateMode::GameTime);
    EXPECT_FALSE(director.IsPlaying());
    // Each case makes its own director, so this one is removed before the next is created.
    engine::Destroy(director.gameObject());
    Engine().Step();
  }
}

TEST_F(ExtensionObjectTest, WithoutAnInstanceReversePlayLogsAndDoesNothing) {
  engine::ScopedLogCapture log;
  engine::PlayableDirector& director = MakeDirector();
  // Init was not called, so there is no object to run the routine, and the director must keep its
  // game-time mode.
  TimelineExtensions::ReversePlay(director);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Cannot play Director backwards: there is no ExtensionObject"));
  EXPECT_EQ(director.TimeUpdateMode(), engine::DirectorUpdateMode::GameTime);
}

TEST_F(ExtensionObjectTest, ADirectorDestroyedMidWayEndsTheRoutine) {
  ExtensionObject::Init();
  engine::PlayableDirector& director = MakeDirector();
  TimelineExtensions::ReversePlay(director);
  // Three frames are far from the 60 a full rewind takes, so the director is destroyed while the
  // routine is still stepping it.
  Engine().RunFrames(3);
  engine::Destroy(director.gameObject());
  Engine().RunFrames(3);
  EXPECT_NE(ExtensionObject::Instance(), nullptr);
}

}  // namespace
}  // namespace game::presentation_test
