// The 2D twins of the package on the small 2D scene of the engine's 2D tests
// and on hand-made 2D contacts.
#include <gtest/gtest.h>

#include "engine/physics2d/collider_2d.h"
#include "engine/physics2d/rigidbody_2d.h"
#include "engine/scene/scene_manager.h"
#include "tests/game/collision/collision_fixture.h"

namespace game::collision_testing {
namespace {

using engine::Vector3;

// The scene supplies the box, floor, mover and gate with their 2D bodies, colliders and triggers.
// Some tests let it simulate, others just borrow its objects for contacts and wrappers made by
// hand.
class Twins2D : public CollisionTest {
protected:
  // The additive load leaves the scenes that are already open in place next to this one.
  Twins2D() { scene = engine_->Scenes().LoadScene("Scenes/Plane", engine::LoadSceneMode::Additive); }
  engine::GameObject& Object(const std::string& name) { return *scene->Find(name); }
  template <class T>
  T& On(const std::string& name) {
    // Both lookups are dereferenced directly, so the name must exist in the scene and the object
    // must carry a T.
    return *Object(name).GetComponent<T>();
  }

  engine::Scene* scene = nullptr;
};

TEST_F(Twins2D, AContactOfA2DCollisionLiesInThePlaneAndSaysSo) {
  engine::Collision2D hit;
  hit.collider = &On<engine::Collider2D>("Floor");
  hit.contacts.push_back({{0.25f, 0}, {0, 1}, &On<engine::Collider2D>("Box"), &On<engine::Collider2D>("Floor"), 0});
  ThudraCollisionWrapper wrapped(hit);
  EXPECT_EQ(wrapped.GetPhysicsType(), PhysicsType::Physics2D);
  ASSERT_EQ(wrapped.ContactCount(), 1);
  ThudraContactPoint c = wrapped.GetContact(0);
  EXPECT_EQ(c.Point, Vector3(0.25f, 0, 0));
  EXPECT_EQ(c.Normal, Vector3(0, 1, 0));
  EXPECT_EQ(c.PhysicsType, PhysicsType::Physics2D);
  EXPECT_EQ(c.ThisObject, &Object("Box"));
  EXPECT_EQ(c.OtherObject, &Object("Floor"));
  // An id of 0 says that the other collider has no physics material; the check below sees a real
  // id once one is set.
  EXPECT_EQ(c.OtherPhysicsMaterialID, 0);
  engine::PhysicsMaterial2D& ice = Keep<engine::PhysicsMaterial2D>("Ice");
  On<engine::Collider2D>("Floor").SetSharedMaterial(&ice);
  // A new wrapper is built after the material has been set, so the check doesn't depend on whether
  // a wrapper reads its contacts early or on demand.
  EXPECT_EQ(ThudraCollisionWrapper(hit).GetContact(0).OtherPhysicsMaterialID, ice.GetInstanceID());
}

TEST_F(Twins2D, ABoxDroppedOnTheFloorMakesOneRecordUpOutOfItAndOnePooledSound) {
  std::vector<InteractionData> records;
  On<ThudraCollisionTrigger2D>("Box").OnTriggered.Subscribe([&](InteractionData r, IThudraObject*) { records.push_back(r); });
  ASSERT_TRUE(engine_->RunUntil([&] { return !records.empty(); }, 100, 0.02));
  // The box lies on the floor during these steps. They give a second record the chance to appear,
  // so the size of 1 shows that a lasting contact isn't reported as a new collision.
  StepFixed(20);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NEAR(records[0].Normal.y, 1, 1e-4f);
  EXPECT_EQ(records[0].Point.z, 0);
  EXPECT_LT(records[0].Velocity.y, -4);  // taken before the step that stopped it
  EXPECT_EQ(records[0].TagMask->Value(), 2);  // the floor's material
  EXPECT_EQ(records[0].OtherObject.Get(), &Object("Floor"));
  EXPECT_EQ(BusySources(), 1);
  EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "Thudra"));
}

