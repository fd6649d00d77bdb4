// Camera views and the rig's small players: a view's move in and back, its skip,
// stop and guard against a second play; the camera's fly-to and return; the
// landing bounce of the camera point.
#include <gtest/gtest.h>

#include "engine/async/cancellation.h"
#include "game/player/camera/camera_animations.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/camera/change_camera_view.h"
#include "tests/support/game/player_fixture.h"
#include "tests/support/set_field.h"

namespace game::player_test {
namespace {

using engine::Vector3;
using testing_support::SetField;
namespace math = engine::math;

// Awaits `task` and tells whether it failed with a view's not-implemented error.
engine::Task<> Observe(engine::Task<> task, bool& notImplemented) {
  // Awaiting a failed task rethrows its exception here. Any other exception passes this handler
  // and leaves the flag false.
  try {
    co_await std::move(task);
  } catch (const NotImplementedError&) {
    // Written through a reference, so the caller's flag has to outlive this coroutine.
    notImplemented = true;
  }
}

// Gives each test a rig and a view point standing under an unturned root. Views made by View() all
// drive the rig's one camera motion and report to the same two counters, so starts_ and ends_ add
// up over every play in a test, the way in and the way back alike.
class CameraViews : public PlayerFixture {
protected:
  void SetUp() override {
    MakeRig({}, false);
    engine::GameObject& root = engine_->GetWorld().CreateGameObject("Barrel");
    root.transform().SetPosition({3, 0, 2});
    viewPoint_ = &engine_->GetWorld().CreateGameObject("ViewPoint", nullptr, &root.transform()).transform();
    // In the world the view point stands at (3, 1, 2). Its local pose is deliberately not zero, so
    // a pivot resting at zero under it can be told from one that took over the view point's own
    // local pose.
    viewPoint_->SetLocalPosition({0, 1, 0});
    viewPoint_->SetLocalRotation(math::Euler(10, 40, 0));
  }
  // A view over the view point (also its look target unless `target` is given),
  // half a second long, applying `borders`.
  ChangeCameraView& View(engine::Transform* target = nullptr, CameraBorders borders = {20, 25, 30, 35, 0}) {
    auto& view = engine_->GetWorld().CreateGameObject("View").AddComponent<ChangeCameraView>();
    SetField(view, "_defaultCameraParent", engine::Ref<engine::Transform>(viewPoint_));
    SetField(view, "_defaultRotationTarget", engine::Ref<engine::Transform>(target ? target : viewPoint_));
    SetField(view, "_duration", 0.5f);
    SetField(view, "_setBorders", true);
    SetField(view, "_defaultBorders", borders);
    // The view works on the rig's own motion, so what it does shows on Pivot() and Motion(), and
    // disposing that motion affects the view too.
    view.Construct(Motion(), *rig_->player);
    view.OnStart.Subscribe([this] { ++starts_; });
    view.OnEnd.Subscribe([this] { ++ends_; });
    return view;
  }
  CameraMotion& Motion() { return *rig_->cameraMotion; }
  engine::Transform& Pivot() { return rig_->pivot->transform(); }
  void ExpectAtZeroUnder(engine::Transform& parent) {
    EXPECT_EQ(Pivot().Parent(), &parent);
    EXPECT_LT(math::Distance(Pivot().LocalPosition(), math::kZero), 1e-4f);
    EXPECT_LT(math::Angle(Pivot().LocalRotation(), math::Identity()), 0.01f);
  }
  // The limits are passed through unchanged and compare exactly. The origin may be derived from a
  // rotation, so it gets a small tolerance.
  void ExpectSameBorders(const CameraBorders& a, const CameraBorders& b) {
    EXPECT_EQ(a.UpperVerticalLimit, b.UpperVerticalLimit);
    EXPECT_EQ(a.LowerVerticalLimit, b.LowerVerticalLimit);
    EXPECT_EQ(a.LeftHorizontalLimit, b.LeftHorizontalLimit);
    EXPECT_EQ(a.RightHorizontalLimit, b.RightHorizontalLimit);
    EXPECT_NEAR(a.AngleXOrigin, b.AngleXOrigin, 1e-3f);
  }

