// The camera rig: the look pivot's angles and borders, the look feed around
// modal interactions, and the scripted camera moves before and after disposal.
#include <gtest/gtest.h>

#include "engine/timeline/camera_brain.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/camera/camera_rotation.h"
#include "game/player/camera/transform_rotation.h"
#include "tests/support/game/modal_fixture.h"

namespace game::player_test {
namespace {

using engine::Vector3;
namespace math = engine::math;

// The helpers dereference rig_ without a check, so a test has to build the rig before it calls one
// of them.
class CameraTest : public ModalFixture {
protected:
  TransformRotation& Pivot() { return *rig_->pivot; }
  float Yaw() { return Pivot().CurrentXAngle(); }
  float Pitch() { return Pivot().CurrentYAngle(); }
  // The look target shows the pivot's angles.
  void ExpectShown(float yaw, float pitch) {
    // Euler takes the pitch first, as the turn about x, and the yaw second. Measuring the angle
    // between two rotations ignores whole turns, so a yaw of 370 passes for 10 here; tests that
    // care about the stored number compare Yaw() as well.
    EXPECT_LT(math::Angle(Pivot().Target()->LocalRotation(), math::Euler(pitch, yaw, 0)), 0.01f);
  }
};

TEST_F(CameraTest, LookAnglesStayWithinTheBordersAndTheYawWrapsByWholeTurns) {
  MakeRig({}, false);
  struct Case {
    const char* name;
    CameraBorders borders;  // upper, lower, left, right, origin
    float startYaw, startPitch;
    float horizontal, vertical;  // per update (the pivot turns 0.25 degrees a unit)
    // At least 1, even in rows with no input: the update brings the stored angles into range, so a
    // row without one would see them as they were set.
    int updates;
    float yaw, pitch;
  };
  // An input of 40 turns 10 degrees an update, so 20 updates ask for 200 degrees and run into the
  // limit. Positive vertical input looks up, which lowers the pitch. From yaw 170 an input of 80
  // adds 20, and 190 wraps to -170. With origin 350 and limits of 45 the yaw may run from 305 to
  // 395, so 10 is kept as 10 + 360 = 370 and the right stop is 350 + 45 = 395.
  const Case cases[] = {
      {"looking up stops at the upper limit", {80, 70, 180, 180, 0}, 0, 0, 0, 40, 20, 0, -80},
      {"looking down stops at the lower limit", {80, 70, 180, 180, 0}, 0, 0, 0, -40, 20, 0, 70},
      {"turning on past 180 wraps to -180", {80, 70, 180, 180, 0}, 170, 0, 80, 0, 1, -170, 0},
      {"turning on past -180 wraps to 180", {80, 70, 180, 180, 0}, 190, 0, -80, 0, 1, 170, 0},
      {"limits of 45 around 90, right", {80, 70, 45, 45, 90}, 90, 0, 40, 0, 20, 135, 0},
      {"limits of 45 around 90, left", {80, 70, 45, 45, 90}, 90, 0, -40, 0, 20, 45, 0},
      {"SetRotation(-90, 350) shows -90 and -10", {80, 70, 180, 180, 0}, -90, 350, 0, 0, 1, -90, -10},
      {"origin 350 keeps yaw 10 as 370", {80, 70, 45, 45, 350}, 10, 0, 0, 0, 1, 370, 0},
      {"origin 350, turning right stops at 395", {80, 70, 45, 45, 350}, 10, 0, 40, 0, 20, 395, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one pivot, so both borders and angles are set anew each time; otherwise a row
    // would start from what the last one left.
    Pivot().SetBorders(c.borders);
    Pivot().SetRotation(c.startYaw, c.startPitch);
    for (int i = 0; i < c.updates; ++i) Pivot().UpdateRotation(c.horizontal, c.vertical);
    // Compared as plain numbers, because the shown rotation cannot tell 370 from 10 or 190 from
    // -170.
    EXPECT_FLOAT_EQ(Yaw(), c.yaw);
    EXPECT_FLOAT_EQ(Pitch(), c.pitch);
    ExpectShown(c.yaw, c.pitch);
  }
}

TEST_F(CameraTest, SetRotationShowsAtOnceAndSetNextRotationAtTheNextLook) {
  MakeRig({}, false);
  CameraMotion& motion = *rig_->cameraMotion;
  motion.SetNextRotation(30, 10);
  EXPECT_EQ(Yaw(), 30);
  // The angles are already stored, but the look target has not been turned yet.
  ExpectShown(0, 0);
  // Zero input adds no turn of its own, so what appears now is exactly the stored 30 and 10.
  Pivot().UpdateRotation(0, 0);
  ExpectShown(30, 10);
  // Stored as 340 and 10, then wrapped by the look update it runs.
  motion.SetRotation(-20, 370);
  // 340 and -20 face the same way; only the number proves that the wrap ran inside SetRotation.
  EXPECT_FLOAT_EQ(Yaw(), -20);
  EXPECT_FLOAT_EQ(Pitch(), 10);
  ExpectShown(-20, 10);
}

TEST_F(CameraTest, ALookForbiddingInteractionFreezesTheViewWithNoDriftAfterIt) {
  FakeContinuous& watching = Interaction(false, true);
  FakeContinuous& frozen = Interaction(false, false);
  MakeServices();
  // Smoothing carries past input over into later ticks, which is what could drift on after a
  // freeze. Without it the check after the exit would prove little.
  testing_support::SetField(Pivot(), "_smoothCameraRotation", true);
  CameraRotation rotation(*input_, Pivot(), run_->state, *control_);
  // The look is ticked by hand, once after each engine frame.
  auto look = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      rotation.Tick();
    }
  };
  source_.SetValue("LookHorizontal", 40);
  look(10);
  EXPECT_GT(Yaw(), 0);

