/*
 * Checks raycasts, sphere casts and overlap tests against boxes, capsules, meshes and compound
 * bodies. The scenes are built in code and queried without a single step, so the queries
 * themselves have to pick up new, moved, resized and deactivated colliders. Expected distances
 * follow from the shapes' faces, and the tests also fix what is left out: masked layers, triggers
 * on request, and shapes the query starts in.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::physics_testing {
namespace {

using Queries = PhysicsTest;

constexpr int kIgnoreRaycast = 2;
constexpr int kWater = 4;

TEST_F(Queries, RayMasksTriggersAndIgnoreRaycast) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  BoxCollider& zone = Box("Zone", {0, 2, 0}, {2, 2, 2});
  zone.SetIsTrigger(true);
  Box("Pool", {5, 2, 0}, {2, 2, 2}, kWater);
  Box("Hidden", {-5, 2, 0}, {2, 2, 2}, kIgnoreRaycast);
  RaycastHit hit;

  struct Case {
    Vector3 origin;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* expected;
    float distance;
  };
  // The default mask leaves out the Ignore Raycast layer, so Hidden is hit only with the full
  // mask.
  const std::uint32_t all = Physics::kAllLayers, def = Physics::DefaultRaycastLayers();
  // Rays start at y = 5. The raised boxes have their top at 3 and the floor at 0, so the distance
  // is 2 for a box that counts and 5 when the ray goes through it to the floor.
  const Case cases[] = {
      {{0, 5, 0}, def, QueryTriggerInteraction::UseGlobal, "Zone", 2},
      {{0, 5, 0}, def, QueryTriggerInteraction::Ignore, "Floor", 5},
      {{5, 5, 0}, def, QueryTriggerInteraction::UseGlobal, "Pool", 2},
      {{5, 5, 0}, ~(1u << kWater), QueryTriggerInteraction::UseGlobal, "Floor", 5},
      {{-5, 5, 0}, def, QueryTriggerInteraction::UseGlobal, "Floor", 5},
      {{-5, 5, 0}, all, QueryTriggerInteraction::UseGlobal, "Hidden", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ASSERT_TRUE(Physics::Raycast(c.origin, math::kDown, hit, 100, c.mask, c.triggers));
    EXPECT_EQ(hit.collider->gameObject().Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_EQ(hit.triangleIndex, -1);
  }
  // The zone's top is 2 m away, beyond the limit of 1.5.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, math::kDown, 1.5f));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, math::kUp, 100));
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, math::kDown, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Floor");
}

TEST_F(Queries, ARayFromInsideABoxDoesNotReportIt) {
  Box("Crate", {0, 0, 0}, {2, 2, 2});
  Box("Wall", {0, 0, 5}, {4, 4, 1});
  RaycastHit hit;
  // The ray starts in the middle of the crate, so the first hit is the wall, whose near face is at
  // 5 - 0.5 = 4.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, math::kForward, hit, 10));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Wall");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // From z = -3 both boxes lie ahead, and the nearer one is expected first: the crate at 2, the
  // wall at 7.5.
  auto all = Physics::RaycastAll({0, 0, -3}, math::kForward, 10);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->gameObject().Name(), "Crate");
  EXPECT_EQ(all[1].collider->gameObject().Name(), "Wall");
}

TEST_F(Queries, MovedCollidersAreSeenAtOnce) {
  BoxCollider& box = Box("Crate", {0, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, math::kDown, hit));
  box.transform().SetPosition({10, 0, 0});
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, math::kDown, hit));
  ASSERT_TRUE(Physics::Raycast({10, 5, 0}, math::kDown, hit));
  // Four metres tall around y = 0 puts the top at 2, hence 5 - 2 = 3.
  box.SetSize({1, 4, 1});
  ASSERT_TRUE(Physics::Raycast({10, 5, 0}, math::kDown, hit));
  EXPECT_NEAR(hit.distance, 3, 1e-3f);
  box.gameObject().SetActive(false);
  EXPECT_FALSE(Physics::Raycast({10, 5, 0}, math::kDown, hit));
}

// A 2 x 2 quad at y = 0 in two sub-meshes (x < 0 and x > 0), uv = (x + 1, z + 1) / 2.
Mesh& Quad(std::vector<std::unique_ptr<Mesh>>& keep) {
  // The caller's vector owns the mesh and must outlive the collider that uses it. The reference
  // returned stays valid when the vector grows, since only the pointers move.
  keep.push_back(std::make_unique<Mesh>());
  Mesh& m = *keep.back();
  m.SetVertices({{-1, 0, -1}, {-1, 0, 1}, {0, 0, 1}, {0, 0, -1}, {1, 0, 1}, {1, 0, -1}});
  m.SetUV({{0, 0}, {0, 1}, {0.5f, 1}, {0.5f, 0}, {1, 1}, {1, 0}});
  m.SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  // Triangle indices in hits count on across sub-meshes, so these two are 2 and 3.
  m.SetTriangles({3, 2, 4, 3, 4, 5}, 1);
  return m;
}

TEST_F(Queries, MeshHitsGiveTriangleIndexAndTextureCoordinate) {
  std::vector<std::unique_ptr<Mesh>> meshes;
  Mesh& quad = Quad(meshes);
  GameObject& ground = Make("Ground", {0, 0, 0});
  ground.AddComponent<MeshCollider>().SetSharedMesh(&quad);
  RaycastHit hit;
  struct Case {
    Vector3 origin;
    int triangle;
    Vector2 uv;
  };
  const Case cases[] = {
      {{-0.75f, 3, 0.5f}, 0, {0.125f, 0.75f}},
      {{-0.25f, 3, -0.5f}, 1, {0.375f, 0.25f}},
      {{0.5f, 3, 0.5f}, 2, {0.75f, 0.75f}},
      {{0.75f, 3, -0.25f}, 3, {0.875f, 0.375f}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Physics::Raycast(c.origin, math::kDown, hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Ground");
    EXPECT_EQ(hit.triangleIndex, c.triangle);
    EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  }
  // Triangles face up: a ray from below passes.
  EXPECT_FALSE(Physics::Raycast({0.5f, -3, 0.5f}, math::kUp, hit));
  // Scale applies to the mesh.
  ground.transform().SetLocalScale({2, 1, 2});
  // With x and z doubled, the world point (1, 1.5) is (0.5, 0.75) on the mesh, so uv is (1.5 / 2,
  // 1.75 / 2) = (0.75, 0.875).
  ASSERT_TRUE(Physics::Raycast({1, 3, 1.5f}, math::kDown, hit));
  EXPECT_EQ(hit.triangleIndex, 2);
  EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
  EXPECT_NEAR(hit.textureCoord.y, 0.875f, 1e-4f);
}

TEST_F(Queries, SphereCastAndOverlaps) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Box("Post", {3, 1, 0}, {1, 2, 1});
  RaycastHit hit;
  // The distance is how far the centre travels before the surface touches: 5 - 0.5 = 4.5 here, and
  // 2.5 - 0.25 = 2.25 for the post.
  ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, math::kDown, hit, 10));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Floor");
  EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
  EXPECT_NEAR(hit.point.y, 0, 0.02f);
  ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.25f, math::kRight, hit, 10));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Post");
  EXPECT_NEAR(hit.distance, 2.25f, 0.02f);
  // Overlapping at the start: the floor is not reported, nothing else is hit.
  EXPECT_FALSE(Physics::SphereCast({0, 0.2f, 0}, 0.5f, math::kLeft, hit, 5));

  // This sphere reaches down to y = -0.4 and sideways into the post, so it finds both boxes. The
  // checks below work around the post's top at 2: a sphere reaching down to 1.9 touches it, one
  // reaching to 2.6 does not.
  auto found = Physics::OverlapSphere({3, 0.2f, 0}, 0.6f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(Physics::CheckSphere({3, 2.5f, 0}, 0.6f));
  EXPECT_FALSE(Physics::CheckSphere({3, 3, 0}, 0.4f));
  auto boxes = Physics::OverlapBox({3, 1, 0}, {0.2f, 0.2f, 0.2f});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->gameObject().Name(), "Post");
}

TEST_F(Queries, CompoundBodiesReportTheChildColliderHit) {
  GameObject& root = Make("Cart", {0, 0, 0});
  root.AddComponent<Rigidbody>().SetIsKinematic(true);
  root.AddComponent<BoxCollider>().SetSize({1, 1, 1});
  GameObject& arm = engine_->GetWorld().CreateGameObject("Arm", scene_, &root.transform());
  arm.transform().SetLocalPosition({3, 0, 0});
  arm.AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, math::kDown, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Arm");
  // The collider is the child that was hit, while rigidbody and transform lead to the body's
  // object.
  EXPECT_EQ(hit.rigidbody(), root.GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform(), &root.transform());
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, math::kDown, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Cart");
  // A child that moves on its body is followed.
  arm.transform().SetLocalPosition({-3, 0, 0});
  ASSERT_TRUE(Physics::Raycast({-3, 5, 0}, math::kDown, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Arm");
  EXPECT_FALSE(Physics::Raycast({3, 5, 0}, math::kDown, hit));
}

// A body's solid collider is hit through a larger trigger child around it.
TEST_F(Queries, ASolidInsideATriggerChildOfItsBodyIsHit) {
  GameObject& root = Make("Walker", {0, 0, 0});
  root.AddComponent<Rigidbody>();
  CapsuleCollider& capsule = root.AddComponent<CapsuleCollider>();
  capsule.SetHeight(2);
  capsule.SetRadius(0.3f);
  capsule.SetCenter({0, 1, 0});
  GameObject& reach = engine_->GetWorld().CreateGameObject("Reach", scene_, &root.transform());
  reach.transform().SetLocalPosition({0, 1.2f, 0});
  reach.AddComponent<SphereCollider>().SetRadius(2);
  reach.GetComponent<SphereCollider>()->SetIsTrigger(true);
  RaycastHit hit;
  // The trigger sphere's surface lies about 8 m along the ray and would be met before the capsule.
  // With triggers ignored the ray goes on to the capsule's side at 10 - 0.3 = 9.7.
  ASSERT_TRUE(Physics::Raycast({0, 1, 10}, math::kBack, hit, 50, 1u, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Walker");
  EXPECT_NEAR(hit.distance, 9.7f, 1e-3f);
}

// A ray that starts level with a capsule's segment, outside it, is not taken as starting inside.
TEST_F(Queries, ARayFromBesideACapsuleHitsIt) {
  GameObject& post = Make("Post", {5, 0, 0});
  CapsuleCollider& capsule = post.AddComponent<CapsuleCollider>();
  capsule.SetHeight(2);
  capsule.SetRadius(0.3f);
  capsule.SetCenter({0, 1, 0});
  RaycastHit hit;
  // The capsule's inner segment runs from y = 0.3 to 1.7, so these three heights are level with
  // it. A test for starting inside that looked only at height would wrongly drop the capsule.
  for (float y : {0.5f, 1.0f, 1.5f}) {
    ASSERT_TRUE(Physics::Raycast({5, y, 10}, math::kBack, hit, 50)) << y;
    EXPECT_NEAR(hit.distance, 9.7f, 1e-3f);
  }
  // From inside it is still left out.
  EXPECT_FALSE(Physics::Raycast({5, 1, 0.1f}, math::kBack, hit, 50));
}

}  // namespace
}  // namespace engine::physics_testing
