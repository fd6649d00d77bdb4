// The swing and the hanging cage built in code beside a player rig: which input
// pushes them and which way, the push's cool-down, the jump's direction, the
// landing ray, and the cage's models and reset.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/player.h"
#include "game/world/cage.h"
#include "game/world/projectile.h"
#include "game/world/swing.h"
#include "tests/game/world/world_fixture.h"

namespace game::world_test {
namespace {

namespace math = engine::math;
using engine::Vector3;

// Assembles swings and cages from bare objects, feeds them input or raises their events by hand,
// lets game time pass and then reads velocities, positions and counters. The builders add the
// parts first, then fill the private fields by name, and wake the objects last, so that start-up
// code finds everything wired. Fixture pointers refer to the parts of the most recently built
// object, while the counters add up over a whole test. The cage fixture extends the swing fixture
// to reuse its rig, its free bodies and its push counter. Directions are compared after dropping
// the height and normalizing, which is what Flat does.
Vector3 Flat(const Vector3& v) { return math::Normalize(Vector3{v.x, 0, v.z}); }
bool Near(const Vector3& a, const Vector3& b) { return math::Distance(a, b) < 1e-3f; }
bool Near(const engine::Quaternion& a, const engine::Quaternion& b) { return math::Angle(a, b) < 0.05f; }

class SwingTest : public WorldFixture {
protected:
  // The rig comes first because MakeSwing hands its camera motion and player to the swing.
  void SetUp() override { MakeRig({}, false); }

  // Without gravity a body at rest stays at rest, so a velocity read later can be put down to a
  // push.
  engine::Rigidbody& FreeBody(engine::GameObject& go) {
    go.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.1f, 0.5f});
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    return body;
  }
  // A swing at `at` whose camera anchor is 1 m above it; the projectile stays
  // where it is put (no gravity, no jump force unless given).
  Swing& MakeSwing(const std::string& name, const Vector3& at, float forceValue = 0) {
    engine::GameObject& go = Sleeping(name, at);
    seat_ = &FreeBody(Child(go, "Seat"));
    Child(go, "CameraTarget", {0, 1, 0});
    Child(go, "Force");
    // The projectile is a separate object beside the swing and not its child, so its flight does
    // not depend on the swing's transform.
    engine::GameObject& flyer = Sleeping(name + "Projectile", at);
    flyer.AddComponent<engine::SphereCollider>();
    flyerBody_ = &flyer.AddComponent<engine::Rigidbody>();
    flyerBody_->SetUseGravity(false);
    projectile_ = &flyer.AddComponent<Projectile>();
    SetField(*projectile_, "_body", engine::Ref<engine::Rigidbody>(flyerBody_));
    Child(flyer, "Camera");
    Swing& swing = go.AddComponent<Swing>();
    SetField(swing, "_rigidbody", engine::Ref<engine::Rigidbody>(seat_));
    SetField(swing, "_wheelCollider", engine::Ref<engine::Collider>(seat_->gameObject().GetComponent<engine::Collider>()));
    // Find looks the child up by name, so the children above must exist by now under exactly these
    // names.
    SetField(swing, "_cameraTarget", engine::Ref<engine::Transform>(go.transform().Find("CameraTarget")));
    SetField(swing, "_force", engine::Ref<engine::Transform>(go.transform().Find("Force")));
    SetField(swing, "_forceValue", forceValue);
    SetField(swing, "_projectile", engine::Ref<Projectile>(projectile_));
    SetField(swing, "_projectileCamera", engine::Ref<engine::Transform>(flyer.transform().Find("Camera")));
    SetField(swing, "_push", CountingEvents(pushes_));
    SetField(swing, "_grounding", CountingEvents(groundings_));
    // Handed over while both objects still sleep, so the references are in place when they wake.
    swing.Construct(*rig_->cameraMotion, *rig_->player);
    swing.OnProjectileCollision.Subscribe([this] { ++landings_; });
    Wake(flyer);
    Wake(go);
    return swing;
  }
  engine::Transform& CameraTransform() { return rig_->cameraMotion->Camera().transform(); }

