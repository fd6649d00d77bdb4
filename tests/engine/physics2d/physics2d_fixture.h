#pragma once
// The small 2D scene of this folder (a floor, a falling box, a kinematic mover
// and a static trigger) loaded without the collision package's components,
// with a recorder of 2D callbacks that tests add where they listen.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics2d/collider_2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/physics2d_world.h"
#include "engine/physics2d/register_physics2d_types.h"
#include "engine/physics2d/rigidbody_2d.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "tests/support/test_engine.h"

namespace engine::physics2d_testing {

// The scene file, as the engine alone can read it: the package's components left out.
inline std::string EngineScene() {
  std::ifstream in(std::string(GRIMFIELD_SOURCE_DIR) + "/tests/engine/physics2d/Scene2D.json");
  nlohmann::ordered_json scene = nlohmann::ordered_json::parse(in);
  for (auto& object : scene["objects"]) {
    auto& components = object["components"];
    for (auto it = components.begin(); it != components.end();)
      it = (*it)["type"].get<std::string>().rfind("Thudra", 0) == 0 ? components.erase(it) : it + 1;
  }
  return scene.dump();
}

// Counts the 2D callbacks its object receives and keeps the last collision.
class Recorder2D : public Component {
public:
  std::vector<std::string> log;  // "TriggerEnter Gate" ...
  std::function<void(const std::string&)> onNote;  // called after each note with it
  Collision2D lastEnter;
  Vector2 velocityInEnter{0, 0};
  int Count(const std::string& what) const {
    int n = 0;
    for (const std::string& line : log) n += line.rfind(what + " ", 0) == 0;
    return n;
  }

protected:
  void OnTriggerEnter2D(Collider2D& o) override { Note("TriggerEnter", o); }
  void OnTriggerStay2D(Collider2D& o) override { Note("TriggerStay", o); }
  void OnTriggerExit2D(Collider2D& o) override { Note("TriggerExit", o); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    lastEnter = c;
    if (auto* b = gameObject().GetComponent<Rigidbody2D>()) velocityInEnter = b->Velocity();
    Note("CollisionEnter", *c.collider);
  }
  void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", *c.collider); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", *c.collider); }

private:
  void Note(const char* what, Collider2D& other) {
    log.push_back(std::string(what) + " " + other.gameObject().Name());
    if (onNote) onNote(log.back());
  }
};

class Physics2DTest : public ::testing::Test {
protected:
  explicit Physics2DTest(const std::string& projectJson = testing_support::DefaultProjectJson())
      : engine_([](const testing_support::TempDir& dir) { dir.Write("Scenes/A.json", EngineScene()); },
                projectJson) {
    RegisterPhysics2DTypes(engine_->Types());
    scene_ = engine_->Scenes().LoadScene("Scenes/A");
  }

  GameObject& Object(const std::string& name) { return *scene_->Find(name); }
  Recorder2D& Listen(const std::string& name) { return Object(name).AddComponent<Recorder2D>(); }
  void StepFixed(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine_->Step(0.02);
  }

  testing_support::TestEngine engine_;
  Scene* scene_ = nullptr;
};

}  // namespace engine::physics2d_testing
