#pragma once
// The shipped content's templates placed in an empty, awake scene: the engine
// booted on content/ without its build scenes, for tests of one template.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/modules/register_engine_types.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content_database.h"
#include "engine/scene/world.h"
#include "game/composition/register_game_types.h"
#include "tests/support/temp_dir.h"

namespace game {

class TemplateScene : public ::testing::Test {
protected:
  void SetUp() override {
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineOptions{std::string(GRIMFIELD_SOURCE_DIR) + "/content", data_.Path()});
    engine::RegisterEngineTypes(engine_->Types());
    RegisterGameTypes(engine_->Types());
    engine::World& world = engine_->GetWorld();
    scene_ = &world.CreateScene("Scenes/TemplateTest", -1);
    world.SetActiveScene(*scene_);
    world.AwakeScene(*scene_);
  }
  // A copy of the template `key` in the scene.
  engine::GameObject& Place(const std::string& key) {
    return engine::Instantiate(engine::TemplateHandle(&engine_->Content().LoadTemplate(key)));
  }

  testing_support::TempDir data_;
  engine::ScopedLogCapture log_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace game