  // These describe the swing made last. A test that builds several in a loop reaches the newest
  // one through them.
  engine::Rigidbody* seat_ = nullptr;
  engine::Rigidbody* flyerBody_ = nullptr;
  Projectile* projectile_ = nullptr;
  // Not reset by MakeSwing, so a test that checks counts case by case has to clear them itself.
  int pushes_ = 0, groundings_ = 0, landings_ = 0;
};

TEST_F(SwingTest, NearlyFullForwardOrBackInputPushesTheSeatAlongTheView) {
  // The limit is inclusive and looks at the size of the forward input: 0.9 and -0.9 push, 0.89
  // does not. Side input counts for nothing here, so even 0.95 to the side with -0.5 forward
  // leaves the seat still.
  struct Case {
    float forward, side;
    float direction;  // along the flattened view: 1, -1, or 0 for no push
  } const cases[] = {{0.89f, 0, 0}, {0.9f, 0, 1}, {-0.9f, 0, -1}, {1, 0, 1}, {0, 1, 0}, {-0.5f, 0.95f, 0}};
  Swing& swing = MakeSwing("Swing", {10, 2, 0});
  SetField(swing, "_pushForce", 50.0f);
  float strength = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward " << c.forward << ", side " << c.side);
    // Stops what the previous case set in motion, so the velocity read below comes from this push
    // alone.
    seat_->SetVelocity(math::kZero);
    const Vector3 view = Flat(CameraTransform().Forward());
    swing.Move(c.forward, c.side);
    // The push reaches the velocity through the physics step, so frames have to run before it is
    // read.
    Frames(2);
    const Vector3 v = seat_->Velocity();
    if (c.direction == 0) {
      EXPECT_LT(math::Magnitude(v), 1e-4f);
      // Skips the wait as well. The case 0.9 follows 0.89 directly and must still push, which
      // shows that refused input starts no cool-down.
      continue;
    }
    EXPECT_GT(math::Dot(math::Normalize(v), view * c.direction), 0.999f);
    // The push is the view times the input, scaled by the input's size again.
    const float speed = math::Magnitude(v) / (c.forward * c.forward);
    // The first push sets the reference. For input 0.9 the speed was divided by 0.81 and for input
    // 1 by 1, and the quotients must agree within a thousandth.
    if (strength == 0) strength = speed;
    EXPECT_NEAR(speed, strength, strength * 1e-3f) << "the same strength each way";
    Seconds(0.6);  // past the cool-down
  }
}

TEST_F(SwingTest, ASecondPushWithinTheDelayOfGameTimeIsIgnored) {
  Swing& swing = MakeSwing("Swing", {0, 2, 0});
  swing.Move(1, 0);
  EXPECT_EQ(pushes_, 1);
  // The push at 0.4 s is refused and the one at 0.55 s is accepted, so the delay ends between
  // them. The refused attempt does not restart it, or the last push, 0.15 s later, would fail too.
  Seconds(0.4);
  swing.Move(1, 0);
  EXPECT_EQ(pushes_, 1);
  Seconds(0.15);
  swing.Move(-1, 0);
  EXPECT_EQ(pushes_, 2);
}

TEST_F(SwingTest, TheJumpGoesTheWayTheCameraLooks) {
  // The sign of the view along z decides. At yaw 80 its z part is cos 80, about 0.17, so the jump
  // goes forward; at yaw 100 it is about -0.17 and the jump goes back.
  struct Case {
    float cameraYaw;
    float z;  // the jump's sign along world z, the jump axis
  } const cases[] = {{0, 1}, {80, 1}, {100, -1}, {180, -1}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "camera yaw " << c.cameraYaw);
    ++n;
    // Ten units apart and under their own names, so that one case's bodies do not meet those of
    // the next.
    Swing& swing = MakeSwing("Swing" + std::to_string(n), {n * 10.0f, 2, 0}, 100);
    swing.Enter();
    // Turned after entering, so the launch has to read the view at the moment of the jump.
    CameraTransform().SetRotation(math::Euler({0, c.cameraYaw, 0}));
    swing.LaunchProjectile();
    EXPECT_FALSE(flyerBody_->IsKinematic());
    // The swing stands at height 2 and its anchor is 1 above it, hence 3.
    EXPECT_TRUE(Near(flyerBody_->transform().Position(), {n * 10.0f, 3, 0})) << "from the seat's camera anchor";
    EXPECT_FALSE(rig_->player->Body().gameObject().ActiveSelf()) << "the player is hidden";
    // The projectile's camera looks straight along the jump axis, not along the view: at yaw 80 it
    // still faces exactly +z.
    EXPECT_GT(math::Dot(projectile_->transform().Find("Camera")->Forward(), {0, 0, c.z}), 0.999f);
    Frames(2);
    // Multiplying by the expected sign makes one check serve both ways: -5 with sign -1 gives 5.
    EXPECT_GT(flyerBody_->Velocity().z * c.z, 1);
    EXPECT_NEAR(flyerBody_->Velocity().x, 0, 1e-3f);
    // The cases share one rig, so this ride is reset before the next swing is entered.
    swing.ToDefault();
  }
}

