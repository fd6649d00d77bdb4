/*
 * Covers the small helpers shared by the game code: picks from sequences, number and path
 * arithmetic, timers, event subscriptions, cancellation sources, enum attributes and angle
 * changes. The tests are independent and build their own state. Many pass an output argument that
 * already holds a telling value, so a helper that leaves it untouched on failure can be told from
 * one that resets it. Tests that depend on chance install a seeded random source for their own
 * scope.
 */
#include <gtest/gtest.h>

#include <array>
#include <list>
#include <stdexcept>

#include "game/base/utils/async_extensions.h"
#include "game/base/utils/enum_extension.h"
#include "game/base/utils/extension_utilities.h"
#include "game/base/utils/subscriptions.h"
#include "game/base/utils/timer.h"
#include "game/base/utils/transform_extensions.h"

namespace game {
namespace {

// Has default member values and a defaulted comparison, so a reset output can be checked against
// Pair{} in one step.
struct Pair {
  int a = 0;
  float b = 0;
  bool operator==(const Pair&) const = default;
};

TEST(ExtensionUtilities, TryGetRandomOfEmptyGivesDefault) {
  Pair out{3, 4};
  EXPECT_FALSE(ExtensionUtilities::TryGetRandom(std::vector<Pair>{}, out));
  // A failed pick overwrites the output with the default value; the old {3, 4} does not survive.
  EXPECT_EQ(out, Pair{});
  std::list<int> seq{7};
  int one = 0;
  EXPECT_TRUE(ExtensionUtilities::TryGetRandom(seq, one));
  EXPECT_EQ(one, 7);
  std::array<int, 0> none{};
  EXPECT_FALSE(ExtensionUtilities::TryGetRandom(none, one));
}

// A pose from an empty pick is all zeros, not the identity pose a new record
// (or one read from content) starts with.
TEST(ExtensionUtilities, EmptyPicksOfPosesAreAllZero) {
  const engine::Quaternion zeroRotation(0, 0, 0, 0);
  auto expectZero = [&](const TransformPoint& p) {
    EXPECT_EQ(p.Position, engine::Vector3(0));
    EXPECT_EQ(p.Rotation, zeroRotation);
    EXPECT_EQ(p.Scale, engine::Vector3(0));
    EXPECT_FALSE(p.IsLocal);
  };
  // Every field starts out non-zero, IsLocal included, so each zero checked afterwards must have
  // been written by the failed pick.
  TransformPoint point({1, 2, 3}, engine::math::Identity(), {2, 2, 2}, true);
  EXPECT_FALSE(ExtensionUtilities::TryGetRandom(std::vector<TransformPoint>{}, point));
  expectZero(point);
  TweenPoint tween({1, 2, 3}, engine::math::Identity(), true, 4, engine::Ease::Linear);
  EXPECT_FALSE(ExtensionUtilities::TryGetRandom(std::list<TweenPoint>{}, tween));
  expectZero(tween.Position);
  EXPECT_EQ(tween.Duration, 0);
  EXPECT_EQ(tween.Ease, engine::Ease::Unset);
  // A default pose has the identity rotation and a scale of one, so it differs from the all-zero
  // pose expected after the next call.
  point = TransformPoint();
  std::vector<TransformPoint> unweighted{TransformPoint()};
  // One element whose weight is zero leaves nothing to draw from, and the result is the same as
  // for an empty sequence.
  EXPECT_FALSE(ExtensionUtilities::TryGetRandomElementByWeight(unweighted, [](const TransformPoint&) { return 0.0; }, point));
  expectZero(point);

  EXPECT_EQ(TransformPoint().Rotation, engine::math::Identity());
  EXPECT_EQ(TransformPoint().Scale, engine::math::kOne);
  EXPECT_EQ(TweenPoint().Position.Scale, engine::math::kOne);
}

TEST(ExtensionUtilities, WeightedPickNeverChoosesZeroWeight) {
  // The fixed seed makes the 200 draws the same on every run.
  engine::ScopedRandomSource seed(42);
  std::vector<int> items{10, 20, 30};
  for (int i = 0; i < 200; ++i) {
    int picked = 0;
    ASSERT_TRUE(ExtensionUtilities::TryGetRandomElementByWeight(items, [](int v) { return v == 20 ? 0.0 : 1.0; }, picked));
    EXPECT_NE(picked, 20);
  }
  int picked = 5;
  EXPECT_FALSE(ExtensionUtilities::TryGetRandomElementByWeight(items, [](int) { return 0.0; }, picked));
  EXPECT_EQ(picked, 0);
}

TEST(ExtensionUtilities, NearestPoint) {
  std::vector<int> one{9};
  int nearest = 0;
  // A single element comes back without validation.
  EXPECT_TRUE(ExtensionUtilities::TryGetNearestPoint(one, [](int) { return 1.0f; }, nearest, [](const int&) { return false; }));
  EXPECT_EQ(nearest, 9);
  // 3 and -3 both lie at distance 3, which sets up the tie.
  std::vector<int> many{5, 3, -3, 8};
  EXPECT_TRUE(ExtensionUtilities::TryGetNearestPoint(many, [](int v) { return static_cast<float>(std::abs(v)); }, nearest));
  EXPECT_EQ(nearest, 3);  // ties keep the earlier element
  // The check leaves 5 and 8, and 5 is the nearer one.
  EXPECT_TRUE(ExtensionUtilities::TryGetNearestPoint(many, [](int v) { return static_cast<float>(std::abs(v)); }, nearest,
                                                      [](const int& v) { return v > 4; }));
  EXPECT_EQ(nearest, 5);
  // With several elements the check does apply, so rejecting them all fails, unlike the single
  // element above.
  EXPECT_FALSE(ExtensionUtilities::TryGetNearestPoint(many, [](int) { return 1.0f; }, nearest, [](const int&) { return false; }));
}

TEST(ExtensionUtilities, PercentageChanceBounds) {
  engine::ScopedRandomSource seed(7);
  for (int i = 0; i < 100; ++i) {
    // Repeated draws show that the result at or beyond either bound does not depend on the random
    // number.
    EXPECT_FALSE(ExtensionUtilities::GetPercentageChance(0));
    EXPECT_FALSE(ExtensionUtilities::GetPercentageChance(-5));
    EXPECT_TRUE(ExtensionUtilities::GetPercentageChance(100));
    EXPECT_TRUE(ExtensionUtilities::GetPercentageChance(250));
  }
}

TEST(ExtensionUtilities, NormalizeDistanceAndConversions) {
  EXPECT_FLOAT_EQ(ExtensionUtilities::Normalize(5, 0, 10), 0.5f);
  EXPECT_FLOAT_EQ(ExtensionUtilities::Normalize(-3, 0, 10), 0.0f);
  EXPECT_FLOAT_EQ(ExtensionUtilities::Normalize(30, 0, 10), 1.0f);
  // A reversed range clamps below the first bound, then above the second.
  struct Case {
    // The lower bound is tested first. With min 10 and max 0, the value 5 is below 10 and gives 0,
    // while 10 is not below 10 but is above 0 and gives 1.
    float value, min, max, expected;
  } reversed[] = {{5, 10, 0, 0}, {-3, 10, 0, 0}, {20, 10, 0, 1}, {10, 10, 0, 1}};
  for (const Case& c : reversed)
    EXPECT_FLOAT_EQ(ExtensionUtilities::Normalize(c.value, c.min, c.max), c.expected) << c.value;
  // The path has legs of 5 (a 3-4-5 triangle) and 1, in total 6.
  EXPECT_FLOAT_EQ(ExtensionUtilities::GetDistance({{0, 0, 0}, {3, 4, 0}, {3, 4, 1}}), 6.0f);
  EXPECT_FLOAT_EQ(ExtensionUtilities::GetDistance({{1, 1, 1}}), 0.0f);
  EXPECT_TRUE(ExtensionUtilities::ToBool(2));
  EXPECT_FALSE(ExtensionUtilities::ToBool(0));
  EXPECT_EQ(ExtensionUtilities::ToInt(true), 1);
}

TEST(ExtensionUtilities, IndexAndTimeOfPathSegments) {
  // The three shares add up to 1, so a time between 0 and 1 falls into one of them.
  std::vector<PathSegment> segments{{0.25f}, {0.25f}, {0.5f}};
  struct Case {
    float time;
    int index;
    // Progress inside the chosen segment, from 0 to 1. Time 0.3 is 0.05 into the second segment,
    // and 0.05 / 0.25 = 0.2. Time 0.9 is 0.4 into the third, and 0.4 / 0.5 = 0.8. A time exactly
    // on a boundary belongs to the earlier segment: 0.25 gives index 0 at 1.0.
    float segmentTime;
  } cases[] = {{0.3f, 1, 0.2f}, {0.25f, 0, 1.0f}, {0.0f, 0, 0.0f}, {0.9f, 2, 0.8f}};
  for (const Case& c : cases) {
    int index = -1;
    float t = -1;
    ExtensionUtilities::GetIndexAndTime(segments, c.time, index, t);
    EXPECT_EQ(index, c.index) << c.time;
    EXPECT_NEAR(t, c.segmentTime, 1e-5f) << c.time;
  }
  int index = 0;
  float t = 0;
  ExtensionUtilities::GetIndexAndTime({{1.0f}}, 0.7f, index, t);
  EXPECT_FLOAT_EQ(t, 0.7f);
  // An empty path and a negative time are both rejected with an exception, not clamped.
  EXPECT_THROW(ExtensionUtilities::GetIndexAndTime({}, 0.5f, index, t), std::invalid_argument);
  EXPECT_THROW(ExtensionUtilities::GetIndexAndTime(segments, -0.1f, index, t), std::invalid_argument);
}

class Action : public IEvent {
public:
  explicit Action(std::vector<int>& log, int id) : log_(log), id_(id) {}
  bool TryInvoke() override {
    log_.push_back(id_);
    // Odd ids report false. As 1 does so and 2 and 3 still run, Invoke must not stop at an action
    // that fails.
    return id_ % 2 == 0;
  }

private:
  // Held by reference and shared by all the actions of a test, so the log must outlive them.
  std::vector<int>& log_;
  int id_;
};

TEST(ExtensionUtilities, InvokeRunsEveryActionInOrder) {
  std::vector<int> log;
  std::vector<engine::InterfaceRef<IEvent>> events;
  events.emplace_back(std::make_unique<Action>(log, 1));
  events.emplace_back(std::make_unique<Action>(log, 2));
  events.emplace_back(std::make_unique<Action>(log, 3));
  ExtensionUtilities::Invoke(events);
  // A null list is accepted and adds nothing to the log.
  ExtensionUtilities::Invoke(nullptr);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST(Timer, FiresOnceUntilRestarted) {
  EXPECT_THROW(Timer(-1), std::invalid_argument);
  Timer timer(100);
  int fired = 0;
  timer.OnTimeOver.Subscribe([&] { ++fired; });
  timer.Update(60);
  // 60 + 40 reaches the limit of 100 exactly, which already counts as over. The further 500 must
  // not fire again.
  timer.Update(40);
  timer.Update(500);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(timer.TimeOver());
  // Dropping resets the elapsed time but leaves the timer over; Restart is what arms it for the
  // second firing.
  timer.DropTimer();
  EXPECT_EQ(timer.CurrentTime(), 0);
  EXPECT_TRUE(timer.TimeOver());
  timer.Restart();
  timer.Update(100);
  EXPECT_EQ(fired, 2);
  EXPECT_THROW(timer.StartNewTimer(-0.5f), std::invalid_argument);
  // A new duration also clears the finished state, with no separate Restart.
  timer.StartNewTimer(10);
  EXPECT_FALSE(timer.TimeOver());
  EXPECT_EQ(timer.MaxTime(), 10);
}

TEST(Subscriptions, UnsubscribeAllThenReuse) {
  engine::Event<> source;
  int calls = 0;
  Subscriptions subs;
  subs.UnsubscribeAll();  // empty: nothing happens
  subs.Add(std::make_shared<EventSubscription<engine::Event<>>>(source, [&] { ++calls; }));
  source.Raise();
  subs.UnsubscribeAll();
  source.Raise();
  EXPECT_EQ(calls, 1);
  // Adds 10 where the first handler added 1, so the total tells them apart: 1 + 10 = 11, while a
  // first handler still attached would make it 12.
  subs.Add(std::make_shared<EventSubscription<engine::Event<>>>(source, [&] { calls += 10; }));
  source.Raise();
  subs.Unsubscribe();
  source.Raise();
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(subs.Count(), 0u);
}

TEST(AsyncExtensions, RefreshAndCancelAndDispose) {
  CancellationSource source;
  engine::CancellationTokenSource& fresh = AsyncExtensions::Refresh(source);
  engine::CancellationToken token = fresh.Token();
  int cancels = 0;
  auto registration = token.Register([&] { ++cancels; });
  AsyncExtensions::CancelAndDispose(source);
  // The first call has already cleared the source, so the second finds nothing to cancel and the
  // callback count stays at 1.
  AsyncExtensions::CancelAndDispose(source);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(source, nullptr);
  AsyncExtensions::TryCancel(source);  // nothing to cancel
  engine::CancellationToken second = AsyncExtensions::Refresh(source).Token();
  EXPECT_FALSE(second.IsCancellationRequested());
  // Refreshing replaces the source and cancels the one it held, so the second token becomes
  // cancelled while the third starts out clean.
  engine::CancellationToken third = AsyncExtensions::Refresh(source).Token();
  EXPECT_TRUE(second.IsCancellationRequested());
  EXPECT_FALSE(third.IsCancellationRequested());
}

enum class Slot { A, B };
ENGINE_ENUM(Slot, A, B)
struct Label {
  const char* text = "";
};

}  // namespace

// A specialization has to be declared in a namespace that encloses its template, so the unnamed
// namespace is closed before it and reopened after it.
template <>
struct EnumAttributeTable<Label, Slot> {
  // A is listed twice and B not at all, which covers both the rule that the last entry wins and
  // the missing attribute.
  static std::vector<std::pair<Slot, Label>> Entries() { return {{Slot::A, {"first"}}, {Slot::A, {"last"}}}; }
};

namespace {
TEST(EnumExtension, LastAttributeCountsAndMissingThrows) {
  Label label;
  EXPECT_TRUE(EnumExtension::TryGetAttribute(Slot::A, label));
  EXPECT_STREQ(label.text, "last");
  EXPECT_FALSE(EnumExtension::TryGetAttribute(Slot::B, label));
  try {
    EnumExtension::GetAttribute<Label>(Slot::B);
    FAIL();
  } catch (const std::domain_error& e) {
    EXPECT_STREQ(e.what(), "B doesn't have Label attribute");
  }
}

TEST(TransformExtensions, NegativeAngles) {
  // Angles above 180 are brought down by a full turn, 270 - 360 = -90, while 180 itself and 10
  // stay as they are.
  EXPECT_EQ(TransformExtensions::GetNegativeAngles({270, 180, 10}), engine::Vector3(-90, 180, 10));
  EXPECT_EQ(TransformExtensions::ChangeY({1, 2, 3}, 9), engine::Vector3(1, 9, 3));
}
}  // namespace
}  // namespace game
