/*
 * Checks how rigid bodies, joints and wheels answer to forces, written velocities and moved
 * transforms, by building small scenes in code and stepping them. The tests set objects up, call
 * StepFixed and compare the outcome with values worked out by hand. StepFixed moves the engine on
 * by 0.02 s per step, so 50 steps make a simulated second and the expected numbers depend on that
 * length. In the car tests Build has to run first, because it fills the body and wheel pointers
 * that Drive and the checks use.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::physics_testing {
namespace {

using Bodies = PhysicsTest;

// Force and Acceleration are scaled by the step length, Force and Impulse are divided by the mass,
// and VelocityChange is added as it is. With an input of 10 that gives 10 * 0.02 / 2 = 0.1, 10 *
// 0.02 = 0.2, 10 / 2 = 5 and 10.
TEST_F(Bodies, ForceModes) {
  struct Case {
    ForceMode mode;
    float expected;  // x velocity after one 0.02 s step, mass 2, input 10
  };
  const Case cases[] = {
      {ForceMode::Force, 0.1f},
      {ForceMode::Acceleration, 0.2f},
      {ForceMode::Impulse, 5.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.mode));
    Rigidbody& body = BoxBody("Body", {0, 0, 0});
    body.SetMass(2);
    body.SetUseGravity(false);
    body.SetAngularDrag(0);
    body.AddForce({10, 0, 0}, c.mode);
    StepFixed();
    EXPECT_NEAR(body.Velocity().x, c.expected, 1e-4f);
    // A force acts over one step only.
    StepFixed();
    EXPECT_NEAR(body.Velocity().x, c.expected, 1e-4f);
    // The next case builds its box at the origin too, so this one has to be gone first, or the
    // overlapping boxes would push each other and spoil the velocity.
    Destroy(body.gameObject());
    StepFixed();
  }
}

TEST_F(Bodies, ForceAtAPointSpinsTheBody) {
  Rigidbody& body = BoxBody("Body", {0, 0, 0});
  body.SetUseGravity(false);
  // The lever arm (1, 0, 0) crossed with the impulse (0, 0, 1) gives (0, -1, 0), hence the
  // negative spin about y. That spin carries the point at x = 1 towards +z, so the point moves
  // faster than the centre.
  body.AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(body.Velocity().z, 1, 1e-4f);
  EXPECT_LT(body.AngularVelocity().y, -0.1f);
  Vector3 p = body.GetPointVelocity({1, 0, 0});
  EXPECT_GT(p.z, body.Velocity().z);
}

TEST_F(Bodies, FreezesHoldAgainstWrittenVelocity) {
  Rigidbody& body = BoxBody("Body", {0, 0, 0});
  body.SetUseGravity(false);
  body.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  body.SetVelocity({5, 0, 3});
  body.SetAngularVelocity({1, 2, 3});
  // Ten steps of 0.02 s at 3 m/s move the body 0.6 m along the free z axis, while the frozen x and
  // rotation must not drift at all.
  StepFixed(10);
  Vector3 p = body.transform().Position();
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_NEAR(p.z, 0.6f, 1e-3f);
  EXPECT_NEAR(math::Angle(body.transform().Rotation(), math::Identity()), 0, 1e-3f);
  EXPECT_EQ(body.Velocity().x, 0);
}

TEST_F(Bodies, KinematicBodiesIgnoreGravityAndForcesAndPushDynamicOnes) {
  Rigidbody& pusher = BoxBody("Pusher", {0, 0, 0}, true);
  Rigidbody& crate = BoxBody("Crate", {1.2f, 0, 0});
  crate.SetUseGravity(false);
  pusher.AddForce({100, 0, 0}, ForceMode::Impulse);
  // The pusher advances 0.05 m per step and ends at 1.25, with its front face at 1.75. A crate
  // that was pushed and not passed through then has its centre near 2.25 or beyond.
  for (int i = 1; i <= 25; ++i) {
    pusher.MovePosition({0.05f * static_cast<float>(i), 0, 0});
    StepFixed();
  }
  EXPECT_NEAR(pusher.transform().Position().x, 1.25f, 1e-4f);
  EXPECT_NEAR(pusher.transform().Position().y, 0, 1e-6f);
  EXPECT_GT(crate.transform().Position().x, 2.0f);
}

TEST_F(Bodies, KinematicBodiesMovedByTheirTransformCarryTheMatchingVelocity) {
  Rigidbody& k = BoxBody("Platform", {0, 0, 0}, true);
  StepFixed();
  k.transform().SetPosition({0.1f, 0, 0});
  // The box now spans x from -0.4 to 0.6, so a ray at 0.55 hits it only if the query already uses
  // the new pose.
  EXPECT_TRUE(Physics::Raycast({0.55f, 5, 0}, math::kDown));  // seen at once
  StepFixed();
  // The velocity follows from the distance covered in the step, 0.1 / 0.02 = 5, and a step without
  // movement brings it back to 0.
  EXPECT_NEAR(k.Velocity().x, 5, 1e-3f);
  StepFixed();
  EXPECT_NEAR(k.Velocity().x, 0, 1e-4f);
  // The target is absolute: x returns from 0.1 to 0 while y rises by 0.2, giving -5 and 10 m/s.
  k.MovePosition({0, 0.2f, 0});
  StepFixed();
  EXPECT_NEAR(k.Velocity().y, 10, 1e-3f);
  EXPECT_NEAR(k.Velocity().x, -5, 1e-3f);
}

TEST_F(Bodies, CenterOfMassInertiaAndSleep) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody& body = BoxBody("Body", {0, 0.5f, 0});
  body.SetMass(6);
  // A unit cube of 6 kg: 1 kg m^2 on each axis.
  EXPECT_NEAR(body.InertiaTensor().x, 1, 1e-4f);
  body.SetInertiaTensor({2, 3, 4});
  EXPECT_EQ(body.InertiaTensor(), Vector3(2, 3, 4));
  body.ResetInertiaTensor();
  EXPECT_NEAR(body.InertiaTensor().y, 1, 1e-4f);
  EXPECT_EQ(body.CenterOfMass(), Vector3(0));
  body.SetCenterOfMass({0, -0.25f, 0});
  EXPECT_NEAR(body.WorldCenterOfMass().y, 0.25f, 1e-5f);
  body.ResetCenterOfMass();
  EXPECT_EQ(body.CenterOfMass(), Vector3(0));

  StepFixed(200);
  EXPECT_TRUE(body.IsSleeping());
  body.WakeUp();
  EXPECT_FALSE(body.IsSleeping());
  body.Sleep();
  EXPECT_TRUE(body.IsSleeping());
  body.SetVelocity({0, 1, 0});
  EXPECT_FALSE(body.IsSleeping());
}

TEST_F(Bodies, DetectCollisionsOffFallsThroughWithoutExit) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody& body = BoxBody("Body", {0, 0.5f, 0});
  StepFixed(5);
  ASSERT_EQ(Rec(body).collisionEnter, 1);
  // Switching detection off drops the touching pair silently. When it is on again the contact
  // counts as new, which gives the second enter below.
  body.SetDetectCollisions(false);
  StepFixed(30);
  EXPECT_LT(body.transform().Position().y, 0);
  EXPECT_EQ(Rec(body).collisionExit, 0);
  body.SetDetectCollisions(true);
  body.transform().SetPosition({0, 0.5f, 0});
  StepFixed(3);
  EXPECT_EQ(Rec(body).collisionEnter, 2);
}

TEST_F(Bodies, AHingeSwingsUnderGravity) {
  GameObject& bar = Make("Bar", {1, 0, 0});
  bar.AddComponent<BoxCollider>().SetSize({2, 0.2f, 0.2f});
  bar.AddComponent<Rigidbody>();
  HingeJoint& hinge = bar.AddComponent<HingeJoint>();
  // The bar's centre starts at x = 1 and the anchor lies one metre to its left, so the pivot is
  // the world origin and the centre swings on a circle of radius 1.
  hinge.SetAnchor({-1, 0, 0});
  hinge.SetAxis({0, 0, 1});
  float lowest = 10;
  for (int i = 0; i < 100; ++i) {
    StepFixed();
    lowest = std::min(lowest, bar.transform().Position().y);
  }
  EXPECT_TRUE(hinge.IsActive());
  EXPECT_NEAR(lowest, -1, 0.05f);  // the bar's centre passes below the pivot
  // The pivot end stays at the anchor.
  Vector3 pivot = bar.transform().TransformPoint({-1, 0, 0});
  EXPECT_NEAR(glm::length(pivot), 0, 0.02f);
  EXPECT_GT(std::abs(hinge.Angle()), 1.0f);
}

TEST_F(Bodies, FixedJointHoldsTwoBodiesTogether) {
  Rigidbody& a = BoxBody("A", {0, 5, 0});
  Rigidbody& b = BoxBody("B", {1, 5, 0});
  a.SetUseGravity(false);
  a.SetIsKinematic(true);
  FixedJoint& j = b.gameObject().AddComponent<FixedJoint>();
  j.SetConnectedBody(&a);
  StepFixed(50);
  EXPECT_NEAR(b.transform().Position().y, 5, 0.02f);
  EXPECT_NEAR(b.transform().Position().x, 1, 0.02f);
}

// A car: a box body with four wheels on flat ground, at full size (1000 kg) or
// toy size (a tenth of the size, 4 kg), with the wheels' default springs.
class Car : public PhysicsTest {
protected:
  // Lengths are multiplied by scale, while wheel mass follows body mass: 20 at 1000 kg, 0.08 at 4
  // kg. At full size the wheel objects start 0.8 - 0.2 = 0.6 m above the ground, within the 0.65 m
  // of radius plus suspension distance.
  void Build(float scale, float mass) {
    Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
    GameObject& car = Make("Car", Vector3(0, 0.8f, 0) * scale);
    car.AddComponent<BoxCollider>().SetSize(Vector3(1.8f, 0.6f, 4) * scale);
    body = &car.AddComponent<Rigidbody>();
    body->SetMass(mass);
    body->SetCenterOfMass(Vector3(0, -0.3f, 0) * scale);
    // The first two wheels sit at +z, the front, and Drive relies on this order to steer just
    // those.
    const Vector3 spots[] = {{-0.8f, -0.2f, 1.4f}, {0.8f, -0.2f, 1.4f}, {-0.8f, -0.2f, -1.4f}, {0.8f, -0.2f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      GameObject& w = engine_->GetWorld().CreateGameObject("Wheel" + std::to_string(i), scene_, &car.transform());
      w.transform().SetLocalPosition(spots[i] * scale);
      wheels[i] = &w.AddComponent<WheelCollider>();
      wheels[i]->SetRadius(0.35f * scale);
      wheels[i]->SetSuspensionDistance(0.3f * scale);
      wheels[i]->SetWheelMass(20 * mass / 1000);
    }
  }
  void Drive(float torque, float steer, float brake, int steps) {
    for (int s = 0; s < steps; ++s) {
      for (int i = 0; i < 4; ++i) {
        wheels[i]->SetMotorTorque(torque);
        wheels[i]->SetBrakeTorque(brake);
        wheels[i]->SetSteerAngle(i < 2 ? steer : 0);
      }
      StepFixed();
    }
  }
  Rigidbody* body = nullptr;
  WheelCollider* wheels[4] = {};
};

TEST_F(Car, DrivesForwardSteersAndBrakes) {
  Build(1, 1000);
  Drive(0, 0, 0, 100);  // settle on the suspension
  for (WheelCollider* w : wheels) EXPECT_TRUE(w->IsGrounded());
  float restY = body->transform().Position().y;
  EXPECT_GT(restY, 0.3f);
  EXPECT_NEAR(body->Velocity().z, 0, 0.05f);

  Drive(400, 0, 0, 150);
  float speed = body->Velocity().z;
  EXPECT_GT(speed, 3.0f);
  EXPECT_NEAR(body->transform().Position().x, 0, 0.3f);
  EXPECT_GT(wheels[0]->Rpm(), 10);
  WheelHit hit;
  ASSERT_TRUE(wheels[2]->GetGroundHit(hit));
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  EXPECT_EQ(hit.collider->gameObject().Name(), "Ground");
  Vector3 pose;
  Quaternion rot;
  wheels[2]->GetWorldPose(pose, rot);
  EXPECT_NEAR(pose.y, 0.35f, 0.06f);

  float yawBefore = body->transform().EulerAngles().y;
  Drive(200, 25, 0, 100);
  // Euler angles can wrap at 360, so the turn is taken as an angle difference and not by plain
  // subtraction.
  float turned = math::DeltaAngle(yawBefore, body->transform().EulerAngles().y);
  EXPECT_GT(turned, 20.0f);  // positive steer turns right

  Drive(0, 0, 3000, 200);
  EXPECT_LT(glm::length(body->Velocity()), 0.2f);
  float upright = math::Angle(body->transform().Up(), math::kUp);
  EXPECT_LT(upright, 5.0f);
}

TEST_F(Car, AToyCarStaysStableOnStiffDefaultSprings) {
  Build(0.1f, 4);
  Drive(0, 0, 0, 100);
  for (WheelCollider* w : wheels) EXPECT_TRUE(w->IsGrounded());
  EXPECT_LT(glm::length(body->Velocity()), 0.05f);
  Drive(0.3f, 0, 0, 100);
  EXPECT_GT(body->Velocity().z, 0.5f);
  Drive(0.1f, 30, 0, 100);
  Drive(0, 0, 5, 100);
  EXPECT_LT(glm::length(body->Velocity()), 0.05f);
  EXPECT_LT(math::Angle(body->transform().Up(), math::kUp), 5.0f);
  EXPECT_GT(body->transform().Position().y, 0);
}

// Hiding a car takes its wheels along with its body, and showing it again
// puts them back on it.
TEST_F(Car, AHiddenCarKeepsItsWheelsOnItsBody) {
  Build(0.1f, 4);
  Drive(0, 0, 0, 50);
  // The capture starts after the car has settled, so it holds only what is logged from hiding the
  // car onwards.
  ScopedLogCapture capture;
  GameObject& car = body->gameObject();
  car.SetActive(false);
  StepFixed();
  EXPECT_FALSE(capture->Contains(LogLevel::Warning, "WheelCollider")) << "no wheel was left without its body";
  car.SetActive(true);
  Drive(0, 0, 0, 50);
  for (WheelCollider* w : wheels) EXPECT_TRUE(w->IsGrounded());
  Drive(0.3f, 0, 0, 50);
  EXPECT_GT(body->Velocity().z, 0.3f);
}

}  // namespace
}  // namespace engine::physics_testing
