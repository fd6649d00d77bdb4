/*
 * Checks single tweens: their timing, easing, callbacks, awaiting, and how they end with their
 * target or the engine. A test makes a tween on an object of the fixture's scene, advances the
 * engine and compares the value with a plain fraction of the way, since the fixture's project
 * makes Linear the default ease. A tween reads its start value at its first step, not when it is
 * made, so settings can still be changed in between. Seconds advances in steps of 0.1 s, which the
 * update counts rely on; Step takes one step of the given size.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tween_system.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::tween_test {
namespace {

using ::testing::FloatNear;

const Vector3 kTen{10, 0, 0};

TEST_F(TweenTest, MovesOverItsDurationAndKillsItselfAtTheEnd) {
  Transform& t = Make();
  Tween tween = Tweens::Move(t, kTen, 1.0f);
  Seconds(0.5);
  EXPECT_THAT(t.Position(), Near3(Vector3(5, 0, 0), 1e-4f));
  EXPECT_TRUE(tween.IsPlaying());
  Seconds(0.5);
  EXPECT_EQ(t.Position(), kTen);  // exactly the end value
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsActive());
}

// The parent stands at y = 1, so world and local positions differ and a mix-up of Move and
// LocalMove would show. Each wait of 0.3 s outlasts the 0.2 s tweens, so one group has ended
// before the next begins.
TEST_F(TweenTest, EachTransformPropertyReachesItsTarget) {
  Transform& parent = Make("Parent");
  parent.SetPosition({0, 1, 0});
  Transform& t = Make();
  t.SetParent(&parent, false);
  const Quaternion turn = math::Euler(0, 90, 0);
  Tweens::Move(t, {1, 1, 1}, 0.2f);
  Seconds(0.3);
  EXPECT_THAT(t.Position(), Near3(Vector3(1, 1, 1), 1e-5f));
  Tweens::LocalMove(t, {2, 0, 0}, 0.2f);
  Tweens::Rotate(t, turn, 0.2f);
  Tweens::Scale(t, {3, 3, 3}, 0.2f);
  Seconds(0.3);
  EXPECT_EQ(t.LocalPosition(), Vector3(2, 0, 0));
  EXPECT_LT(math::Angle(t.Rotation(), turn), 0.01f);
  EXPECT_EQ(t.LocalScale(), Vector3(3, 3, 3));
  Tweens::LocalRotate(t, math::Identity(), 0.2f);
  Seconds(0.3);
  EXPECT_LT(math::Angle(t.LocalRotation(), math::Identity()), 0.01f);
}

// The setters write to locals by reference, which works because the tweens end within the test.
// The To tweens start from what the getter returns, so alpha runs from 1 to 0, while FromTo is
// given both ends and needs no getter.
TEST_F(TweenTest, PropertyAndValueTweens) {
  Transform& owner = Make();
  float alpha = 1;
  Color color = Color::Black();
  std::vector<Vector3> seen;
  Tweens::To<float>([&] { return alpha; }, [&](const float& v) { alpha = v; }, 0.0f, 1.0f, owner);
  Tweens::To<Color>([&] { return color; }, [&](const Color& c) { color = c; }, Color::White(), 1.0f, owner);
  Tweens::FromTo<Vector3>({0, 0, 0}, {0, 90, 0}, 1.0f, [&](const Vector3& v) { seen.push_back(v); }, owner);
  Seconds(0.5);
  EXPECT_THAT(alpha, FloatNear(0.5f, 1e-4f));
  EXPECT_THAT(color.g, FloatNear(0.5f, 1e-4f));
  EXPECT_THAT(seen.back(), Near3(Vector3(0, 45, 0), 1e-3f));
  Seconds(0.5);
  EXPECT_EQ(alpha, 0.0f);
  EXPECT_EQ(color, Color::White());
  EXPECT_EQ(seen.back(), Vector3(0, 90, 0));
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheTweenStarts) {
  Transform& t = Make();
  Tween tween = Tweens::LocalMove(t, kTen, 1.0f);
  t.SetLocalPosition({20, 0, 0});  // moved before the first step
  Seconds(0.5);
  // Halfway from 20 to 10 is 15; a start value read at creation would give 5.
  EXPECT_THAT(t.LocalPosition(), Near3(Vector3(15, 0, 0), 1e-4f));
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCallbacks) {
  Transform& t = Make();
  Watched w(Tweens::Move(t, kTen, 1.0f));
  Seconds(0.2);
  w.tween.Complete();
  EXPECT_EQ(t.Position(), kTen);
  EXPECT_EQ(w.completed, 1);
  EXPECT_EQ(w.updated, 3);  // two steps, then the jump
  EXPECT_TRUE(w.probe.ended);
  EXPECT_FALSE(w.probe.threw);
  EXPECT_FALSE(w.tween.IsActive());
  // A second Complete on a finished tween does nothing, so the callback count stays at 1.
  w.tween.Complete();
  EXPECT_EQ(w.completed, 1);
}

TEST_F(TweenTest, KillStopsWhereItStandsWithoutCallbacks) {
  Transform& t = Make();
  Watched w(Tweens::Move(t, kTen, 1.0f));
  Seconds(0.5);
  w.tween.Kill();
  const Vector3 where = t.Position();
  Seconds(1);
  EXPECT_EQ(t.Position(), where);
  EXPECT_THAT(where, Near3(Vector3(5, 0, 0), 1e-4f));
  EXPECT_EQ(w.completed, 0);
  // A kill ends the await normally rather than with an exception, so code that awaits cannot tell
  // it from completion by a throw.
  EXPECT_TRUE(w.probe.ended);
  EXPECT_FALSE(w.probe.threw);
  EXPECT_FALSE(w.tween.IsActive());
}

TEST_F(TweenTest, KillWithCompleteRunsTheCallbacksFirst) {
  Transform& t = Make();
  int completed = 0;
  // With auto kill off, completing alone would leave the tween active, so the last check proves
  // that Kill itself ended it. No step has run yet, and the tween still reaches its end value.
  Tween tween = Tweens::Move(t, kTen, 1.0f).SetAutoKill(false).OnComplete([&] { ++completed; });
  tween.Kill(true);
  EXPECT_EQ(t.Position(), kTen);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween.IsActive());
}

// The await ends on completion, not on the kill, so it ends here although the tween stays active.
// Such a tween needs an explicit Kill to be released.
TEST_F(TweenTest, WithoutAutoKillACompleteTweenStaysActive) {
  Transform& t = Make();
  Tween tween = Tweens::Move(t, kTen, 0.5f).SetAutoKill(false);
  AwaitProbe probe;
  Observe(tween, &probe).Forget();
  Seconds(0.6);
  EXPECT_TRUE(probe.ended);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
}

// After the first half second only the unscaled tween has moved. When the scale returns to 1, the
// scaled one starts its own first half second and the other finishes.
TEST_F(TweenTest, ATimeScaleOfZeroHoldsScaledTweensOnly) {
  Transform& scaled = Make("Scaled");
  Transform& unscaled = Make("Unscaled");
  Tweens::Move(scaled, kTen, 1.0f);
  Tweens::Move(unscaled, kTen, 1.0f).SetIgnoreTimeScale();
  engine_->SetTimeScale(0);
  Seconds(0.5);
  EXPECT_EQ(scaled.Position(), math::kZero);
  EXPECT_THAT(unscaled.Position(), Near3(Vector3(5, 0, 0), 1e-4f));
  engine_->SetTimeScale(1);
  Seconds(0.5);
  EXPECT_THAT(scaled.Position(), Near3(Vector3(5, 0, 0), 1e-4f));
  EXPECT_EQ(unscaled.Position(), kTen);
}

// At normal speed 0.2 s brings x to 2; at four times the speed 0.1 s adds 4, making 6. A scale of
// 0 holds the tween there, and a negative one is refused.
TEST_F(TweenTest, ItsOwnTimeScaleMayChangeWhileItRuns) {
  Transform& t = Make();
  Tween tween = Tweens::Move(t, kTen, 1.0f);
  Seconds(0.2);
  tween.SetTimeScale(4);
  Seconds(0.1);
  EXPECT_THAT(t.Position(), Near3(Vector3(6, 0, 0), 1e-4f));
  tween.SetTimeScale(0);
  Seconds(1);
  EXPECT_THAT(t.Position(), Near3(Vector3(6, 0, 0), 1e-4f));
  EXPECT_THROW(tween.SetTimeScale(-1), std::invalid_argument);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  Transform& t = Make();
  Tween tween = Tweens::Move(t, kTen, 1.0f);
  Seconds(0.2);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  Seconds(1);
  EXPECT_THAT(t.Position(), Near3(Vector3(2, 0, 0), 1e-4f));
  tween.Play();
  // 0.2 s before the pause and 0.8 s after it make up the full second, so the paused time does not
  // count.
  Seconds(0.8);
  EXPECT_EQ(t.Position(), kTen);
}

TEST_F(TweenTest, SpeedBasedDurationIsTheDistanceOverTheSpeed) {
  Transform& t = Make();
  t.SetPosition({0, 0, 2});
  Tween tween = Tweens::Move(t, {0, 0, 12}, 5.0f).SetSpeedBased();  // 10 m at 5 m/s
  // The distance depends on the start value, which is read at the first step, so the duration is 0
  // until then.
  EXPECT_EQ(tween.Duration(), 0.0f);
  Seconds(1);
  EXPECT_THAT(tween.Duration(), FloatNear(2.0f, 1e-6f));
  EXPECT_THAT(t.Position(), Near3(Vector3(0, 0, 7), 1e-4f));
  Seconds(1);
  EXPECT_EQ(t.Position(), Vector3(0, 0, 12));
  // A speed of 0 would never arrive, so it is refused, although a duration of 0 is allowed.
  EXPECT_THROW(Tweens::Move(t, kTen, 0.0f).SetSpeedBased(), std::invalid_argument);
}

// For a rotation the distance is the angle: 90 degrees at 45 per second take 2 s, so one second
// gives half the turn.
TEST_F(TweenTest, SpeedBasedRotationUsesDegreesPerSecond) {
  Transform& t = Make();
  Tweens::Rotate(t, math::Euler(0, 90, 0), 45.0f).SetSpeedBased();
  Seconds(1);
  EXPECT_THAT(math::Angle(t.Rotation(), math::Identity()), FloatNear(45.0f, 0.01f));
}

TEST_F(TweenTest, EasesByEnumerationAndByCurve) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  Tweens::Move(a, kTen, 1.0f).SetEase(Ease::InQuad);
  // A curve over 0..2 s of its own time that rises to 1 and comes back to 0.
  Tweens::Move(b, kTen, 1.0f).SetEase(AnimationCurve({{0, 0}, {1, 1}, {2, 0}}));
  Seconds(0.5);
  // InQuad squares the progress: 0.5 * 0.5 = 0.25 of 10 is 2.5. The curve's 2 s are stretched over
  // the tween's 1 s, so half a second reads the curve at its peak of 1.
  EXPECT_THAT(a.Position().x, FloatNear(2.5f, 1e-4f));
  EXPECT_THAT(b.Position().x, FloatNear(10.0f, 1e-4f));
  Seconds(0.5);
  EXPECT_EQ(a.Position(), kTen);
  EXPECT_THAT(b.Position().x, FloatNear(0.0f, 1e-4f));  // a curve's last value is where it ends
}

TEST_F(TweenTest, UnsetEaseMeansTheProjectDefault) {
  Transform& t = Make();
  // Replaces the fixture's Linear, so that a result of 2.5 instead of 5 shows that Unset looked up
  // the current default. Unset itself is refused as the default, since it would then refer to
  // itself.
  Tweens::SetDefaultEase(Ease::InQuad);
  Tweens::Move(t, kTen, 1.0f).SetEase(Ease::Unset);
  Seconds(0.5);
  EXPECT_THAT(t.Position().x, FloatNear(2.5f, 1e-4f));
  EXPECT_THROW(Tweens::SetDefaultEase(Ease::Unset), std::invalid_argument);
}

// The section is spliced into the project JSON after another field, so a section that is not empty
// has to begin with a comma. The error flag stands for exactly one logged error.
struct DefaultEaseCase {
  const char* section;
  Ease ease;
  bool error;
};

// Does not use the tween fixture, because that would already start an engine with Linear as its
// default ease; each case builds its own.
class ProjectDefaultEase : public ::testing::TestWithParam<DefaultEaseCase> {};

TEST_P(ProjectDefaultEase, ComesFromProjectJson) {
  // Has to exist before the engine, since the project settings are read while the engine is
  // constructed.
  ScopedLogCapture log;
  testing_support::TestEngine engine({}, ProjectWithEase(GetParam().section));
  EXPECT_EQ(Tweens::DefaultEase(), GetParam().ease);
  EXPECT_EQ(log->Count(LogLevel::Error), GetParam().error ? 1 : 0);
}

// A missing section gives OutQuad silently. An unknown name, "Unset" and a section of the wrong
// type also give OutQuad, but with an error each.
INSTANTIATE_TEST_SUITE_P(Cases, ProjectDefaultEase,
                         ::testing::Values(DefaultEaseCase{"", Ease::OutQuad, false},
                                           DefaultEaseCase{R"(, "tween": {"defaultEase": "InOutCubic"})",
                                                           Ease::InOutCubic, false},
                                           DefaultEaseCase{R"(, "tween": {"defaultEase": "Wobbly"})", Ease::OutQuad,
                                                           true},
                                           DefaultEaseCase{R"(, "tween": {"defaultEase": "Unset"})", Ease::OutQuad,
                                                           true},
                                           DefaultEaseCase{R"(, "tween": 3)", Ease::OutQuad, true}));

// The token ends only the wait. Cancel resumes the waiting coroutine before it returns, so code
// after the await runs inside the caller of Cancel.
TEST_F(TweenTest, ATokenBoundAwaitEndsNormallyAndLeavesTheTweenRunning) {
  Transform& t = Make();
  Tween tween = Tweens::Move(t, kTen, 1.0f);
  CancellationTokenSource source;
  AwaitProbe probe;
  Observe(tween.Wait(source.Token()), &probe).Forget();
  Seconds(0.5);
  source.Cancel();
  EXPECT_TRUE(probe.ended);  // inside Cancel
  EXPECT_FALSE(probe.threw);
  EXPECT_TRUE(tween.IsPlaying());
  Seconds(0.5);
  EXPECT_EQ(t.Position(), kTen);
}

// No step is taken: each wait is over already when it begins, for a cancelled token, a killed
// tween and a handle without a tween.
TEST_F(TweenTest, AwaitingWithACancelledTokenOrAFinishedTweenEndsAtOnce) {
  Transform& t = Make();
  CancellationTokenSource source;
  source.Cancel();
  AwaitProbe cancelled, killed, empty;
  Tween tween = Tweens::Move(t, kTen, 1.0f);
  Observe(tween.Wait(source.Token()), &cancelled).Forget();
  tween.Kill();
  Observe(tween, &killed).Forget();
  Observe(Tween(), &empty).Forget();
  EXPECT_TRUE(cancelled.ended && killed.ended && empty.ended);
}

TEST_F(TweenTest, ToTaskJoinsWhenAll) {
  Transform& t = Make();
  Task<> both = WhenAll(Tweens::Move(t, kTen, 0.5f).ToTask(), Tweens::Scale(t, {2, 2, 2}, 1.0f).ToTask());
  // At 0.6 s the move is done and the scale is not, so the joined task is still open; it completes
  // once 1.1 s have passed.
  Seconds(0.6);
  EXPECT_FALSE(both.IsCompleted());
  Seconds(0.5);
  EXPECT_TRUE(both.IsCompletedSuccessfully());
}

TEST_F(TweenTest, ATweenMadeDuringAFrameGetsNoTimeFromThatFrame) {
  Transform& t = Make();
  // Made from a frame's update phase: it ends exactly one second of game time later.
  struct Starter : Component {
    Transform* target = nullptr;
    Tween tween;
    void Update() override {
      if (!tween) tween = Tweens::Move(*target, kTen, 1.0f);
    }
  };
  // The target is set before the first step, because Update uses the pointer without a check.
  auto& starter = t.gameObject().AddComponent<Starter>();
  starter.target = &t;
  // Update makes the tween during this step, and the position does not change in it. The following
  // 0.9 s therefore leave the tween 0.1 s short of its end.
  engine_->Step(0.1);
  EXPECT_EQ(t.Position(), math::kZero);
  Seconds(0.9);
  EXPECT_TRUE(starter.tween.IsPlaying());
  Seconds(0.1);
  EXPECT_EQ(t.Position(), kTen);
}

// A duration of 0 does not write the value inside the call that makes the tween, so callbacks
// attached afterwards are still run.
TEST_F(TweenTest, AZeroDurationTweenEndsAtTheNextStep) {
  Transform& t = Make();
  int completed = 0;
  Tweens::Move(t, kTen, 0.0f).OnComplete([&] { ++completed; });
  EXPECT_EQ(t.Position(), math::kZero);
  engine_->Step(0.1);
  EXPECT_EQ(t.Position(), kTen);
  EXPECT_EQ(completed, 1);
  EXPECT_THROW(Tweens::Move(t, kTen, -1.0f), std::invalid_argument);
}

TEST_F(TweenTest, ATweenOfADestroyedTargetDiesQuietly) {
  Transform& t = Make();
  Watched w(Tweens::Move(t, kTen, 1.0f));
  Seconds(0.2);
  Destroy(t.gameObject());
  engine_->Step(0.1);  // the destroy happens at the end of this frame
  engine_->Step(0.1);  // the object is freed: the tween must not touch it
  EXPECT_FALSE(w.tween.IsActive());
  EXPECT_EQ(w.completed, 0);
  // Two steps in the first 0.2 s and the one at whose end the object is destroyed; the fourth step
  // finds the target gone and runs no update.
  EXPECT_EQ(w.updated, 3);
  EXPECT_TRUE(w.probe.ended);
  w.tween.Complete();  // nothing left to do
  EXPECT_EQ(w.completed, 0);
}

TEST_F(TweenTest, KillingTheTweensOfATarget) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  Tween move = Tweens::Move(a, kTen, 1.0f);
  Tween scale = Tweens::Scale(a, {2, 2, 2}, 1.0f);
  Tween other = Tweens::Move(b, kTen, 1.0f);
  Sequence path = Tweens::CreateSequence();
  path.Append(Tweens::LocalMove(a, kTen, 1.0f));
  // The sequence counts once and dies as a whole, although only the tween inside it moves the
  // target: move, scale and path make 3.
  EXPECT_EQ(Tweens::Kill(a), 3);
  EXPECT_FALSE(move.IsActive() || scale.IsActive() || path.IsActive());
  EXPECT_TRUE(other.IsActive());
  // The second argument completes the tweens first, so b ends at its target value.
  EXPECT_EQ(Tweens::Kill(b, true), 1);
  EXPECT_EQ(b.Position(), kTen);
}

// One tween throws from its callback and another from its setter, in the same step in which the
// third must still finish. The log names the target object and the callback.
TEST_F(TweenTest, AnExceptionInACallbackIsLoggedAndTheOthersGoOn) {
  ScopedLogCapture log;
  Transform& a = Make("A");
  Transform& b = Make("B");
  Tweens::Move(a, kTen, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
  float value = 0;
  Tweens::To<float>([] { return 0.0f; }, [](const float&) { throw std::runtime_error("bad setter"); }, 1.0f, 1.0f,
                    b);
  Tween fine = Tweens::Move(b, kTen, 0.1f);
  engine_->Step(0.1);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Exception in A.OnComplete: boom"));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "bad setter"));
  EXPECT_EQ(b.Position(), kTen);
  EXPECT_EQ(value, 0);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensWhileTheyRun) {
  Transform& t = Make();
  Tween second;
  Tween third = Tweens::Scale(t, {2, 2, 2}, 1.0f);
  // Runs while the engine is stepping its tweens, so it both removes one and adds one during that
  // pass.
  Tweens::Move(t, kTen, 0.1f).OnComplete([&] {
    third.Kill();
    second = Tweens::Move(t, math::kZero, 0.2f);
  });
  engine_->Step(0.1);
  EXPECT_FALSE(third.IsActive());
  EXPECT_EQ(t.Position(), kTen);  // the new tween starts at the next step
  Seconds(0.2);
  EXPECT_EQ(t.Position(), math::kZero);
}

TEST_F(TweenTest, AwaitsStillPendingWhenTheEngineGoesAreDestroyed) {
  // A separate engine, so that it can be destroyed inside the test while the fixture's own stays
  // for the teardown.
  auto engine = std::make_unique<testing_support::TestEngine>();
  Scene& scene = (*engine)->GetWorld().CreateScene("Scenes/Other", -1);
  (*engine)->GetWorld().AwakeScene(scene);
  Transform& t = (*engine)->GetWorld().CreateGameObject("T", &scene).transform();
  Tween tween = Tweens::Move(t, kTen, 10.0f);
  AwaitProbe probe;
  // The task is kept instead of forgotten, so its state can be read after the engine is gone. The
  // probe is declared before it and so outlives the coroutine that writes to it.
  Task<> task = Observe(tween, &probe);
  engine.reset();
  EXPECT_FALSE(probe.ended);  // destroyed at its suspension, never resumed
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_FALSE(tween.IsActive());
  tween.Kill();  // harmless after the engine is gone
}

}  // namespace
}  // namespace engine::tween_test
