/*
 * Gives physics tests a scene to build in and a way to advance it. The constructor registers the
 * component types, then creates the scene, makes it active and awakes it, so objects made later
 * join a running scene. Make creates a placed object, Box and BoxBody add components to it, and
 * StepFixed lets the engine run and deliver callbacks. Recorder sends its six callbacks through
 * Note, which keeps the counters and the log in step.
 */
#pragma once
// A started empty scene over a test engine, with helpers that build bodies and
// colliders in code, and a recorder of physics callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/joints.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/register_physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/register_render_types.h"
#include "engine/scene/world.h"
#include "tests/support/test_engine.h"

namespace engine::physics_testing {

// Counts the callbacks its object receives, by kind, and keeps the last collision.
class Recorder : public Component {
public:
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
  std::vector<std::string> log;  // "TriggerEnter Other" ...
  // Held as a member so that a test can read it after the callback has returned; each new enter
  // replaces it.
  Collision lastEnter;
  Vector3 velocityInEnter{0, 0, 0};

protected:
  void OnTriggerEnter(Collider& o) override { Note(triggerEnter, "TriggerEnter", o); }
  void OnTriggerStay(Collider& o) override { Note(triggerStay, "TriggerStay", o); }
  void OnTriggerExit(Collider& o) override { Note(triggerExit, "TriggerExit", o); }
  void OnCollisionEnter(const Collision& c) override {
    lastEnter = c;
    // An object without a body, such as a floor, leaves the velocity at zero.
    if (auto* b = gameObject().GetComponent<Rigidbody>()) velocityInEnter = b->Velocity();
    Note(collisionEnter, "CollisionEnter", *c.collider);
  }
  void OnCollisionStay(const Collision& c) override { Note(collisionStay, "CollisionStay", *c.collider); }
  void OnCollisionExit(const Collision& c) override { Note(collisionExit, "CollisionExit", *c.collider); }

private:
  void Note(int& counter, const char* what, Collider& other) {
    ++counter;
    log.push_back(std::string(what) + " " + other.gameObject().Name());
  }
};

class PhysicsTest : public ::testing::Test {
protected:
  // A derived fixture can pass its own project settings, for instance layers and ignored pairs,
  // which must be known before the engine is built.
  explicit PhysicsTest(const std::string& projectJson = testing_support::DefaultProjectJson())
      : engine_({}, projectJson) {
    RegisterPhysicsTypes(engine_->Types());
    RegisterRenderTypes(engine_->Types());
    World& world = engine_->GetWorld();
    scene_ = &world.CreateScene("Scenes/Test", -1);
    world.SetActiveScene(*scene_);
    world.AwakeScene(*scene_);
  }

  GameObject& Make(const std::string& name, const Vector3& position = {0, 0, 0}, int layer = 0) {
    GameObject& go = engine_->GetWorld().CreateGameObject(name, scene_);
    go.transform().SetPosition(position);
    go.SetLayer(layer);
    return go;
  }
  // No Rigidbody is added, so the collider is static unless the test gives the object a body.
  BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0) {
    BoxCollider& box = Make(name, position, layer).AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  // A dynamic 1 m box body (or kinematic), with a recorder.
  Rigidbody& BoxBody(const std::string& name, const Vector3& position, bool kinematic = false, float size = 1) {
    GameObject& go = Make(name, position);
    go.AddComponent<BoxCollider>().SetSize({size, size, size});
    Rigidbody& body = go.AddComponent<Rigidbody>();
    body.SetIsKinematic(kinematic);
    go.AddComponent<Recorder>();
    return body;
  }
  void StepFixed(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine_->Step(0.02);
  }
  // The object must have a Recorder, as the pointer is not checked. BoxBody adds one; objects from
  // Make and Box need it added by hand.
  static Recorder& Rec(Component& c) { return *c.gameObject().GetComponent<Recorder>(); }

  testing_support::TestEngine engine_;
  Scene* scene_ = nullptr;
};

}  // namespace engine::physics_testing
