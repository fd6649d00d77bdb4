#pragma once
// A started scene to make objects in, and small helpers for awaiting tweens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/tween/tweens.h"
#include "tests/support/scene_fixture.h"

namespace engine::tween_test {

inline std::string ProjectWithEase(const std::string& tweenSection) {
  return R"({"scenes": ["Scenes/A"], "fixedTimestep": 0.02)" + tweenSection + "}";
}

// The default project of these tests makes Linear the default ease, so positions read plainly.
class TweenTest : public ::testing::Test, protected testing_support::SceneFixture {
protected:
  explicit TweenTest(const std::string& project = ProjectWithEase(R"(, "tween": {"defaultEase": "Linear"})"))
      : SceneFixture({}, project) {}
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

// A tween with counters on its callbacks and a coroutine awaiting it.
struct Watched {
  explicit Watched(Tween watched) : tween(std::move(watched)) {
    tween.OnComplete([this] { ++completed; }).OnUpdate([this] { ++updated; });
    Observe(tween, &probe).Forget();
  }
  Watched(const Watched&) = delete;
  Watched& operator=(const Watched&) = delete;

  Tween tween;
  int completed = 0;
  int updated = 0;
  AwaitProbe probe;
};

MATCHER_P2(Near3, expected, tolerance, "") {
  return std::abs(arg.x - expected.x) <= tolerance && std::abs(arg.y - expected.y) <= tolerance &&
         std::abs(arg.z - expected.z) <= tolerance;
}

}  // namespace engine::tween_test
