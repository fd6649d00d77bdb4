/*
 * Loads scenes and assets from JSON and checks that the physics and render components come out
 * with the fields written there. Load writes the content into a temporary directory and registers
 * the component types, and each test then loads Scenes/A through the scene manager. One test
 * follows a full scene from its fields to a few running frames and a raycast; the other expects a
 * broken mesh to make the whole load fail.
 */
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::physics_testing {
namespace {

// Returns an engine whose content is on disk but whose scene is not loaded yet. The types are
// registered here because LoadScene needs them to turn the type names in the JSON into components;
// a test can still add files before it loads.
std::unique_ptr<testing_support::TestEngine> Load(const std::string& scene) {
  auto engine = std::make_unique<testing_support::TestEngine>([&](const testing_support::TempDir& dir) {
    dir.Write("Scenes/A.json", scene);
    dir.Write("Scenes/B.json", R"({"objects": []})");
    dir.Write("assets/Ice.json", R"({"type": "PhysicMaterial", "fields": {"dynamicFriction": 0.05,
      "bounciness": 0.2, "frictionCombine": "Minimum"}})");
    dir.Write("assets/Meshes/Quad.json", R"({"type": "Mesh", "fields": {
      "vertices": [[-1, 0, -1], [-1, 0, 1], [1, 0, 1], [1, 0, -1]],
      "uv": [[0, 0], [0, 1], [1, 1], [1, 0]],
      "subMeshes": [[0, 1, 2], [0, 2, 3]], "isReadable": false}})");
    dir.Write("assets/Atlas.json", R"({"type": "Texture", "fields": {"width": 512, "height": 256}})");
    dir.Write("assets/Ground.json", R"({"type": "Material", "fields": {"mainTexture": {"$asset": "Atlas"}}})");
  });
  RegisterPhysicsTypes((*engine)->Types());
  RegisterRenderTypes((*engine)->Types());
  return engine;
}