TEST_F(Twins2D, AKinematicMoverThroughTheGateMakesOneEntryRecordThenSlidesWhileInside) {
  int entries = 0, slides = 0;
  On<ThudraTriggerEnter2D>("Mover").OnTriggered.Subscribe([&](InteractionData r, IThudraObject*) {
    ++entries;
    // The two triggers on the mover see the same gate but mark their records differently: the
    // entry counts as a collision, each stay as a slide.
    EXPECT_EQ(r.InteractionType, InteractionData::InteractionTypeCollision);
    EXPECT_EQ(r.OtherObject.Get(), &Object("Gate"));
    EXPECT_NEAR(r.Velocity.x, 5, 1e-4f);  // the gate has no material: the low-speed gate lets a moving mover pass
  });
  On<ThudraTriggerStay2D>("Mover").OnTriggered.Subscribe([&](InteractionData r, IThudraObject*) {
    ++slides;
    EXPECT_EQ(r.InteractionType, InteractionData::InteractionTypeSlide);
  });
  On<engine::Rigidbody2D>("Mover").SetVelocity({5, 0});
  StepFixed(60);
  EXPECT_EQ(entries, 1);
  EXPECT_GT(slides, 10);
  // Standing still inside, the low-speed gate holds: no more slides.
  On<engine::Rigidbody2D>("Mover").SetVelocity({0, 0});
  Object("Mover").transform().SetPosition({6, 3, 0});
  // A few steps pass before the count is taken, so that reports caused by the jump to the new
  // position aren't mistaken for slides made at rest.
  StepFixed(5);
  int before = slides;
  StepFixed(5);
  EXPECT_EQ(slides, before);
}

TEST_F(Twins2D, TheBodyWrapperReadsAPlanarBodyAsXY0AndItsSpinAs00Omega) {
  engine::Rigidbody2D& body = On<engine::Rigidbody2D>("Box");
  // Without gravity the body keeps exactly the velocity set below, so the vectors can be compared
  // for equality.
  body.SetGravityScale(0);
  body.SetVelocity({1.5f, -2});
  body.SetAngularVelocity(3);
  ThudraRigidbodyWrapper fromObject(Object("Box"));
  EXPECT_EQ(fromObject.PhysicsType, PhysicsType::Physics2D);
  EXPECT_EQ(fromObject.CurrentVelocity(), Vector3(1.5f, -2, 0));
  EXPECT_EQ(fromObject.CurrentAngularVelocity(), Vector3(0, 0, 3));
  EXPECT_EQ(fromObject.CurrentWorldCenterOfMass(), Vector3(0, 2, 0));
  fromObject.StepUpdate();
  // The tangential velocity takes radians per second as they are: ω × r.
  VelocityData at = fromObject.GetVelocityData({1, 2, 0});
  // The centre of mass is at (0, 2, 0), so r is (1, 0, 0), and (0, 0, 3) × (1, 0, 0) = (0, 3, 0).
  // Were the 3 taken as degrees, the result would be about 0.05.
  EXPECT_EQ(at.TangentialVelocity, Vector3(0, 3, 0));
  EXPECT_EQ(at.LinearVelocity, Vector3(1.5f, -2, 0));
}

TEST_F(Twins2D, The2DMaterialMapFollowsThe3DRowsAndItsFirstRowWins) {
  engine::PhysicsMaterial2D& ice = Keep<engine::PhysicsMaterial2D>("Ice");
  ThudraMaterial& first = Material("First", 4);
  ThudraMaterial& second = Material("Second", 8);
  engine::Collider2D& floor = On<engine::Collider2D>("Floor");
  floor.SetSharedMaterial(&ice);
  // Both rows have the same key. The second must neither replace the first nor make Initialize
  // fail, so the lookup below has to find the material with tag mask 4.
  manager->PhysicsMaterial2DMap() = {{&ice, &first}, {&ice, &second}};
  manager->Initialize();
  ThudraMaterialBase* found = nullptr;
  // The rows have been read by now, but the switch is still off, so even a collider with a mapped
  // material finds nothing.
  EXPECT_FALSE(ThudraManagerInstance::TryGetThudraMaterialFromMapping(floor, found));  // the mapping is off
  manager->SetUseMaterialMapping(true);
  EXPECT_TRUE(ThudraManagerInstance::TryGetThudraMaterialFromMapping(floor, found));
  EXPECT_EQ(found, &first);
  // The mapping is on, but this collider has no material with a row, so the lookup reports failure
  // and doesn't fall back to some other row.
  EXPECT_FALSE(ThudraManagerInstance::TryGetThudraMaterialFromMapping(On<engine::Collider2D>("Box"), found));
}

}  // namespace
}  // namespace game::collision_testing