  engine::Transform* viewPoint_ = nullptr;
  int starts_ = 0, ends_ = 0;
};

TEST_F(CameraViews, AViewWhoseParentIsItsTargetEndsOnItAndTakesItsAnglesAndBorders) {
  ChangeCameraView& view = View();
  engine::Task<> play = view.Play();
  // Play runs up to its first wait within the call, so the view is already entering before a frame
  // has passed.
  EXPECT_TRUE(view.IsEntering());
  EXPECT_EQ(Motion().CameraTarget(), nullptr) << "no look target while moving in";
  // The move lasts half a second, which is 30 frames; the other ten are slack.
  Frames(40);
  ASSERT_TRUE(play.IsCompleted());
  EXPECT_FALSE(view.IsEntering());
  EXPECT_EQ(ends_, 1);
  // With parent and target the same, the pivot sits at zero under the view point, and looking
  // around turns the view point, carrying the pivot with it.
  ExpectAtZeroUnder(*viewPoint_);
  EXPECT_EQ(Motion().CameraTarget(), viewPoint_);
  EXPECT_NEAR(rig_->pivot->CurrentXAngle(), 40, 1e-3f);
  EXPECT_NEAR(rig_->pivot->CurrentYAngle(), 10, 1e-3f);
  // The origin of 0 given to the view is replaced by its yaw of 40, so the yaw may run from 40 -
  // 30 = 10 to 40 + 35 = 75.
  ExpectSameBorders(Motion().Borders(), {20, 25, 30, 35, 40});  // centred on the view's start yaw

  // The look turns the view point; ToDefault turns it back to its start.
  rig_->pivot->UpdateRotation(40, 0);
  // The input of 40 turns the yaw by 10 degrees, to 50, which is inside the right limit of 75 and
  // so is not cut short.
  EXPECT_GT(math::Angle(viewPoint_->LocalRotation(), math::Euler(10, 40, 0)), 5);
  view.ToDefault();
  EXPECT_LT(math::Angle(viewPoint_->LocalRotation(), math::Euler(10, 40, 0)), 0.01f);
}

TEST_F(CameraViews, AViewWithAnotherTargetGoesToTheParentsOwnLocalPose) {
  engine::Transform& target = engine_->GetWorld().CreateGameObject("Target").transform();
  // The returned task is dropped; the play still runs to its end with the frames.
  View(&target).Play();
  Frames(40);
  EXPECT_EQ(Pivot().Parent(), viewPoint_);
  // With a separate target the pivot does not go to zero: its local pose under the view point
  // equals the view point's own local pose under the root.
  EXPECT_LT(math::Distance(Pivot().LocalPosition(), {0, 1, 0}), 1e-4f);
  EXPECT_LT(math::Angle(Pivot().LocalRotation(), math::Euler(10, 40, 0)), 0.01f);
  EXPECT_EQ(Motion().CameraTarget(), &target);
}

TEST_F(CameraViews, ASkipMidMoveLeavesThePivotThereAndAToPlayerBringsItBack) {
  ChangeCameraView& view = View();
  const CameraBorders before = Motion().Borders();
  engine::Task<> play = view.Play();
  // Half of the 30 frames the move needs.
  Frames(15);
  view.Skip();
  EXPECT_TRUE(play.IsCompleted());
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(view.IsEntering());
  const Vector3 halted = Pivot().Position();
  EXPECT_GT(math::Distance(halted, viewPoint_->Position()), 0.2f);
  Frames(30);
  EXPECT_EQ(Pivot().Position(), halted);
  // The pivot is already a child of the view point although it stands away from it. The look
  // target and the borders belong to the arrival, so a skipped move leaves the target empty and
  // the old borders in force.
  EXPECT_EQ(Pivot().Parent(), viewPoint_);
  EXPECT_EQ(Motion().CameraTarget(), nullptr);
  ExpectSameBorders(Motion().Borders(), before);
  view.Skip();  // outside a move: nothing
  EXPECT_EQ(ends_, 1);

  // An empty token cannot be cancelled, so this move back runs to its end. It starts from wherever
  // the skip left the pivot.
  engine::Task<> back = view.ToPlayer({});
  Frames(40);
  EXPECT_TRUE(back.IsCompleted());
  ExpectAtZeroUnder(*rig_->cameraPoint);
  EXPECT_EQ(Motion().CameraTarget(), rig_->cameraPoint);
  EXPECT_EQ(view.CameraTarget(), rig_->cameraPoint);
  ExpectSameBorders(Motion().Borders(), Motion().DefaultBorders());
}

TEST_F(CameraViews, AfterAStopTheNextPlaysSkipStillHaltsIt) {
  ChangeCameraView& view = View();
  view.Play();
  Frames(10);
  view.Stop();
  engine::Task<> back = view.ToPlayer({});
  Frames(10);
  // Asserted because a skip outside a move does nothing, and the checks below would then say
  // nothing about skipping.
  ASSERT_TRUE(view.IsEntering());
  // The stop before must not use up or block the skip of the next play.
  view.Skip();
  EXPECT_TRUE(back.IsCompleted());
  // One end from the stopped play and one from the skipped way back.
  EXPECT_EQ(ends_, 2);
  const Vector3 halted = Pivot().Position();
  Frames(30);
  EXPECT_EQ(Pivot().Position(), halted);
  EXPECT_EQ(Motion().CameraTarget(), nullptr);
  // And a later play runs again.
  view.ToDefault();
  // Starts from the place where the skip halted the pivot and must still arrive.
  engine::Task<> again = view.Play();
  Frames(40);
  EXPECT_TRUE(again.IsCompleted());
  ExpectAtZeroUnder(*viewPoint_);
}

TEST_F(CameraViews, ACancelledToPlayerTokenSkipsTheMoveBack) {
  ChangeCameraView& view = View();
  view.Play();
  Frames(40);
  engine::CancellationTokenSource source;
  engine::Task<> back = view.ToPlayer(source.Token());
  Frames(10);
  source.Cancel();
  // Cancelling acts within the Cancel call; no frame is run before this check.
  EXPECT_TRUE(back.IsCompleted());
  // The cancellation is treated as a skip, so the awaiting caller sees a normal completion and no
  // cancellation error.
  EXPECT_FALSE(back.IsCanceled());
  EXPECT_FALSE(view.IsEntering());
  EXPECT_EQ(ends_, 2);
  EXPECT_EQ(Motion().CameraTarget(), nullptr) << "halted on the way, following nothing";
  EXPECT_GT(math::Distance(Pivot().Position(), rig_->cameraPoint->Position()), 0.2f);

  // A token cancelled before the play: nothing starts.
  engine::Task<> none = view.ToPlayer(source.Token());
  EXPECT_TRUE(none.IsCompleted());
  // The two starts are Play and the first ToPlayer; the refused one does not raise OnStart.
  EXPECT_EQ(starts_, 2);
}

TEST_F(CameraViews, ASecondPlayMidMoveFailsAfterItsStartAndTheFirstGoesOn) {
  ChangeCameraView& view = View();
  engine::Task<> first = view.Play();
  Frames(10);
  engine::Task<> second = view.Play();
  // OnStart is raised before the guard refuses the second play, so a listener may see more starts
  // than ends.
  EXPECT_EQ(starts_, 2);
  ASSERT_TRUE(second.IsFaulted());
  bool notImplemented = false;
  // The task has already failed, so Observe runs through within this call and the flag can be read
  // on the next line. The task is moved away and must not be used after this.
  Observe(std::move(second), notImplemented);
  EXPECT_TRUE(notImplemented);
  // The failed play raises no OnEnd and leaves the entering state to the first one, which is still
  // under way.
  EXPECT_EQ(ends_, 0);
  EXPECT_TRUE(view.IsEntering());
  // With the 10 frames before, 40 in all, past the 30 the first play needs.
  Frames(30);
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_EQ(ends_, 1);
  ExpectAtZeroUnder(*viewPoint_);
}

TEST_F(CameraViews, WithTheRigDisposedAPlayEndsAtOnceAndStopStillActs) {
  ChangeCameraView& view = View();
  const Vector3 pivotAt = Pivot().Position();
  Motion().Dispose();
  engine::Task<> play = view.Play();
  // A disposed motion returns completed tasks, so the play passes through its start and its end in
  // this one call without moving anything.
  EXPECT_TRUE(play.IsCompleted());
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(view.IsEntering());
  EXPECT_EQ(Pivot().Position(), pivotAt);
  EXPECT_EQ(Motion().CameraTarget(), rig_->cameraPoint);
  view.Stop();  // nothing left to stop, and nothing fails
  EXPECT_EQ(ends_, 1);
}

TEST_F(CameraViews, MoveCameraFliesTheCameraAndReturnCameraBringsItHome) {
  engine::Transform& camera = rig_->camera->transform();
  auto& move = engine_->GetWorld().CreateGameObject("Move").AddComponent<MoveCamera>();
  engine::Transform& point = engine_->GetWorld().CreateGameObject("Point").transform();
  point.SetPositionAndRotation({0, 2, 5}, math::Euler(0, 90, 0));
  SetField(move, "_targetPoint", engine::Ref<engine::Transform>(&point));
  SetField(move, "_duration", 0.5f);
  move.Construct(Motion());
  auto& back = engine_->GetWorld().CreateGameObject("Back").AddComponent<ReturnCamera>();
  SetField(back, "_duration", 0.5f);
  back.Construct(Motion());

  engine::Task<> fly = move.Play();
  Frames(40);
  EXPECT_TRUE(fly.IsCompleted());
  EXPECT_LT(math::Distance(camera.Position(), point.Position()), 1e-4f);
  EXPECT_LT(math::Angle(camera.Rotation(), point.Rotation()), 0.01f);
  engine::Task<> home = back.Play();
  Frames(40);
  EXPECT_TRUE(home.IsCompleted());
  EXPECT_EQ(camera.Parent(), rig_->mount);
  // Within a tolerance, because the camera glided here; after a skip it is set on the mount
  // directly and compares exactly.
  EXPECT_LT(math::Distance(camera.LocalPosition(), math::kZero), 1e-4f);

  // Stopped half way the camera stays; skipped it ends on its mount.
  move.Play();
  Frames(15);
  move.Stop();
  const Vector3 stopped = camera.Position();
  // More than the 15 frames the flight had left, so a flight still running would have moved the
  // camera.
  Frames(20);
  EXPECT_EQ(camera.Position(), stopped);
  EXPECT_GT(math::Distance(stopped, rig_->mount->Position()), 1);
  move.Play();
  Frames(10);
  // Skipping does not finish the flight at the target point: the camera goes back to its mount.
  move.Skip();
  EXPECT_EQ(camera.Parent(), rig_->mount);
  EXPECT_EQ(camera.LocalPosition(), Vector3(0));
}

TEST_F(CameraViews, TheBounceDipsAndSpringsBackASkipLandsItAtRestAStopLeavesItDisplaced) {
  engine::Transform& point = *rig_->cameraPoint;
  auto& bounce = engine_->GetWorld().CreateGameObject("Bounce").AddComponent<BounceAnimation>();
  SetField(bounce, "_cameraPoint", engine::Ref<engine::Transform>(&point));
  int ends = 0;
  bounce.OnEnd.Subscribe([&] { ++ends; });

  engine::Task<> whole = bounce.Play();
  Frames(15);  // a quarter second: the bottom
  // The lowest point is one unit below rest.
  EXPECT_NEAR(point.LocalPosition().y, -1, 0.05f);
  Frames(50);
  EXPECT_TRUE(whole.IsCompleted());
  EXPECT_LT(math::Distance(point.LocalPosition(), math::kZero), 1e-4f);

  bounce.Play();
  // Still on the way down, as the bottom comes at 15 frames, so the point is clearly off its rest
  // position when the skip or the stop arrives.
  Frames(8);
  bounce.Skip();
  EXPECT_EQ(point.LocalPosition(), Vector3(0));
  EXPECT_EQ(ends, 2);

  bounce.Play();
  Frames(8);
  bounce.Stop();
  const Vector3 displaced = point.LocalPosition();
  // Makes sure the point really was displaced; otherwise the check that it stays put would also
  // pass for a bounce that had not begun.
  EXPECT_LT(displaced.y, -0.2f);
  Frames(60);
  EXPECT_EQ(point.LocalPosition(), displaced);
  // Finishing, skipping and stopping each raise OnEnd once.
  EXPECT_EQ(ends, 3);
}

}  // namespace
}  // namespace game::player_test
