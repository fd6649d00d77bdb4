/*
 * Starts moves, scalings and slides that return tasks, advances engine time by known amounts, and
 * compares the transform, the task and the callback counts at each stage. Movers supplies an
 * engine with the needed types registered, and Slides adds a loaded scene whose component drives
 * its own object. Path points carry a linear ease, while the simple movement and the scaling
 * follow the default ease, so tests that sample those midway set it first. The recurring question
 * is how finishing, skipping, stopping, replacing and destroying differ in where the target is
 * left and in whether the callback runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/timeline/register_timeline_types.h"
#include "engine/async/task.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "game/presentation/register_presentation_types.h"
#include "game/presentation/tweens/path_movement.h"
#include "game/presentation/tweens/slide_animation.h"
#include "game/presentation/tweens/transform_movement.h"
#include "game/presentation/tweens/transform_scale.h"
#include "tests/support/scene_fixture.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace math = engine::math;

// Interpolated values carry float rounding, so they are compared by distance; the exact
// comparisons elsewhere demand landing on the very target value.
MATCHER_P(Near, expected, "") { return math::Distance(arg, expected) < 1e-4f; }
// Measures the angle between two rotations instead of comparing quaternion components, so rounding
// in the components does not fail a test.
MATCHER_P(TurnedLike, expected, "") { return math::Angle(arg, expected) < 0.01f; }

class Movers : public ::testing::Test, protected testing_support::SceneFixture {
protected:
  // Radio's _target refers to Radio itself, so the component slides the object it sits on. The
  // types are registered in the body, once the base has made the engine, and before any test loads
  // the scene that names them.
  Movers()
      : SceneFixture([](const testing_support::TempDir& dir) {
          dir.Write("Scenes/A.json", R"({"objects": [
            {"name": "Radio", "components": [{"type": "SlideAnimation", "fields": {"_target": {"$ref": "Radio"}}}]}]})");
        }) {
    engine::RegisterTimelineTypes(engine_->Types());
    RegisterPresentationTypes(engine_->Types());
  }

  // The third constructor argument chooses local space, and false means world. The linear ease
  // makes the share of the distance equal the share of the time, so expected midpoints can be
  // worked out by hand.
  static TweenPoint World(const Vector3& position, float duration, const Quaternion& rotation = math::Identity()) {
    return TweenPoint(position, rotation, false, duration, engine::Ease::Linear);
  }
  static TweenPoint Local(const Vector3& position, float duration, const Quaternion& rotation = math::Identity()) {
    return TweenPoint(position, rotation, true, duration, engine::Ease::Linear);
  }
};

// ---------------------------------------------------------------- PathMovement

TEST_F(Movers, AMoveWithNoPointsEndsAtTheNextTweenUpdate) {
  PathMovement path(Make());
  int completed = 0;
  engine::Task<> move = path.Move([&] { ++completed; }, {});
  // Even with nothing to visit, the task is still open when Move returns; the engine step
  // completes it and runs the callback.
  EXPECT_FALSE(move.IsCompleted());
  engine_->Step(0.1);
  EXPECT_TRUE(move.IsCompletedSuccessfully());
  EXPECT_EQ(completed, 1);
}

TEST_F(Movers, ThePointsAreVisitedInOrderEachInItsOwnDuration) {
  Transform& t = Make();
  PathMovement path(t);
  const Quaternion turn = math::Euler(0, 90, 0);
  engine::Task<> move = path.Move({World({10, 0, 0}, 1, turn), World({10, 0, 10}, 2)});
  Seconds(0.5);
  // Half of the first point's single second: x is 10 * 0.5 = 5 and the yaw is 90 * 0.5 = 45.
  EXPECT_THAT(t.Position(), Near(Vector3(5, 0, 0)));
  EXPECT_THAT(t.Rotation(), TurnedLike(math::Euler(0, 45, 0)));  // the turn runs with the move
  Seconds(0.5);
  EXPECT_THAT(t.Position(), Near(Vector3(10, 0, 0)));
  Seconds(1);
  // One of the second point's two seconds has passed, so z is 10 * 1/2 = 5. That point has the
  // default identity rotation, so the yaw is on its way back from 90 to 0 and stands at 45 again.
  EXPECT_THAT(t.Position(), Near(Vector3(10, 0, 5)));
  EXPECT_THAT(t.Rotation(), TurnedLike(math::Euler(0, 45, 0)));
  EXPECT_FALSE(move.IsCompleted());
  Seconds(1);
  EXPECT_EQ(t.Position(), Vector3(10, 0, 10));
  EXPECT_TRUE(move.IsCompletedSuccessfully());
}

TEST_F(Movers, LocalPointsMoveInTheParentsSpace) {
  Transform& parent = Make("Parent");
  parent.SetPosition({0, 5, 0});
  Transform& t = Make();
  t.SetParent(&parent, false);
  PathMovement path(t);
  engine::Task<> local = path.Move({Local({1, 0, 0}, 0.5f)});
  Seconds(0.5);
  EXPECT_EQ(t.LocalPosition(), Vector3(1, 0, 0));
  // The same coordinates now mean another place. With the parent at y 5, local (1, 0, 0) was world
  // (1, 5, 0), so the child has to come down to world y 0.
  engine::Task<> world = path.Move({World({1, 0, 0}, 0.5f)});
  Seconds(0.5);
  EXPECT_THAT(t.Position(), Near(Vector3(1, 0, 0)));
}

TEST_F(Movers, SkipLandsOnTheLastPointAndRunsTheCallbackOnce) {
  Transform& t = Make();
  // Away from one, so that a skip which also wrote a scale would show.
  t.SetLocalScale({2, 2, 2});
  PathMovement path(t);
  int completed = 0;
  engine::Task<> move = path.Move([&] { ++completed; }, {World({10, 0, 0}, 1), World({0, 0, 10}, 1, math::Euler(0, 30, 0))});
  Seconds(0.5);
  // Called during the first point: the rest of that point and the whole second one are passed
  // over, and the last point's position and rotation are applied within the call.
  path.Skip();
  EXPECT_EQ(t.Position(), Vector3(0, 0, 10));
  EXPECT_THAT(t.Rotation(), TurnedLike(math::Euler(0, 30, 0)));
  EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 2));  // point scales are never tweened
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(move.IsCompletedSuccessfully());
  // As long as the whole path, so a tween left behind by the skip would have time to run the
  // callback again.
  Seconds(2);
  EXPECT_EQ(completed, 1);
}

TEST_F(Movers, StopLeavesTheTargetMidwayAndTheCallbackNeverRuns) {
  Transform& t = Make();
  PathMovement path(t);
  int completed = 0;
  engine::Task<> move = path.Move([&] { ++completed; }, {World({10, 0, 0}, 1)});
  Seconds(0.5);
  path.Stop();
  // A stopped move completes its task successfully rather than cancelling it, so code awaiting it
  // carries on; only the missing callback tells a stop from a finish.
  EXPECT_TRUE(move.IsCompletedSuccessfully());
  Seconds(1);
  EXPECT_THAT(t.Position(), Near(Vector3(5, 0, 0)));
  EXPECT_EQ(completed, 0);
  path.Stop();  // nothing runs: nothing happens
  path.Skip();
  EXPECT_EQ(completed, 0);
}

TEST_F(Movers, ASecondMoveEndsTheFirstWhereItStoodAndStartsFromThere) {
  Transform& t = Make();
  PathMovement path(t);
  int firstCompleted = 0;
  engine::Task<> first = path.Move([&] { ++firstCompleted; }, {World({10, 0, 0}, 1)});
  Seconds(0.5);
  // One PathMovement runs one move at a time. Starting this one completes the first task without
  // its callback and takes the current (5, 0, 0) as the start. The target's x is already 5, so
  // only y changes, reaching 10 * 0.5 = 5 at half time.
  engine::Task<> second = path.Move({World({5, 10, 0}, 1)});
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_THAT(t.Position(), Near(Vector3(5, 0, 0)));
  Seconds(0.5);
  EXPECT_THAT(t.Position(), Near(Vector3(5, 5, 0)));
  Seconds(0.5);
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_EQ(firstCompleted, 0);
}

TEST_F(Movers, MoveTransformOnlyLeavesTheRotation) {
  Transform& t = Make();
  PathMovement path(t);
  // The point asks for a yaw of 90, so a move that used its rotation would end visibly turned.
  engine::Task<> move = path.MoveTransformOnly({World({1, 0, 0}, 0.5f, math::Euler(0, 90, 0))});
  Seconds(0.5);
  EXPECT_EQ(t.Position(), Vector3(1, 0, 0));
  EXPECT_THAT(t.Rotation(), TurnedLike(math::Identity()));
}

struct TurnCase {
  float fromYaw, toYaw;
  float midYaw, endYaw;  // local yaw halfway and at the end
};

class NegativeAngles : public Movers, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(NegativeAngles, EachAxisTurnsByThePlainDifferenceOfItsSignedAngles) {
  Transform& t = Make();
  // Set as a local rotation, because the start yaw is what the signed difference is taken from.
  t.SetLocalRotation(math::Euler(0, GetParam().fromYaw, 0));
  PathMovement path(t);
  int completed = 0;
  engine::Task<> move =
      path.MoveNegativeAngles(World({0, 0, 0}, 1, math::Euler(0, GetParam().toYaw, 0)), [&] { ++completed; });
  Seconds(0.5);
  EXPECT_THAT(t.LocalRotation(), TurnedLike(math::Euler(0, GetParam().midYaw, 0)));
  Seconds(0.5);
  EXPECT_THAT(t.LocalRotation(), TurnedLike(math::Euler(0, GetParam().endYaw, 0)));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(move.IsCompletedSuccessfully());
}

// Angles are first brought to signed form. 350 becomes -10, so the turn to 10 covers 20 degrees
// and is at 0 halfway. 190 becomes -170, so the turn from 10 covers -180 degrees and is at 10 - 90
// = -80 halfway; a shortest-path rotation could go either way there.
INSTANTIATE_TEST_SUITE_P(Turns, NegativeAngles,
                         ::testing::Values(TurnCase{350, 10, 0, 10},        // 20 degrees, through 0
                                           TurnCase{10, 190, -80, -170}));  // -180 degrees, not +180

TEST_F(Movers, APausedGameHoldsEveryMover) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  PathMovement path(a);
  TransformScale scale(b);
  engine::Task<> move = path.Move({World({10, 0, 0}, 1)});
  engine::Task<> grow = scale.Scale(1, {2, 2, 2});
  // Both tweens are brought midway before the pause, so any further progress would change the
  // sampled values.
  Seconds(0.5);
  engine_->SetTimeScale(0);
  const Vector3 where = a.Position(), size = b.LocalScale();
  // Twice the length of either tween: had they kept running on unscaled time, both would have
  // finished by now.
  Seconds(2);
  EXPECT_EQ(a.Position(), where);
  EXPECT_EQ(b.LocalScale(), size);
  EXPECT_FALSE(move.IsCompleted() || grow.IsCompleted());
}

TEST_F(Movers, AMoverDestroyedMidMoveEndsItsWait) {
  // Catches errors logged by a tween that outlives its mover, which the transform checks alone
  // might miss.
  engine::ScopedLogCapture log;
  Transform& t = Make();
  auto path = std::make_unique<PathMovement>(t);
  engine::Task<> move = path->MoveNegativeAngles(World({1, 0, 0}, 1, math::Euler(0, 90, 0)));
  Seconds(0.5);
  // The test still holds the task when the mover goes, so destruction itself has to complete it;
  // otherwise a coroutine awaiting the move would wait forever.
  path.reset();
  EXPECT_TRUE(move.IsCompletedSuccessfully());
  const Vector3 where = t.Position();
  const Quaternion turned = t.Rotation();
  Seconds(1);  // nothing moves the transform or calls back into the freed mover
  EXPECT_EQ(t.Position(), where);
  EXPECT_EQ(t.Rotation(), turned);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

// ---------------------------------------------------------------- TransformMovement

TEST_F(Movers, TransformMovementMovesAndTurnsTogetherWithTheDefaultEase) {
  // SimpleMove and LocalMove take no ease, so the default one must be set before they start.
  // InQuad is the square of the elapsed share: 0.5 * 0.5 = 0.25 at half time.
  engine::Tweens::SetDefaultEase(engine::Ease::InQuad);
  Transform& parent = Make("Parent");
  parent.SetPosition({0, 4, 0});
  Transform& t = Make();
  t.SetParent(&parent, false);
  TransformMovement movement(t);
  engine::Task<> world = movement.SimpleMove(1, {8, 0, 0}, math::Euler(0, 90, 0));
  Seconds(0.5);
  // The child starts at world (0, 4, 0), under its parent. A quarter of the way to (8, 0, 0) gives
  // x = 8 * 0.25 = 2 and y = 4 - 4 * 0.25 = 3.
  EXPECT_THAT(t.Position(), Near(Vector3(2, 3, 0)));  // a quarter of the way at half time
  Seconds(0.5);
  EXPECT_TRUE(world.IsCompletedSuccessfully());
  EXPECT_THAT(t.Rotation(), TurnedLike(math::Euler(0, 90, 0)));
  engine::Task<> local = movement.LocalMove(1, {0, 0, 0}, math::Identity());
  Seconds(1);
  EXPECT_TRUE(local.IsCompletedSuccessfully());
  EXPECT_EQ(t.LocalPosition(), math::kZero);
  EXPECT_THAT(t.LocalRotation(), TurnedLike(math::Identity()));
}

TEST_F(Movers, TransformMovementStopAndReplaceEndTheWaitWhereItStands) {
  Transform& t = Make();
  TransformMovement movement(t);
  engine::Tweens::SetDefaultEase(engine::Ease::Linear);
  engine::Task<> first = movement.SimpleMove(1, {10, 0, 0}, math::Identity());
  Seconds(0.5);
  // Replacing completes the first task and starts from x = 5, where it stood. Halfway back to 0
  // the target is at 2.5, which is also where Stop must leave it.
  engine::Task<> second = movement.SimpleMove(1, {0, 0, 0}, math::Identity());
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  Seconds(0.5);
  EXPECT_THAT(t.Position(), Near(Vector3(2.5f, 0, 0)));
  movement.Stop();
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  Seconds(1);
  EXPECT_THAT(t.Position(), Near(Vector3(2.5f, 0, 0)));
}

// ---------------------------------------------------------------- TransformScale

TEST_F(Movers, ScalingToTheCurrentScaleOrInNoTimeEndsAtOnce) {
  Transform& t = Make();
  TransformScale scale(t);
  // The z value differs from the current scale by about a millionth, which counts as equal, so the
  // task is already complete on return although a duration of 1 was asked for.
  engine::Task<> same = scale.Scale(1, {1, 1, 1.000001f});
  EXPECT_TRUE(same.IsCompletedSuccessfully());
  // No engine step runs between this call and the checks, so a zero duration has to apply the
  // scale within the call.
  engine::Task<> instant = scale.Scale(0, {3, 3, 3});
  EXPECT_TRUE(instant.IsCompletedSuccessfully());
  EXPECT_EQ(t.LocalScale(), Vector3(3, 3, 3));
}

TEST_F(Movers, ScalingTweensTheLocalScaleAndStopEndsTheWait) {
  engine::Tweens::SetDefaultEase(engine::Ease::Linear);
  Transform& t = Make();
  TransformScale scale(t);
  engine::Task<> grow = scale.Scale(1, {3, 3, 3});
  Seconds(0.5);
  // Halfway from the initial scale of 1 to 3.
  EXPECT_THAT(t.LocalScale(), Near(Vector3(2, 2, 2)));
  scale.Stop();
  EXPECT_TRUE(grow.IsCompletedSuccessfully());
  // The scaler stays usable after a stop: this one starts from the scale left behind and returns
  // to one.
  engine::Task<> again = scale.Scale(0.5f, {1, 1, 1});
  Seconds(0.5);
  EXPECT_TRUE(again.IsCompletedSuccessfully());
  EXPECT_EQ(t.LocalScale(), math::kOne);
}

// ---------------------------------------------------------------- SlideAnimation

// The player as content makes it: its editor field names the slid transform.
class Slides : public Movers {
protected:
  void SetUp() override {
    // Loading reads the component's fields, so _target is resolved as it is for real content. If
    // the load fails, the assertion ends the set-up and the test body is not run, so the null
    // scene is never searched.
    engine::Scene* scene = engine_->Scenes().LoadScene("Scenes/A", engine::LoadSceneMode::Additive);
    ASSERT_NE(scene, nullptr);
    slide_ = scene->Find("Radio")->GetComponent<SlideAnimation>();
    radio_ = &scene->Find("Radio")->transform();
  }
  // Both pointers are borrowed from the loaded scene, which owns the objects; slide_ must not be
  // used once its component has been destroyed.
  SlideAnimation* slide_ = nullptr;
  Transform* radio_ = nullptr;
};

TEST_F(Slides, PlaySlidesToTheTargetPointAndRaisesOnEnd) {
  int ended = 0;
  slide_->OnEnd.Subscribe([&] { ++ended; });
  // Play takes no destination of its own and slides to the point stored here, so the point has to
  // be set first.
  slide_->SetTargetPoint(Local({0, 1, 0}, 1));
  engine::Task<> play = slide_->Play();
  Seconds(0.5);
  EXPECT_THAT(radio_->LocalPosition(), Near(Vector3(0, 0.5f, 0)));
  Seconds(0.5);
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_EQ(ended, 1);
}

TEST_F(Slides, SkipAndStopEndThePlayNormally) {
  int ended = 0;
  slide_->OnEnd.Subscribe([&] { ++ended; });
  slide_->SetTargetPoint(Local({0, 1, 0}, 1));
  engine::Task<> skipped = slide_->Play();
  // Skipped before any time has passed: the radio still lands exactly on the target point.
  slide_->Skip();
  EXPECT_TRUE(skipped.IsCompletedSuccessfully());
  EXPECT_EQ(radio_->LocalPosition(), Vector3(0, 1, 0));
  slide_->SetTargetPoint(Local({0, 0, 0}, 1));
  engine::Task<> stopped = slide_->Play();
  Seconds(0.5);
  slide_->Stop();
  EXPECT_TRUE(stopped.IsCompletedSuccessfully());
  EXPECT_THAT(radio_->LocalPosition(), Near(Vector3(0, 0.5f, 0)));
  // One for the skip and one for the stop. OnEnd is raised after a stop too, unlike the callback
  // given to SlideToDirection.
  EXPECT_EQ(ended, 2);
}

TEST_F(Slides, SlideToDirectionRunsSlideEndOnCompleteOrSkipButNotOnStop) {
  int ends = 0;
  radio_->SetLocalPosition({1, 0, 0});
  // A zero direction is not cut short: the task stays open for the full second. The checks at 0.9
  // and 1.0 seconds bracket its end.
  engine::Task<> zero = slide_->SlideToDirection(math::kZero, 1, [&] { ++ends; });
  Seconds(0.9);
  EXPECT_FALSE(zero.IsCompleted());
  Seconds(0.1);
  EXPECT_TRUE(zero.IsCompletedSuccessfully());  // after the duration, without moving
  EXPECT_EQ(radio_->LocalPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(ends, 1);
  // The direction is an offset from the current local position: (1, 0, 0) plus (0, -0.5, 0) gives
  // (1, -0.5, 0), reached at once by the skip.
  engine::Task<> skipped = slide_->SlideToDirection({0, -0.5f, 0}, 2, [&] { ++ends; });
  slide_->Skip();
  EXPECT_EQ(radio_->LocalPosition(), Vector3(1, -0.5f, 0));
  EXPECT_EQ(ends, 2);
  // A stop completes the task but withholds the callback, so the count stays at 2.
  engine::Task<> stopped = slide_->SlideToDirection({0, -0.5f, 0}, 2, [&] { ++ends; });
  slide_->Stop();
  EXPECT_TRUE(stopped.IsCompletedSuccessfully());
  EXPECT_EQ(ends, 2);
}

TEST_F(Slides, SlideToLocalPointKeepsRotationAndScale) {
  // Neither value is a default, so a slide that applied a whole transform point, rotation and
  // scale included, would be noticed.
  radio_->SetLocalRotation(math::Euler(0, 45, 0));
  radio_->SetLocalScale({2, 2, 2});
  engine::Task<> slide = slide_->SlideToLocalPoint({0, 3, 0}, 0.5f);
  Seconds(0.5);
  EXPECT_TRUE(slide.IsCompletedSuccessfully());
  EXPECT_EQ(radio_->LocalPosition(), Vector3(0, 3, 0));
  EXPECT_THAT(radio_->LocalRotation(), TurnedLike(math::Euler(0, 45, 0)));
  EXPECT_EQ(radio_->LocalScale(), Vector3(2, 2, 2));
}

TEST_F(Slides, WarpTargetToPlacesAtOnceLocallyOrInTheWorldWithoutStoppingASlide) {
  Transform& parent = Make("Parent");
  parent.SetPosition({0, 10, 0});
  radio_->SetParent(&parent, false);
  slide_->WarpTargetTo(TransformPoint({1, 0, 0}, math::Euler(0, 90, 0), {5, 5, 5}, true));
  EXPECT_EQ(radio_->LocalPosition(), Vector3(1, 0, 0));
  EXPECT_THAT(radio_->LocalRotation(), TurnedLike(math::Euler(0, 90, 0)));
  EXPECT_EQ(radio_->LocalScale(), math::kOne);  // the scale is not applied
  engine::Task<> slide = slide_->SlideToLocalPoint({1, 1, 0}, 1);
  // With false the position is a world one. The parent is at y 10, so the radio jumps to local y
  // -10 in the middle of its slide, yet the slide must still end exactly on its local target (1,
  // 1, 0).
  slide_->WarpTargetTo(TransformPoint({1, 0, 0}, math::Identity(), math::kOne, false));
  EXPECT_THAT(radio_->Position(), Near(Vector3(1, 0, 0)));
  Seconds(1);
  EXPECT_TRUE(slide.IsCompletedSuccessfully());
  EXPECT_EQ(radio_->LocalPosition(), Vector3(1, 1, 0));
}

TEST_F(Slides, DestroyingThePlayerMidSlideStopsItsSlide) {
  slide_->SetTargetPoint(Local({0, 5, 0}, 1));
  engine::Task<> play = slide_->Play();
  Seconds(0.5);
  engine::Destroy(*slide_);
  // Gives the destruction time to take effect before the position is sampled.
  Seconds(0.1);
  const Vector3 where = radio_->LocalPosition();
  Seconds(1);
  EXPECT_EQ(radio_->LocalPosition(), where);
  // Unlike a PathMovement destroyed on its own, whose task completes successfully, the component's
  // play is cancelled.
  EXPECT_TRUE(play.IsCanceled());  // its play ended with its object, unresumed
}

}  // namespace
}  // namespace game