  watching.enter.Raise();  // camera moves allowed: the look goes on
  float before = Yaw();
  look(5);
  EXPECT_GT(Yaw(), before);
  watching.exit.Raise();

  frozen.enter.Raise();
  // Read after the enter event and before the next tick, so a single tick that slipped through
  // would already show as a difference.
  const float held = Yaw();
  look(10);
  EXPECT_EQ(Yaw(), held);
  // The input is zeroed before the interaction ends, so a turn after the exit could only come from
  // smoothed input kept through the freeze.
  source_.SetValue("LookHorizontal", 0);
  frozen.exit.Raise();
  look(10);
  EXPECT_EQ(Yaw(), held);  // the smoothed input was dropped at the freeze

  // A pause stops the look too.
  run_->state.SetIsPause(true);
  // The input is live again, so only the pause can account for a yaw that stays put.
  source_.SetValue("LookHorizontal", 40);
  look(5);
  EXPECT_EQ(Yaw(), held);
  rotation.Dispose();
}

TEST_F(CameraTest, MadeOverTheMainCameraWithTheFieldOfViewAndNoCinematicBrain) {
  MakeRig({}, false);
  // The brain and the field of view must be in place before the motion below is constructed, since
  // construction is what disables the one and applies the other. The rig's own motion was built
  // too early to show this, hence a second one over the same pivot.
  auto& brain = rig_->camera->gameObject().AddComponent<engine::CameraBrain>();
  testing_support::SetField(rig_->cameraSettings, "_fow", 75.0f);
  CameraMotion motion(Pivot(), rig_->cameraSettings);
  EXPECT_EQ(&motion.Camera(), rig_->camera);
  EXPECT_EQ(rig_->camera->FieldOfView(), 75);
  EXPECT_FALSE(brain.Enabled());
  EXPECT_EQ(motion.CameraTarget(), rig_->cameraPoint);  // the player's Initialize set it
  motion.Dispose();
}

TEST_F(CameraTest, MovesAndTheirSkipAndStop) {
  MakeRig({}, false);
  CameraMotion& motion = *rig_->cameraMotion;
  engine::Transform& camera = rig_->camera->transform();
  const Vector3 mount = rig_->mount->Position();

  // A camera move skipped half way lands the camera back on its mount.
  engine::Task<> move = motion.MoveTo(TweenPoint(mount + Vector3{0, 0, 4}, math::Identity(), false, 1, engine::Ease::Linear));
  // Half of the one-second move: about 2 of the 4 units, well clear of the bound of 1.
  engine_->RunFrames(30);
  EXPECT_GT(math::Distance(camera.Position(), mount), 1);
  motion.Skip();
  // No frame runs between the skip and this check, so the skip itself completes the task.
  EXPECT_TRUE(move.IsCompleted());
  EXPECT_EQ(camera.Parent(), rig_->mount);
  EXPECT_EQ(camera.LocalPosition(), Vector3(0));

  // The pivot turns linearly to a world rotation; Stop holds it where it stands.
  engine::Task<> turn = motion.RotateTo(math::Euler(0, 90, 0), 1);
  engine_->RunFrames(30);
  const float halfWay = math::Angle(rig_->pivot->transform().Rotation(), math::Identity());
  // Half of 90 degrees. A frame turns 1.5 degrees, so the tolerance of 2 allows for one frame more
  // or less.
  EXPECT_NEAR(halfWay, 45, 2);
  motion.Stop();
  // Enough frames to finish the turn had it still been running.
  engine_->RunFrames(30);
  EXPECT_NEAR(math::Angle(rig_->pivot->transform().Rotation(), math::Identity()), halfWay, 1e-3f);
  // Stop completes the task as well, so a caller awaiting the turn is not left hanging.
  EXPECT_TRUE(turn.IsCompleted());

  // The camera's way back keeps its world pose when it is parented, then glides home.
  camera.SetParent(nullptr);
  camera.SetPosition(mount + Vector3{2, 0, 0});
  engine::Task<> back = motion.ReturnCamera(0.5f);
  EXPECT_EQ(camera.Parent(), rig_->mount);
  // Parenting alone must not make the camera jump: it still stands 2 units from the mount before
  // the first frame of the glide.
  EXPECT_NEAR(math::Distance(camera.Position(), mount + Vector3{2, 0, 0}), 0, 1e-4f);
  engine_->RunFrames(40);
  EXPECT_TRUE(back.IsCompleted());
  EXPECT_NEAR(math::Distance(camera.Position(), mount), 0, 1e-4f);
}

TEST_F(CameraTest, AfterDisposalTheMarkedOperationsAreInertAndSkipStopSetParentStillAct) {
  MakeRig({}, false);
  CameraMotion& motion = *rig_->cameraMotion;
  engine::Transform& pivot = rig_->pivot->transform();
  engine::Transform& camera = rig_->camera->transform();
  engine::Transform& elsewhere = engine_->GetWorld().CreateGameObject("Elsewhere").transform();
  elsewhere.SetPosition({5, 5, 5});
  // Copies, so they keep the values from before the disposal whatever the calls below do to the
  // motion.
  const CameraBorders borders = motion.Borders();
  const Vector3 pivotAt = pivot.Position();

  motion.Dispose();
  // Every inert one in turn.
  motion.SetRotationTarget(elsewhere);
  motion.SetRotationTarget(&elsewhere, elsewhere);
  motion.SetBorders({10, 10, 10, 10, 10});
  motion.SetNextRotation(45, 45);
  motion.SetRotation(45, 45);
  motion.WarpRotationTo({9, 9, 9}, math::Euler(0, 45, 0), &elsewhere);
  // After disposal the awaitable moves hand back tasks that are already complete, so an awaiting
  // sequence runs on instead of waiting for a move that will not come.
  EXPECT_TRUE(motion.RotateTo(math::Euler(0, 90, 0), 1).IsCompleted());
  EXPECT_TRUE(motion.MoveRotationTo(TweenPoint({9, 9, 9}, math::Identity(), false, 1, engine::Ease::Linear)).IsCompleted());
  EXPECT_TRUE(motion.MoveTo(TweenPoint({9, 9, 9}, math::Identity(), false, 1, engine::Ease::Linear)).IsCompleted());
  // Taken off its mount so that a ReturnCamera that still acted would show, by parenting it back.
  camera.SetParent(nullptr);
  camera.SetPosition({-3, 0, 0});
  motion.ReturnCamera();
  EXPECT_TRUE(motion.ReturnCamera(1).IsCompleted());
  // Longer than the one-second moves asked for above, so one that had started after all would have
  // changed the poses checked next.
  engine_->RunFrames(70);
  EXPECT_EQ(motion.CameraTarget(), rig_->cameraPoint);
  EXPECT_EQ(motion.Borders().AngleXOrigin, borders.AngleXOrigin);
  EXPECT_EQ(motion.Borders().LeftHorizontalLimit, borders.LeftHorizontalLimit);
  EXPECT_EQ(Yaw(), 0);
  EXPECT_EQ(pivot.Position(), pivotAt);
  EXPECT_EQ(pivot.Parent(), rig_->cameraPoint);
  EXPECT_EQ(camera.Parent(), nullptr);
  EXPECT_EQ(camera.Position(), Vector3(-3, 0, 0));

  // These still act.
  motion.Skip();
  EXPECT_EQ(camera.Parent(), rig_->mount);
  motion.Stop();
  motion.SetParent(&elsewhere);
  EXPECT_EQ(pivot.Parent(), &elsewhere);
  engine::Transform& radio = engine_->GetWorld().CreateGameObject("Radio").transform();
  motion.SetParentToRotationCamera(radio);
  EXPECT_EQ(radio.Parent(), &pivot);

  // A second Dispose does not skip again.
  camera.SetParent(nullptr);
  motion.Dispose();
  EXPECT_EQ(camera.Parent(), nullptr);
}

TEST_F(CameraTest, TheHeadBobFollowsTheBodyOnlyWhileEnabled) {
  MakeRig({}, false);
  CameraShake& shake = *rig_->shake;
  int steps = 0;
  shake.OnStep.Subscribe([&] { ++steps; });
  shake.Step();
  EXPECT_EQ(steps, 1);
  shake.Disable();
  EXPECT_FALSE(shake.IsEnabled());
  // The call itself is harmless while disabled; it just raises no OnStep, so the count stays at 1.
  shake.Step();
  EXPECT_EQ(steps, 1);
  shake.Enable();
  shake.Step();
  EXPECT_EQ(steps, 2);
}

}  // namespace
}  // namespace game::player_test