TEST(PhysicsContent, EveryPhysicsComponentLoadsFromAScene) {
  auto engine = Load(R"({"objects": [
    {"name": "Ground", "components": [
      {"type": "MeshCollider", "fields": {"mesh": {"$asset": "Meshes/Quad"}, "material": {"$asset": "Ice"}}},
      {"type": "MeshFilter", "fields": {"mesh": {"$asset": "Meshes/Quad"}}},
      {"type": "MeshRenderer", "fields": {"materials": [{"$asset": "Ground"}, null]}}]},
    {"name": "Door", "position": [0, 2, 0], "components": [
      {"type": "Rigidbody", "fields": {"mass": 20, "isKinematic": false, "useGravity": false,
        "constraints": ["FreezePositionY", "FreezeRotationX"], "collisionDetectionMode": "Continuous",
        "centerOfMass": [0, 0.5, 0], "drag": 0.5}},
      {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [1, 2, 0.1], "isTrigger": false}},
      {"type": "HingeJoint", "fields": {"anchor": [-0.5, 0, 0], "axis": [0, 1, 0], "useLimits": true,
        "limits": {"min": -90, "max": 90}, "useMotor": true, "motor": {"targetVelocity": 30, "force": 10}}}]},
    {"name": "Sensor", "components": [
      {"type": "SphereCollider", "fields": {"radius": 2, "isTrigger": true}},
      {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.8, "direction": 2}}]},
    {"name": "Wheel", "parent": "Door", "components": [
      {"type": "WheelCollider", "fields": {"radius": 0.4, "suspensionDistance": 0.2,
        "suspensionSpring": {"spring": 20000, "damper": 2000, "targetPosition": 0.4},
        "forwardFriction": {"stiffness": 1.5}}},
      {"type": "FixedJoint", "fields": {"connectedBody": {"$ref": "Door"}, "breakForce": 500}},
      {"type": "BallJoint", "fields": {"enableCollision": true}}]}
  ]})");
  Scene* scene = (*engine)->Scenes().LoadScene("Scenes/A");
  ASSERT_NE(scene, nullptr);

  auto* mesh = scene->Find("Ground")->GetComponent<MeshCollider>();
  ASSERT_NE(mesh->SharedMesh(), nullptr);
  EXPECT_EQ(mesh->SharedMesh()->SubMeshCount(), 2);
  EXPECT_FALSE(mesh->SharedMesh()->IsReadable());
  EXPECT_FLOAT_EQ(mesh->SharedMaterial()->dynamicFriction, 0.05f);
  EXPECT_EQ(mesh->SharedMaterial()->frictionCombine, PhysicMaterialCombine::Minimum);
  auto* renderer = scene->Find("Ground")->GetComponent<MeshRenderer>();
  ASSERT_EQ(renderer->SharedMaterials().size(), 2u);
  EXPECT_EQ(renderer->SharedMaterial(0)->MainTexture()->Width(), 512);
  // A null in the list keeps its slot, so later materials would not shift to another sub-mesh.
  EXPECT_EQ(renderer->SharedMaterial(1), nullptr);

  GameObject& door = *scene->Find("Door");
  auto* body = door.GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body->Mass(), 20);
  EXPECT_FALSE(body->UseGravity());
  // The JSON array of names is combined into one set of flags.
  EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX);
  EXPECT_EQ(body->GetCollisionDetectionMode(), CollisionDetectionMode::Continuous);
  EXPECT_EQ(body->CenterOfMass(), Vector3(0, 0.5f, 0));
  EXPECT_EQ(door.GetComponent<BoxCollider>()->Size(), Vector3(1, 2, 0.1f));
  auto* hinge = door.GetComponent<HingeJoint>();
  EXPECT_EQ(hinge->Limits().min, -90);
  EXPECT_EQ(hinge->Motor().targetVelocity, 30);

  GameObject& sensor = *scene->Find("Sensor");
  EXPECT_TRUE(sensor.GetComponent<SphereCollider>()->IsTrigger());
  EXPECT_EQ(sensor.GetComponent<CapsuleCollider>()->Direction(), 2);
  auto* wheel = scene->Find("Door/Wheel")->GetComponent<WheelCollider>();
  EXPECT_FLOAT_EQ(wheel->SuspensionSpring().targetPosition, 0.4f);
  EXPECT_FLOAT_EQ(wheel->ForwardFriction().stiffness, 1.5f);
  // The scene sets only the forward friction, so the sideways one must keep its default stiffness.
  EXPECT_FLOAT_EQ(wheel->SidewaysFriction().stiffness, 1);
  // The reference names the object Door, yet the joint receives that object's Rigidbody. The wheel
  // has no body of its own and attaches to the same one through its parent.
  EXPECT_EQ(scene->Find("Door/Wheel")->GetComponent<FixedJoint>()->ConnectedBody(), body);
  EXPECT_EQ(wheel->AttachedRigidbody(), body);

  (*engine)->RunFrames(3);
  EXPECT_TRUE(hinge->IsActive());
  RaycastHit hit;
  // The ray starts inside the Sensor's trigger sphere of radius 2, which Ignore leaves out. At x =
  // z = 0.5 it also passes beside the capsule of radius 0.3, so the first thing in its way is the
  // quad at y = 0.
  ASSERT_TRUE(Physics::Raycast({0.5f, 1, 0.5f}, math::kDown, hit, 5, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, mesh);
}

TEST(PhysicsContent, ABadMeshIsAContentError) {
  auto engine = Load(R"({"objects": [{"name": "Ground", "components": [
      {"type": "MeshCollider", "fields": {"mesh": {"$asset": "Meshes/Broken"}}}]}]})");
  // The file is written after the engine was built but before the scene is loaded, which is when
  // the mesh is read. Its triangle uses index 7 while there is a single vertex, and LoadScene
  // answers with null and a logged error instead of a partly built scene.
  engine->Content().Write("assets/Meshes/Broken.json", R"({"type": "Mesh", "fields": {"vertices": [[0, 0, 0]], "subMeshes": [[0, 0, 7]]}})");
  ScopedLogCapture log;
  EXPECT_EQ((*engine)->Scenes().LoadScene("Scenes/A"), nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "names vertex 7 of 1"));
}

}  // namespace
}  // namespace engine::physics_testing
