// The 2D world on the small scene of this folder: content, falling and resting,
// a kinematic body through a static trigger, deactivation, the layer matrix,
// the ray query and the transform sync.
#include <cmath>

#include "tests/engine/physics2d/physics2d_fixture.h"

namespace engine::physics2d_testing {
namespace {

TEST_F(Physics2DTest, TheSceneLoadsFromItsFile) {
  ASSERT_NE(scene_, nullptr);
  auto* floor = Object("Floor").GetComponent<BoxCollider2D>();
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->Size(), Vector2(20, 1));
  EXPECT_TRUE(floor->IsInWorld());
  EXPECT_EQ(floor->AttachedRigidbody(), nullptr);
  auto* mover = Object("Mover").GetComponent<Rigidbody2D>();
  EXPECT_TRUE(mover->IsKinematic());
  EXPECT_FLOAT_EQ(Object("Mover").GetComponent<CircleCollider2D>()->Radius(), 0.5f);
  EXPECT_TRUE(Object("Gate").GetComponent<BoxCollider2D>()->IsTrigger());
  EXPECT_EQ(Object("Box").GetComponent<BoxCollider2D>()->AttachedRigidbody(), Object("Box").GetComponent<Rigidbody2D>());
}

TEST_F(Physics2DTest, AFallingBoxEntersOnceThenStaysWithNormalsFromTheOtherSide) {
  Recorder2D& box = Listen("Box");
  Recorder2D& floor = Listen("Floor");
  ASSERT_TRUE(engine_->RunUntil([&] { return box.Count("CollisionEnter") > 0; }, 100, 0.02));
  ASSERT_EQ(floor.Count("CollisionEnter"), 1);
  EXPECT_EQ(box.log.front(), "CollisionEnter Floor");
  const Collision2D& hit = box.lastEnter;
  ASSERT_GT(hit.ContactCount(), 0);
  EXPECT_NEAR(hit.GetContact(0).normal.y, 1, 1e-4f);  // from the floor up toward the box
  EXPECT_NEAR(floor.lastEnter.GetContact(0).normal.y, -1, 1e-4f);
  EXPECT_EQ(hit.GetContact(0).thisCollider, Object("Box").GetComponent<Collider2D>());
  EXPECT_EQ(hit.GetContact(0).otherCollider, Object("Floor").GetComponent<Collider2D>());
  EXPECT_NEAR(hit.GetContact(0).point.y, 0, 0.05f);
  // The floor's side sees the box's body as the hit object.
  EXPECT_EQ(floor.lastEnter.transform(), &Object("Box").transform());
  EXPECT_EQ(hit.transform(), &Object("Floor").transform());
  EXPECT_EQ(hit.rigidbody, nullptr);
  // During the callback the body's velocity is the one after the solve: it has stopped falling.
  EXPECT_GT(box.velocityInEnter.y, -1);
  StepFixed(10);
  EXPECT_EQ(box.Count("CollisionEnter"), 1);
  EXPECT_EQ(box.Count("CollisionStay"), 10);
  EXPECT_EQ(box.Count("CollisionExit"), 0);
  EXPECT_NEAR(Object("Box").transform().Position().y, 0.5f, 0.02f);
}

TEST_F(Physics2DTest, AKinematicBodyThroughAStaticTriggerEntersStaysAndExits) {
  Recorder2D& mover = Listen("Mover");
  Recorder2D& gate = Listen("Gate");
  auto& body = *Object("Mover").GetComponent<Rigidbody2D>();
  body.SetVelocity({5, 0});
  // From x 3 to 9 in 1.2 s: it touches the gate between x 5 and 7.
  StepFixed(60);
  EXPECT_EQ(mover.Count("TriggerEnter"), 1);
  EXPECT_EQ(mover.Count("TriggerExit"), 1);
  EXPECT_GT(mover.Count("TriggerStay"), 10);
  EXPECT_EQ(gate.log.front(), "TriggerEnter Mover");
  EXPECT_EQ(gate.log.back(), "TriggerExit Mover");
  EXPECT_EQ(gate.Count("TriggerStay"), mover.Count("TriggerStay"));
  EXPECT_NEAR(Object("Mover").transform().Position().x, 9, 0.01f);
}

TEST_F(Physics2DTest, DeactivationInsideGivesNoExitAndTouchingAgainANewEnter) {
  Recorder2D& gate = Listen("Gate");
  Transform& mover = Object("Mover").transform();
  mover.SetPosition({6, 3, 0});  // placed inside: the sync teleports the body
  StepFixed(3);
  ASSERT_EQ(gate.Count("TriggerEnter"), 1);
  Object("Mover").SetActive(false);
  StepFixed(3);
  Object("Mover").SetActive(true);
  StepFixed(1);
  EXPECT_EQ(gate.Count("TriggerExit"), 0);
  EXPECT_EQ(gate.Count("TriggerEnter"), 2);
}

TEST_F(Physics2DTest, ACallbackThatRemovesTheOtherSideEndsThePairsDelivery) {
  Recorder2D& mover = Listen("Mover");
  Recorder2D& gate = Listen("Gate");
  gate.onNote = [&](const std::string& note) {
    if (note == "TriggerExit Mover") Object("Mover").SetActive(false);
  };
  Object("Mover").GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
  StepFixed(60);
  EXPECT_EQ(gate.Count("TriggerExit"), 1);
  EXPECT_EQ(mover.Count("TriggerExit"), 0);
  EXPECT_FALSE(Object("Mover").ActiveSelf());
}

// Takes 3D callbacks only: it must not make the 2D world track its object's pairs.
class Listens3DOnly : public Component {
protected:
  void OnTriggerEnter(Collider&) override {}
  void OnCollisionEnter(const Collision&) override {}
};

TEST(PhysicsCallbacksOf2D, TellsTheTwoDimensionsApart) {
  using P = ComponentCallbacks::Physics;
  constexpr unsigned all2D = static_cast<unsigned>(P::TriggerEnter2D) | static_cast<unsigned>(P::TriggerStay2D) |
                             static_cast<unsigned>(P::TriggerExit2D) | static_cast<unsigned>(P::CollisionEnter2D) |
                             static_cast<unsigned>(P::CollisionStay2D) | static_cast<unsigned>(P::CollisionExit2D);
  EXPECT_EQ(ComponentCallbacks::PhysicsCallbacksOf<Recorder2D>(), all2D);
  EXPECT_EQ(ComponentCallbacks::PhysicsCallbacksOf<Listens3DOnly>() & all2D, 0u);
  EXPECT_EQ(ComponentCallbacks::PhysicsCallbacksOf<Rigidbody2D>(), 0u);
}

// Pairs are tracked only for objects with a component that takes 2D callbacks
// (one that takes only 3D ones does not count); a listener added while two
// colliders already touch starts with an enter, on either side, for a body's
// contact and for a kinematic body inside a static trigger alike.
struct LateListener {
  const char* listener;
  const char* other;
  const char* enter;
  const char* stay;
};
class LateListeners : public Physics2DTest, public ::testing::WithParamInterface<LateListener> {};

TEST_P(LateListeners, StartWithAnEnter) {
  const LateListener& c = GetParam();
  Object("Mover").transform().SetPosition({6, 3, 0});  // inside the gate
  for (const char* name : {"Box", "Floor", "Gate", "Mover"}) Object(name).AddComponent<Listens3DOnly>();
  StepFixed(60);  // the box has landed and rests on the floor
  ASSERT_NEAR(Object("Box").transform().Position().y, 0.5f, 0.02f);
  Recorder2D& r = Listen(c.listener);
  StepFixed();
  ASSERT_EQ(r.log.size(), 1u);
  EXPECT_EQ(r.log.front(), std::string(c.enter) + " " + c.other);
  StepFixed();
  EXPECT_EQ(r.Count(c.stay), 1);
}

INSTANTIATE_TEST_SUITE_P(EitherSide, LateListeners,
                         ::testing::Values(LateListener{"Box", "Floor", "CollisionEnter", "CollisionStay"},
                                           LateListener{"Floor", "Box", "CollisionEnter", "CollisionStay"},
                                           LateListener{"Gate", "Mover", "TriggerEnter", "TriggerStay"},
                                           LateListener{"Mover", "Gate", "TriggerEnter", "TriggerStay"}),
                         [](const ::testing::TestParamInfo<LateListener>& info) {
                           return std::string(info.param.listener);
                         });

class IgnoredLayers : public Physics2DTest {
protected:
  IgnoredLayers()
      : Physics2DTest(R"({"scenes": ["Scenes/A"], "layers": ["Default", "TransparentFX", "Ignore Raycast", "Ghost"],
                          "ignoreCollisions": [["Default", "Ghost"]], "fixedTimestep": 0.02})") {}
};