TEST_F(SwingTest, TheLandingRayPutsThePlayerOnDefaultGroundWithin100UnitsOnce) {
  // The flyer is put at height 3. A ground top at -96 is therefore 99 units below it and within
  // reach, while one at -101 is 104 below and out of reach.
  struct Case {
    const char* what;
    const char* layer;  // none: no ground at all
    float groundTop;
    bool moved;
  } const cases[] = {{"default ground below", "Default", 0, true},
                     {"default ground 99 units down", "Default", -96, true},
                     {"no ground", nullptr, 0, false},
                     {"ground of another layer", "Interaction", 0, false},
                     {"default ground beyond 100 units", "Default", -101, false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Moves each case 10 units along x. The grounds are 2 wide, so one left from an earlier case
    // is not under a later flyer.
    const float x = ++n * 10.0f;
    // The box is 1 high, so its centre lies half a unit below the wanted top. At z 4 it spans 3 to
    // 5, clear of the seat at z 0.
    if (c.layer) Box("Ground" + std::to_string(n), {x, c.groundTop - 0.5f, 4}, {2, 1, 2}, c.layer);
    Swing& swing = MakeSwing("Swing" + std::to_string(n), {x, 2, 0});
    // Read anew in each case, since an earlier landing may have moved the player. Without suitable
    // ground the player must reappear right here.
    const Vector3 hidden = rig_->player->Position();
    landings_ = groundings_ = 0;
    swing.Enter();
    swing.LaunchProjectile();
    flyerBody_->transform().SetPosition({x, 3, 4});  // it flew clear of the seat
    // Raised by hand in place of a real contact, so the landing does not depend on the projectile
    // hitting a collider.
    projectile_->OnHit.Raise();
    projectile_->OnHit.Raise();  // a second contact of the same flight
    EXPECT_EQ(landings_, 1);
    EXPECT_EQ(groundings_, 1);
    EXPECT_TRUE(flyerBody_->IsKinematic());
    EXPECT_FALSE(flyerBody_->DetectCollisions());
    EXPECT_TRUE(rig_->player->Body().gameObject().ActiveSelf());
    if (c.moved)
      EXPECT_TRUE(Near(rig_->player->Position(), {x, c.groundTop, 4})) << engine::Format("{0} {1}", rig_->player->Position(), hidden);
    else
      EXPECT_TRUE(Near(rig_->player->Position(), hidden)) << engine::Format("{0} {1}", rig_->player->Position(), hidden);
    swing.Exit();
  }
}

TEST_F(SwingTest, AFlightInterruptedLandsOnceThoughTheRidesBackFails) {
  Swing& swing = MakeSwing("Swing", {0, 2, 0});
  // ToDefault has already ended the ride when this handler runs, so its Exit throws. The counter
  // from MakeSwing was subscribed earlier and still records the landing.
  swing.OnProjectileCollision.Subscribe([&] { swing.Exit(); });  // as the ride's back does
  swing.Enter();
  swing.LaunchProjectile();
  swing.ToDefault();  // interrupted in the air
  // The handler's exception passes out through Raise. The checks after it make sure the landing's
  // own work is done all the same: the player is shown and the projectile stopped.
  EXPECT_THROW(projectile_->OnHit.Raise(), std::logic_error);
  EXPECT_TRUE(rig_->player->Body().gameObject().ActiveSelf());
  EXPECT_TRUE(flyerBody_->IsKinematic());
  EXPECT_NO_THROW(projectile_->OnHit.Raise()) << "the next contact is no landing";
  EXPECT_EQ(landings_, 1);
}

TEST_F(SwingTest, EnterAndExitOutOfOrderThrow) {
  Swing& swing = MakeSwing("Swing", {0, 2, 0});
  // Enter and Exit must alternate. A fresh swing counts as not entered, so leaving it is an error
  // and not a silent no-op.
  EXPECT_THROW(swing.Exit(), std::logic_error);
  swing.Enter();
  EXPECT_TRUE(seat_->gameObject().GetComponent<engine::Collider>()->IsTrigger()) << "the seat lets the player sit";
  EXPECT_THROW(swing.Enter(), std::logic_error);
  swing.Exit();
  EXPECT_FALSE(seat_->gameObject().GetComponent<engine::Collider>()->IsTrigger());
  EXPECT_FALSE(swing.IsEntered());
}

TEST_F(SwingTest, TheCameraRidesOnTheSeatAndComesBackToThePlayer) {
  Swing& swing = MakeSwing("Swing", {0, 2, 0});
  swing.Enter();
  // Gives the camera time to travel, as the target is compared after the move and not right after
  // the call.
  Seconds(0.6);
  EXPECT_EQ(rig_->cameraMotion->CameraTarget(), swing.transform().Find("CameraTarget"));
  swing.Exit();
  Seconds(0.6);
  EXPECT_EQ(rig_->cameraMotion->CameraTarget(), &rig_->player->CameraPoint());
}

// ---------------------------------------------------------------- the cage

class CageTest : public SwingTest {
protected:
  Cage& MakeCage() {
    engine::GameObject& go = Sleeping("Cage", {0, 2, 0});
    // The fixture puts no joint component between the two bodies, and they are 1 apart with
    // colliders 0.1 high, so they neither pull nor touch each other.
    joint_ = &FreeBody(Child(go, "Joint", {0, 1, 0}));
    cageBody_ = &FreeBody(Child(go, "Body"));
    normal_ = &Child(go, "Normal");
    broken_ = &Child(go, "Broken");
    Cage& cage = go.AddComponent<Cage>();
    SetField(cage, "_jointRb", engine::Ref<engine::Rigidbody>(joint_));
    SetField(cage, "_rigidbody", engine::Ref<engine::Rigidbody>(cageBody_));
    SetField(cage, "_normalCage", engine::Ref<engine::GameObject>(normal_));
    SetField(cage, "_brokenCage", engine::Ref<engine::GameObject>(broken_));
    SetField(cage, "_push", CountingEvents(pushes_));
    Wake(go);
    return cage;
  }
  // The main camera's axis flattened, as the cage sees it.
  static Vector3 CameraAxis(const Vector3& axis) {
    const engine::Camera* main = engine::Camera::Main();
    // Without a main camera the world axis itself is used, so the expected direction is defined
    // either way.
    return Flat(main ? main->transform().Rotation() * axis : axis);
  }
  engine::Rigidbody *joint_ = nullptr, *cageBody_ = nullptr;
  engine::GameObject *normal_ = nullptr, *broken_ = nullptr;
};

TEST_F(CageTest, EitherAxisAtTheLimitPushesTheCageUnlessItIsSpent) {
  Cage& cage = MakeCage();
  // Unlike the swing, the cage takes either axis. Once one of them reaches 0.9 in size the other
  // joins in, so forward 0.5 with side -0.95 pushes along the sum of both, while side -0.89 alone
  // does nothing.
  struct Case {
    float forward, side;
    Vector3 along;  // none: no push
  } const cases[] = {{0, 0.9f, CameraAxis(math::kRight)},
                     {0, -0.89f, math::kZero},
                     {0.9f, 0, CameraAxis(math::kForward)},
                     {0.5f, -0.95f, math::Normalize(CameraAxis(math::kRight) * -0.95f + CameraAxis(math::kForward) * 0.5f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward " << c.forward << ", side " << c.side);
    cageBody_->SetVelocity(math::kZero);
    cage.Move(c.forward, c.side);
    Frames(2);
    // A zero vector marks a case without a push. It has to be sorted out first, as there is no
    // direction to compare.
    if (math::Magnitude(c.along) == 0)
      EXPECT_LT(math::Magnitude(cageBody_->Velocity()), 1e-4f);
    else
      EXPECT_GT(math::Dot(math::Normalize(cageBody_->Velocity()), c.along), 0.999f);
    Seconds(0.6);
  }
  EXPECT_EQ(pushes_, 3);
  cage.Dispose();
  cageBody_->SetVelocity(math::kZero);
  // The loop's last wait has outlasted the cool-down, so the refusal here comes from the cage
  // being spent.
  cage.Move(1, 1);
  Frames(2);
  EXPECT_LT(math::Magnitude(cageBody_->Velocity()), 1e-4f) << "a spent cage takes no input";
  EXPECT_EQ(pushes_, 3);
}

TEST_F(CageTest, BrokenLeavesTheBodiesAloneAndActiveStillsThem) {
  Cage& cage = MakeCage();
  // The tilt and the speed are there to be noticed: breaking the cage must keep both, and making
  // it active again must clear both.
  cageBody_->transform().SetLocalRotation(math::Euler({0, 0, 20}));
  cageBody_->SetVelocity({1, 0, 0});
  cage.SetActive(false);
  EXPECT_TRUE(broken_->ActiveSelf());
  EXPECT_FALSE(normal_->ActiveSelf());
  EXPECT_EQ(cageBody_->Velocity(), (Vector3{1, 0, 0}));
  EXPECT_TRUE(Near(cageBody_->transform().LocalRotation(), math::Euler({0, 0, 20})));

  cage.SetActive(true);
  EXPECT_FALSE(broken_->ActiveSelf());
  EXPECT_TRUE(normal_->ActiveSelf());
  for (engine::Rigidbody* body : {joint_, cageBody_}) {
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(body->Velocity(), math::kZero);
    EXPECT_TRUE(Near(body->transform().LocalRotation(), math::Identity()));
  }
}

TEST_F(CageTest, RestoredAvailableOrDisposedAndTheWayInAndOut) {
  Cage& cage = MakeCage();
  // Sets the pushed flag first, so that Initialize has something to clear in the first case.
  cage.Move(1, 0);
  ASSERT_TRUE(cage.IsPushed());
  // The order is deliberate: ending on the available state leaves the cage usable and the player
  // inside for the steps after the loop.
  struct Case {
    DisposableState state;
    bool normal;
  } const cases[] = {{DisposableState::Disposed, false}, {DisposableState::Available, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.state));
    // The state is set first and Initialize is called after it, as in a restore; the models are
    // checked once both have run.
    cage.MoveToState(c.state);
    cage.Initialize();
    EXPECT_EQ(normal_->ActiveSelf(), c.normal);
    EXPECT_EQ(broken_->ActiveSelf(), !c.normal);
    EXPECT_FALSE(cage.IsPushed());
    cage.EnterCage();
    EXPECT_EQ(cage.IsInside(), c.normal) << "only an available cage takes the player in";
  }
  cage.ExitCage();
  EXPECT_FALSE(cage.IsInside());
  // Enters again so that Dispose finds the player inside and has to let them out.
  cage.EnterCage();
  cage.Dispose();
  EXPECT_FALSE(cage.IsInside()) << "spent, the player is out";
}

TEST_F(CageTest, TheTriggerReportsTheTargetPointAlone) {
  engine::GameObject& volume = Box("Way", {0, 5, 0}, {1, 1, 1}, "Ignore Raycast", true);
  CageTrigger& trigger = volume.AddComponent<CageTrigger>();
  engine::GameObject& point = Sleeping("Point", {5, 5, 0});
  // Both objects get the same collider and body and differ in identity alone, so the trigger has
  // to tell them apart by its target point.
  FreeBody(point);
  engine::GameObject& other = Sleeping("Other", {-5, 5, 0});
  FreeBody(other);
  SetField(trigger, "_targetPoint", engine::Ref<engine::Transform>(&point.transform()));
  Wake(point);
  Wake(other);
  int entries = 0;
  trigger.OnCageEnter.Subscribe([&] { ++entries; });
  other.transform().SetPosition({0, 5, 0});
  Frames(2);
  EXPECT_EQ(entries, 0);
  // The volume reaches 0.5 from its centre, so 0.2 is inside. The other object is still in there
  // and must not add to the count.
  point.transform().SetPosition({0, 5, 0.2f});
  Frames(2);
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace game::world_test
