#pragma once
// A started scene to make objects in, and small helpers for awaiting tweens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "tests/support/test_engine.h"

namespace engine::tween_test {

inline std::string ProjectWithEase(const std::string& tweenSection) {
  return R"({"scenes": ["Scenes/A"], "fixedTimestep": 0.02)" + tweenSection + "}";
}

// The default project of these tests makes Linear the default ease, so positions read plainly.
class TweenTest : public ::testing::Test {
protected:
  explicit TweenTest(const std::string& project = ProjectWithEase(R"(, "tween": {"defaultEase": "Linear"})"))
      : engine_({}, project) {
    scene_ = &engine_->GetWorld().CreateScene("Scenes/Test", -1);
    engine_->GetWorld().SetActiveScene(*scene_);
    engine_->GetWorld().AwakeScene(*scene_);
  }

  Transform& Make(const std::string& name = "Mover") {
    return engine_->GetWorld().CreateGameObject(name, scene_).transform();
  }
  // Frames of exactly 0.1 s keep the arithmetic readable.
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) engine_->Step(0.1);
  }

  testing_support::TestEngine engine_;
  Scene* scene_ = nullptr;
};

// Awaits `wait` and records that it ended (normally or not).
struct AwaitProbe {
  bool ended = false;
  bool threw = false;
};

template <class Awaitable>
Task<> Observe(Awaitable wait, AwaitProbe* probe) {
  try {
    co_await std::move(wait);
  } catch (...) {
    probe->threw = true;
  }
  probe->ended = true;
}

MATCHER_P2(Near3, expected, tolerance, "") {
  return std::abs(arg.x - expected.x) <= tolerance && std::abs(arg.y - expected.y) <= tolerance &&
         std::abs(arg.z - expected.z) <= tolerance;
}

}  // namespace engine::tween_test