TEST_F(IgnoredLayers, TheLayerMatrixSilencesAPairAndLetsTheBodyFallThrough) {
  Recorder2D& box = Listen("Box");
  Object("Box").SetLayer(3);
  StepFixed(60);
  EXPECT_TRUE(box.log.empty());
  EXPECT_LT(Object("Box").transform().Position().y, -2);
}

TEST_F(IgnoredLayers, ALayerChangeDropsATouchingPairWithoutExit) {
  Recorder2D& box = Listen("Box");
  ASSERT_TRUE(engine_->RunUntil([&] { return box.Count("CollisionEnter") > 0; }, 100, 0.02));
  Object("Box").SetLayer(3);
  StepFixed(30);
  EXPECT_EQ(box.Count("CollisionExit"), 0);
  EXPECT_LT(Object("Box").transform().Position().y, 0);
}

TEST_F(IgnoredLayers, TheRayHonoursItsMaskAndSkipsWhatContainsItsOrigin) {
  Object("Box").SetLayer(3);
  RaycastHit2D hit;
  ASSERT_TRUE(Physics2D::Raycast({0, 10}, {0, -1}, hit));
  EXPECT_EQ(hit.collider, Object("Box").GetComponent<Collider2D>());
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
  EXPECT_EQ(hit.rigidbody(), Object("Box").GetComponent<Rigidbody2D>());

  ASSERT_TRUE(Physics2D::Raycast({0, 10}, {0, -1}, hit, Physics2D::kInfinity, 1u << 0));
  EXPECT_EQ(hit.collider, Object("Floor").GetComponent<Collider2D>());
  EXPECT_EQ(hit.rigidbody(), nullptr);
  // From inside the box: the box is not reported, the floor is.
  ASSERT_TRUE(Physics2D::Raycast({0, 2}, {0, -1}, hit));
  EXPECT_EQ(hit.collider, Object("Floor").GetComponent<Collider2D>());
  EXPECT_FALSE(Physics2D::Raycast({0, 10}, {0, -1}, hit, 5));
  EXPECT_FALSE(hit);
  // The trigger is hit too; "Ignore Raycast" is left out by default.
  ASSERT_TRUE(Physics2D::Raycast({6, 10}, {0, -1}, hit));
  EXPECT_EQ(hit.collider, Object("Gate").GetComponent<Collider2D>());
  Object("Gate").SetLayer(2);
  ASSERT_TRUE(Physics2D::Raycast({6, 10}, {0, -1}, hit));
  EXPECT_EQ(hit.collider, Object("Floor").GetComponent<Collider2D>());
}

