/*
 * Checks how a sequence runs the tweens added to it, using the shared tween fixture, whose project
 * makes Linear the default ease so that expected positions are plain fractions of the way. A test
 * builds a path, advances the engine and compares the pose, the callback counts and the state of
 * the handles. Seconds advances in small steps, while Step takes one step of the given size, which
 * matters where a single step crosses several tweens. A sequence starts at its first step, and its
 * tweens must be added before that.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine::tween_test {
namespace {

const Vector3 kA{10, 0, 0};
const Vector3 kB{10, 10, 0};

// Adds nothing to TweenTest; it only gives these tests their own suite name.
class SequenceTest : public TweenTest {};

// Both tweens are made while the object stands at the origin, yet the second starts from kA: after
// 1.5 s it is halfway from kA to kB, at (10, 5, 0). A start value read at creation would give
// another path.
TEST_F(SequenceTest, AppendedTweensRunInTurnEachFromWhereThePreviousEnded) {
  Transform& t = Make();
  Sequence path = Tweens::CreateSequence();
  path.Append(Tweens::Move(t, kA, 1.0f)).Append(Tweens::Move(t, kB, 1.0f));
  Seconds(0.5);
  EXPECT_THAT(t.Position(), Near3(Vector3(5, 0, 0), 1e-4f));
  Seconds(1);
  EXPECT_THAT(t.Position(), Near3(Vector3(10, 5, 0), 1e-4f));
  EXPECT_FLOAT_EQ(path.Duration(), 2.0f);
  Seconds(0.5);
  EXPECT_EQ(t.Position(), kB);
  EXPECT_FALSE(path.IsActive());
}

// The rotation shares the first second with the move, so it stands at 45 of 90 degrees after 0.5 s
// while the scale has not begun. At 1.5 s the scale is halfway from 1 to 2.
TEST_F(SequenceTest, AJoinedTweenRunsTogetherWithTheOneAddedLast) {
  Transform& t = Make();
  const Quaternion turn = math::Euler(0, 90, 0);
  Sequence path = Tweens::CreateSequence();
  path.Append(Tweens::Move(t, kA, 1.0f)).Join(Tweens::Rotate(t, turn, 1.0f)).Append(Tweens::Scale(t, {2, 2, 2}, 1.0f));
  Seconds(0.5);
  EXPECT_THAT(math::Angle(t.Rotation(), math::Identity()), ::testing::FloatNear(45.0f, 0.01f));
  EXPECT_EQ(t.LocalScale(), math::kOne);
  Seconds(1);
  EXPECT_EQ(t.Position(), kA);
  EXPECT_THAT(t.LocalScale(), Near3(Vector3(1.5f, 1.5f, 1.5f), 1e-4f));
}

TEST_F(SequenceTest, ABigStepCrossesSeveralTweensInOrder) {
  Transform& t = Make();
  std::vector<std::string> done;
  Sequence path = Tweens::CreateSequence();
  path.Append(Tweens::Move(t, kA, 0.1f).OnComplete([&] { done.push_back("a"); }))
      .Append(Tweens::Move(t, kB, 0.1f).OnComplete([&] { done.push_back("b"); }))
      .Append(Tweens::Move(t, math::kZero, 1.0f));
  // One step of 0.3 s finishes two legs of 0.1 s and carries the remaining 0.1 s into the third, a
  // tenth of the way from kB to the origin: 10 * 0.9 = 9.
  engine_->Step(0.3);
  EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
  EXPECT_THAT(t.Position(), Near3(Vector3(9, 9, 0), 1e-4f));  // 0.1 s into the last leg, from kB
}

TEST_F(SequenceTest, AnIntervalWaitsBetweenTweens) {
  Transform& t = Make();
  Sequence path = Tweens::CreateSequence();
  path.AppendInterval(1).Append(Tweens::Move(t, kA, 1.0f));
  Seconds(1);
  EXPECT_EQ(t.Position(), math::kZero);
  Seconds(0.5);
  EXPECT_THAT(t.Position(), Near3(Vector3(5, 0, 0), 1e-4f));
}

// Even with nothing to run, the sequence does not end when it is made or awaited, so a callback
// attached after creation is still called.
TEST_F(SequenceTest, AnEmptySequenceEndsAtTheNextStep) {
  int completed = 0;
  Sequence path = Tweens::CreateSequence();
  path.OnComplete([&] { ++completed; });
  AwaitProbe probe;
  Observe(path, &probe).Forget();
  EXPECT_FALSE(probe.ended);
  engine_->Step(0.1);
  EXPECT_TRUE(probe.ended);
  EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, CompleteLandsOnTheLastPoseAndRunsEveryCallbackOnce) {
  Transform& t = Make();
  int legs = 0, whole = 0;
  Sequence path = Tweens::CreateSequence();
  path.Append(Tweens::Move(t, kA, 1.0f).OnComplete([&] { ++legs; }))
      .Append(Tweens::Move(t, kB, 1.0f).OnComplete([&] { ++legs; }));
  path.OnComplete([&] { ++whole; });
  Seconds(0.5);
  // Called halfway through the first leg, so it has to finish that leg and run the whole second
  // one, with their callbacks, before its own.
  path.Complete();
  EXPECT_EQ(t.Position(), kB);
  EXPECT_EQ(legs, 2);
  EXPECT_EQ(whole, 1);
  EXPECT_FALSE(path.IsActive());
}

TEST_F(SequenceTest, KillStopsEverythingWithoutCallbacksAndEndsNestedWaits) {
  Transform& t = Make();
  int callbacks = 0;
  // The handle is kept so that the test can await a tween inside the sequence. Its callback and
  // the sequence's share one counter, which must stay at 0.
  Tween second = Tweens::Move(t, kB, 1.0f).OnComplete([&] { ++callbacks; });
  Sequence path = Tweens::CreateSequence();
  path.Append(Tweens::Move(t, kA, 1.0f)).Append(second);
  path.OnComplete([&] { ++callbacks; });
  AwaitProbe nested;
  Observe(second, &nested).Forget();
  Seconds(1.5);
  path.Kill();
  const Vector3 where = t.Position();
  Seconds(1);
  EXPECT_EQ(t.Position(), where);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(nested.ended);
  EXPECT_FALSE(second.IsActive());
}

TEST_F(SequenceTest, ANestedTweenIsAwaitableAndEndsWithItsLeg) {
  Transform& t = Make();
  Tween first = Tweens::Move(t, kA, 1.0f);
  Sequence path = Tweens::CreateSequence();
  path.Append(first).Append(Tweens::Move(t, kB, 1.0f));
  AwaitProbe probe;
  Observe(first, &probe).Forget();
  Seconds(1);
  EXPECT_TRUE(probe.ended);
  EXPECT_TRUE(path.IsPlaying());
}

TEST_F(SequenceTest, SequencesNest) {
  Transform& t = Make();
  Sequence inner = Tweens::CreateSequence();
  inner.Append(Tweens::Move(t, kA, 1.0f));
  Sequence outer = Tweens::CreateSequence();
  outer.Append(inner).Append(Tweens::Move(t, kB, 1.0f));
  Seconds(1.5);
  EXPECT_THAT(t.Position(), Near3(Vector3(10, 5, 0), 1e-4f));
  // The inner sequence is already part of the outer one, so adding the outer to it would close a
  // circle.
  EXPECT_THROW(inner.Append(outer), std::logic_error);
}

TEST_F(SequenceTest, ASequenceWithADestroyedTargetDiesQuietly) {
  Transform& t = Make();
  int completed = 0;
  Sequence path = Tweens::CreateSequence();
  // Append returns the sequence, so this OnComplete belongs to the sequence and not to the move.
  path.Append(Tweens::Move(t, kA, 1.0f)).OnComplete([&] { ++completed; });
  Destroy(t.gameObject());
  // The object is destroyed at the end of the first step, so the second is the first to find the
  // target gone.
  engine_->Step(0.1);
  engine_->Step(0.1);
  Seconds(1);
  EXPECT_FALSE(path.IsActive());
  EXPECT_EQ(completed, 0);
}

TEST_F(SequenceTest, ItsTimeSettingsApplyToItsTweens) {
  Transform& t = Make();
  Sequence path = Tweens::CreateSequence();
  path.Append(Tweens::Move(t, kA, 1.0f).SetIgnoreTimeScale());
  path.SetTimeScale(2);
  engine_->SetTimeScale(0);
  Seconds(1);
  EXPECT_EQ(t.Position(), math::kZero);  // the sequence is scaled, whatever its tween says
  engine_->SetTimeScale(1);
  Seconds(0.2);
  // Twice the speed for 0.2 s gives 0.4 s of the tween, so x is 4.
  EXPECT_THAT(t.Position(), Near3(Vector3(4, 0, 0), 1e-4f));
}

// A tween inside a sequence can be neither added again nor ended on its own, and a refused call
// leaves the sequence usable for the next check. invalid_argument derives from logic_error, so the
// check for an empty handle is the stricter one.
TEST_F(SequenceTest, RefusesWhatItCannotRun) {
  Transform& t = Make();
  Sequence path = Tweens::CreateSequence();
  Tween inside = Tweens::Move(t, kA, 1.0f);
  path.Append(inside);
  EXPECT_THROW(path.Append(inside), std::logic_error);
  EXPECT_THROW(inside.Kill(), std::logic_error);
  EXPECT_THROW(inside.Complete(), std::logic_error);
  EXPECT_THROW(path.Append(path), std::logic_error);
  EXPECT_THROW(path.SetEase(Ease::Linear), std::logic_error);
  EXPECT_THROW(path.Append(Tweens::Move(t, kA, 1.0f).SetSpeedBased()), std::logic_error);
  EXPECT_THROW(path.Append(Tween()), std::invalid_argument);
  Tween started = Tweens::Move(t, kA, 1.0f);
  // This one step starts both the sequence and the free tween, which sets up the two refusals
  // below.
  engine_->Step(0.1);
  EXPECT_THROW(path.Append(Tweens::Move(t, kA, 1.0f)), std::logic_error);  // the sequence has started
  EXPECT_THROW(Tweens::CreateSequence().Append(started), std::logic_error);
}

// Append does not throw here; it kills the tween, which would otherwise run on its own and move
// the object.
TEST_F(SequenceTest, ATweenAddedToAKilledSequenceIsKilled) {
  Transform& t = Make();
  Sequence path = Tweens::CreateSequence();
  path.Kill();
  Tween late = Tweens::Move(t, kA, 1.0f);
  path.Append(late);
  EXPECT_FALSE(late.IsActive());
  Seconds(1);
  EXPECT_EQ(t.Position(), math::kZero);
}

}  // namespace
}  // namespace engine::tween_test
