#pragma once
// A started scene over the player's project settings, boxes built in code, and a
// player rig whose Move runs once per physics step with the fake input's axes (as
// the input routing feeds it).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/modules/register_engine_types.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/project_settings.h"
#include "engine/scene/world.h"
#include "game/composition/register_game_types.h"
#include "tests/support/game/player_rig.h"
#include "tests/support/test_engine.h"

namespace game::player_test {

// Calls the rig's player Move each physics step, before the physics.
class StepDriver : public engine::Component {
public:
  testing_support::PlayerRig* rig = nullptr;

protected:
  void FixedUpdate() override {
    if (rig) rig->player->Move(rig->input.ForwardMovement(), rig->input.SideMovement());
  }
};

class PlayerFixture : public ::testing::Test {
protected:
  PlayerFixture() : engine_({}, testing_support::PlayerProjectJson()) {
    engine::RegisterEngineTypes(engine_->Types());
    RegisterGameTypes(engine_->Types());
    engine::World& world = engine_->GetWorld();
    scene_ = &world.CreateScene("Scenes/A", 0);
    world.SetActiveScene(*scene_);
    world.AwakeScene(*scene_);
  }
  ~PlayerFixture() override { rig_.reset(); }

  // A player whose Move runs every physics step (or not, for tests that call it).
  testing_support::PlayerRig& MakeRig(const testing_support::PlayerRigOptions& options = {}, bool driven = true) {
    rig_ = std::make_unique<testing_support::PlayerRig>(options);
    if (driven) {
      driver_ = &engine_->GetWorld().CreateGameObject("Driver");
      driver_->AddComponent<StepDriver>().rig = rig_.get();
    }
    return *rig_;
  }
  // Ends the rig's services and destroys `objects`, the driver and the rig's objects.
  void DropRig(std::initializer_list<engine::GameObject*> objects = {}) {
    if (driver_) engine::Destroy(*driver_);  // no callbacks from here on
    driver_ = nullptr;
    rig_.reset();
    for (engine::GameObject* go : objects) engine::Destroy(*go);
    for (const char* root : {"Rig", "Player"})
      if (engine::GameObject* go = scene_->Find(root)) engine::Destroy(*go);
    Frames(1);
  }
  engine::GameObject& Box(const std::string& name, const engine::Vector3& center, const engine::Vector3& size,
                          const char* layer = "Default", bool trigger = false) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name);
    go.transform().SetPosition(center);
    go.SetLayer(engine::LayerMask::NameToLayer(layer));
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return go;
  }
  // A floor whose top is at y = 0.
  engine::GameObject& Floor(const engine::Vector3& center = {0, -0.5f, 0}, const engine::Vector3& size = {40, 1, 40}) {
    return Box("Floor", center, size);
  }
  void Frames(int n) { engine_->RunFrames(n); }

  testing_support::TestEngine engine_;
  engine::Scene* scene_ = nullptr;
  engine::ScopedLogCapture log_;
  std::unique_ptr<testing_support::PlayerRig> rig_;
  engine::GameObject* driver_ = nullptr;
};

}  // namespace game::player_test
