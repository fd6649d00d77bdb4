/*
 * Checks which collision and trigger callbacks reach which object, in which step and with what
 * data. Most scenes pair a collider without a body with a box body, step the engine, and read the
 * counters and log of a Recorder on one or both sides. A recurring rule is that a pair ended by
 * moving apart gives an exit, while one ended by deactivation, a flag or a layer change is dropped
 * without one. The last tests cover the detection of overridden callbacks and the layer matrix.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::physics_testing {
namespace {

using Callbacks = PhysicsTest;

TEST_F(Callbacks, BoxFallsRestsAndLeavesWhenLifted) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody& box = BoxBody("Crate", {0, 2, 0});
  Recorder& r = Rec(box);
  int steps = 0;
  // The loop stops at the very step that delivers the enter, so the stay count can be checked for
  // that step alone. The limit of 200 ends the test if no contact comes.
  while (r.collisionEnter == 0 && steps < 200) {
    StepFixed();
    ++steps;
  }
  ASSERT_EQ(r.collisionEnter, 1);
  EXPECT_EQ(r.collisionStay, 0);  // the first contact step gives enter only
  StepFixed();
  EXPECT_EQ(r.collisionStay, 1);
  StepFixed(100);
  EXPECT_EQ(r.collisionEnter, 1);
  EXPECT_EQ(r.collisionExit, 0);
  EXPECT_NEAR(box.transform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(box.Velocity().y, 0, 0.05f);

  box.transform().SetPosition({0, 3, 0});
  StepFixed();
  EXPECT_EQ(r.collisionExit, 1);
  EXPECT_EQ(r.log.back(), "CollisionExit Floor");
}

TEST_F(Callbacks, ContactNormalPointsOutOfTheOtherTowardThisSide) {
  GameObject& floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20}).gameObject();
  Recorder& floorRec = floor.AddComponent<Recorder>();
  Rigidbody& box = BoxBody("Crate", {0, 1, 0});
  Recorder& r = Rec(box);
  for (int i = 0; i < 100 && r.collisionEnter == 0; ++i) StepFixed();
  ASSERT_EQ(r.collisionEnter, 1);
  ASSERT_GT(r.lastEnter.ContactCount(), 0);
  const ContactPoint& c = r.lastEnter.GetContact(0);
  EXPECT_NEAR(c.normal.y, 1, 1e-3f);
  EXPECT_NEAR(c.point.y, 0, 0.02f);
  EXPECT_EQ(c.thisCollider, box.GetComponent<Collider>());
  // The rigidbody field names the other side's body: null for the crate, since the floor has none,
  // and the crate's own body in the collision the floor receives.
  EXPECT_EQ(r.lastEnter.rigidbody, nullptr);
  ASSERT_EQ(floorRec.collisionEnter, 1);
  EXPECT_NEAR(floorRec.lastEnter.GetContact(0).normal.y, -1, 1e-3f);
  EXPECT_EQ(floorRec.lastEnter.rigidbody, &box);
}

// The relative velocity comes from before the solve, the body's velocity during
// the callback from after it.
TEST_F(Callbacks, RelativeVelocityIsTakenBeforeTheSolve) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody& box = BoxBody("Crate", {0, 0.52f, 0});
  // The gap is 0.02 m and the box covers 0.08 m per step, so contact comes almost at once. The
  // relative velocity is the other side's minus this side's, 0 - (-4) = 4, and the 0.3 tolerance
  // leaves room for the speed gravity adds.
  box.SetVelocity({0, -4, 0});
  Recorder& r = Rec(box);
  for (int i = 0; i < 10 && r.collisionEnter == 0; ++i) StepFixed();
  ASSERT_EQ(r.collisionEnter, 1);
  EXPECT_NEAR(r.lastEnter.relativeVelocity.y, 4, 0.3f);
  EXPECT_GT(r.velocityInEnter.y, -1.0f);
}

TEST_F(Callbacks, WrittenVelocityStopsAtAWall) {
  Box("Wall", {5, 0, 0}, {1, 10, 10});
  Rigidbody& body = BoxBody("Mover", {0, 0, 0});
  body.SetUseGravity(false);
  // Writing the velocity anew before each step would carry the body 15 m if nothing stopped it.
  // The wall's face is at 4.5, so the centre must halt at 4.0.
  for (int i = 0; i < 150; ++i) {
    body.SetVelocity({5, 0, 0});
    StepFixed();
  }
  EXPECT_NEAR(body.transform().Position().x, 4.0f, 0.05f);
  EXPECT_GE(Rec(body).collisionEnter, 1);
}

TEST_F(Callbacks, KinematicBodyEntersAndLeavesAStaticTrigger) {
  BoxCollider& volume = Box("Volume", {0, 0, 0}, {2, 2, 2});
  volume.SetIsTrigger(true);
  Recorder& vr = volume.gameObject().AddComponent<Recorder>();
  Rigidbody& body = BoxBody("Walker", {-4, 0, 0}, true, 0.5f);
  // The walker goes from -4 to 4 in steps of 0.1. With half sizes of 1 and 0.25 it overlaps the
  // volume between about -1.25 and 1.25, some 25 steps, which leaves ample room for more than five
  // stays.
  for (int i = 0; i <= 80; ++i) {
    body.transform().SetPosition({-4.0f + 0.1f * static_cast<float>(i), 0, 0});
    StepFixed();
  }
  EXPECT_EQ(vr.triggerEnter, 1);
  EXPECT_EQ(vr.triggerExit, 1);
  EXPECT_GT(vr.triggerStay, 5);
  EXPECT_EQ(Rec(body).triggerEnter, 1);
  EXPECT_EQ(Rec(body).triggerExit, 1);
  EXPECT_EQ(vr.collisionEnter, 0);
  EXPECT_EQ(vr.log.front(), "TriggerEnter Walker");
}

TEST_F(Callbacks, DeactivatingInsideGivesNoExitAndReactivatingANewEnter) {
  Box("Volume", {0, 0, 0}, {4, 4, 4}).SetIsTrigger(true);
  Rigidbody& body = BoxBody("Walker", {0, 0, 0}, true, 0.5f);
  Recorder& r = Rec(body);
  StepFixed(3);
  ASSERT_EQ(r.triggerEnter, 1);
  // The Recorder stays on the inactive object and keeps its counts, so the enter after
  // reactivation shows up as 2.
  body.gameObject().SetActive(false);
  StepFixed(3);
  body.gameObject().SetActive(true);
  StepFixed(2);
  EXPECT_EQ(r.triggerExit, 0);
  EXPECT_EQ(r.triggerEnter, 2);
}

TEST_F(Callbacks, SwitchingTheTriggerFlagDropsPairsWithoutExit) {
  BoxCollider& volume = Box("Volume", {0, 0, 0}, {4, 4, 4});
  volume.SetIsTrigger(true);
  Rigidbody& body = BoxBody("Walker", {0, 0, 0}, true, 0.5f);
  Recorder& r = Rec(body);
  StepFixed(2);
  ASSERT_EQ(r.triggerEnter, 1);
  volume.SetIsTrigger(false);
  StepFixed(2);
  EXPECT_EQ(r.triggerExit, 0);
  EXPECT_EQ(r.collisionEnter, 1);  // kinematic and static: the pair now collides
}

TEST_F(Callbacks, TriggerTriggerPairsAndCallbacksOnTheBodysObject) {
  GameObject& root = Make("Car", {0, 0, 0});
  Rigidbody& body = root.AddComponent<Rigidbody>();
  body.SetIsKinematic(true);
  Recorder& rootRec = root.AddComponent<Recorder>();
  GameObject& child = engine_->GetWorld().CreateGameObject("Sensor", scene_, &root.transform());
  child.AddComponent<SphereCollider>().SetIsTrigger(true);
  Recorder& childRec = child.AddComponent<Recorder>();
  Box("Zone", {0, 0, 0}, {2, 2, 2}).SetIsTrigger(true);
  StepFixed();
  EXPECT_EQ(childRec.triggerEnter, 1);
  // The event reaches both the object that holds the collider and the object of the body it is
  // attached to, although the root has no collider itself.
  EXPECT_EQ(rootRec.triggerEnter, 1);
  EXPECT_EQ(child.GetComponent<Collider>()->AttachedRigidbody(), &body);
}

TEST_F(Callbacks, StaticTriggersDoNotSeeStaticColliders) {
  Box("Zone", {0, 0, 0}, {2, 2, 2}).SetIsTrigger(true);
  // Neither object has a Rigidbody, so the overlap is not reported.
  Recorder& r = Box("Rock", {0, 0, 0}, {1, 1, 1}).gameObject().AddComponent<Recorder>();
  StepFixed(2);
  EXPECT_EQ(r.triggerEnter, 0);
}

TEST_F(Callbacks, AnExceptionInACallbackIsLoggedAndDeliveryGoesOn) {
  class Thrower : public Component {
  protected:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("bad"); }
  };
  Box("Zone", {0, 0, 0}, {2, 2, 2}).SetIsTrigger(true);
  Rigidbody& body = BoxBody("Walker", {0, 0, 0}, true, 0.5f);
  body.gameObject().AddComponent<Thrower>();
  // BoxBody has already added one Recorder, so this second one comes after Thrower. Index 1 below
  // picks it, which shows that a handler behind the throwing one is still called.
  body.gameObject().AddComponent<Recorder>();
  ScopedLogCapture log;
  StepFixed();
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Exception in Walker.OnTriggerEnter: bad"));
  EXPECT_EQ(body.gameObject().GetComponents<Recorder>()[1]->triggerEnter, 1);
}

// Contacts are gathered only for objects with a component that handles
// callbacks; a handler added while two colliders already touch starts with an
// enter, whichever object of the pair it joins.
TEST_F(Callbacks, AHandlerAddedLaterStartsReceiving) {
  enum class Where { OnTheBody, OnTheBodysParentObject, OnTheStaticSide };
  for (Where where : {Where::OnTheBody, Where::OnTheBodysParentObject, Where::OnTheStaticSide}) {
    SCOPED_TRACE(static_cast<int>(where));
    GameObject& floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20}).gameObject();
    GameObject& crate = Make("Crate", {0, 0.5f, 0});
    crate.AddComponent<Rigidbody>();
    GameObject* target = &crate;
    if (where == Where::OnTheBodysParentObject) {
      // The collider is an off-centre child part of the body (a compound shape):
      // the body's object gets the events.
      GameObject& part = engine_->GetWorld().CreateGameObject("Part", scene_, &crate.transform());
      part.AddComponent<BoxCollider>().SetCenter({0.2f, 0, 0});
    } else {
      crate.AddComponent<BoxCollider>();
    }
    if (where == Where::OnTheStaticSide) target = &floor;
    StepFixed(5);
    // The colliders have touched for five steps with no handler present. The new handler must
    // still see an enter first and a stay only in the following step.
    Recorder& r = target->AddComponent<Recorder>();
    StepFixed();
    EXPECT_EQ(r.collisionEnter, 1);
    EXPECT_EQ(r.collisionStay, 0);
    StepFixed();
    EXPECT_EQ(r.collisionStay, 1);
    EXPECT_EQ(r.log.front(), std::string("CollisionEnter ") + (target == &floor ? "Crate" : "Floor"));
    engine::Destroy(floor);
    engine::Destroy(crate);
    StepFixed();
  }
}

// What the physics step relies on to skip objects: the callbacks a class
// overrides, however it declares them.
class Untouched : public Component {};
// The override is private, so the detection has to work without access to it from outside.
class PrivateEnter : public Component {
  void OnTriggerEnter(Collider&) override {}
};
class PublicExit : public Component {
public:
  void OnCollisionExit(const Collision&) override {}
};
// It overrides nothing itself; the callbacks inherited from Recorder must count as well.
class DerivedFromRecorder final : public Recorder {};
TEST(PhysicsCallbacksOf, TellsWhichCallbacksAClassOverrides) {
  using C = ComponentCallbacks;
  using P = ComponentCallbacks::Physics;
  EXPECT_EQ(C::PhysicsCallbacksOf<Untouched>(), 0u);
  EXPECT_EQ(C::PhysicsCallbacksOf<Transform>(), 0u);
  EXPECT_EQ(C::PhysicsCallbacksOf<Rigidbody>(), 0u);
  EXPECT_EQ(C::PhysicsCallbacksOf<BoxCollider>(), 0u);
  EXPECT_EQ(C::PhysicsCallbacksOf<PrivateEnter>(), static_cast<unsigned>(P::TriggerEnter));
  EXPECT_EQ(C::PhysicsCallbacksOf<PublicExit>(), static_cast<unsigned>(P::CollisionExit));
  // Six separate bits, as many as the physics callbacks Recorder overrides.
  constexpr unsigned all = 8 | 16 | 32 | 64 | 128 | 256;
  EXPECT_EQ(C::PhysicsCallbacksOf<Recorder>(), all);
  EXPECT_EQ(C::PhysicsCallbacksOf<DerivedFromRecorder>(), all);
}

class IgnoredLayers : public PhysicsTest {
protected:
  // A layer's number is its place in the list, so Default is 0 and Ghost is 3, the values passed
  // to SetLayer and GetIgnoreLayerCollision in the tests below.
  IgnoredLayers()
      : PhysicsTest(R"({"scenes": ["Scenes/A"], "layers": ["Default", "TransparentFX", "Ignore Raycast", "Ghost"],
                        "ignoreCollisions": [["Default", "Ghost"]], "fixedTimestep": 0.02})") {}
};

TEST_F(IgnoredLayers, TheMatrixSilencesAPair) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody& ghost = BoxBody("Ghost", {0, 1, 0});
  ghost.gameObject().SetLayer(3);
  StepFixed(60);
  EXPECT_LT(ghost.transform().Position().y, -1.0f);
  EXPECT_EQ(Rec(ghost).collisionEnter, 0);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 3));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 0));
}

TEST_F(IgnoredLayers, MovingToAnIgnoredLayerDropsThePairWithoutExit) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody& box = BoxBody("Crate", {0, 0.5f, 0});
  Recorder& r = Rec(box);
  StepFixed(3);
  ASSERT_EQ(r.collisionEnter, 1);
  box.gameObject().SetLayer(3);
  StepFixed(30);
  EXPECT_EQ(r.collisionExit, 0);
  EXPECT_LT(box.transform().Position().y, 0.0f);
  // The pair is cleared as (0, 3) and read back as (3, 0), because the order of the two layers
  // must not matter.
  Physics::IgnoreLayerCollision(0, 3, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 0));
}

}  // namespace
}  // namespace engine::physics_testing