TEST_F(Physics2DTest, BodiesReportPlanarVelocitiesInRadiansAndFollowTheirTransforms) {
  GameObject& box = Object("Box");
  auto& body = *box.GetComponent<Rigidbody2D>();
  body.SetGravityScale(0);
  body.SetVelocity({1, 0});
  body.SetAngularVelocity(math::kPi);  // half a turn a second
  StepFixed(25);
  EXPECT_NEAR(box.transform().Position().x, 0.5f, 1e-3f);
  EXPECT_NEAR(body.Rotation(), 90, 0.1f);
  EXPECT_NEAR(math::EulerAngles(box.transform().Rotation()).z, 90, 0.1f);
  EXPECT_NEAR(body.AngularVelocity(), math::kPi, 1e-4f);
  EXPECT_NEAR(body.WorldCenterOfMass().x, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(box.transform().Position().z, 0);
  // A teleport by the transform is seen by the next query.
  box.transform().SetPosition({-4, 5, 0});
  EXPECT_NEAR(body.WorldCenterOfMass().x, -4, 1e-4f);
  RaycastHit2D hit;
  ASSERT_TRUE(Physics2D::Raycast({-4, 10}, {0, -1}, hit));
  EXPECT_EQ(hit.collider, box.GetComponent<Collider2D>());
}

}  // namespace
}  // namespace engine::physics2d_testing
