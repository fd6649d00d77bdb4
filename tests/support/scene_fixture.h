#pragma once
// A started scene of its own over a TestEngine, to make objects in code, and frames
// of exactly 0.1 s so that times in tests read plainly.
#include <functional>
#include <string>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/test_engine.h"

namespace testing_support {

class SceneFixture {
public:
  explicit SceneFixture(const std::function<void(const TempDir&)>& files = {},
                        const std::string& projectJson = DefaultProjectJson())
      : engine_(files, projectJson) {
    scene_ = &engine_->GetWorld().CreateScene("Scenes/Test", -1);
    engine_->GetWorld().SetActiveScene(*scene_);
    engine_->GetWorld().AwakeScene(*scene_);
  }

  // A new root object of the scene.
  engine::Transform& Make(const std::string& name = "Mover") {
    return engine_->GetWorld().CreateGameObject(name, scene_).transform();
  }
  // Steps frames of 0.1 s for `seconds` (rounded to whole frames).
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) engine_->Step(0.1);
  }

protected:
  TestEngine engine_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace testing_support
