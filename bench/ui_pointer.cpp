// Cost of pointer input on a canvas of 1,000 buttons (a grid of 40 x 25, each with a label), and of one
// input step that reads 11 actions from 20 sources.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_manager.h"
#include "engine/modules/register_engine_types.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "tests/support/test_engine.h"

namespace {

using namespace engine;

// Builds a scene of buttons as JSON text, loads it through a test engine, and times input work
// against it. Grid does that setup outside the timed loops; the pointer benchmarks then raycast,
// press and release at one point, or click an object directly, through the event system. The input
// benchmark drives the input manager instead, with sources of its own.
constexpr int kColumns = 40, kRows = 25;

std::string GridScene() {
  std::string s = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}]})";
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      std::string name = "B" + std::to_string(y * kColumns + x);
      // Buttons are 40 x 40 on a pitch of 48 by 43, which leaves gaps of 8 and 3 so that
      // neighbours do not overlap. Column 20 of row 12 is B500, with its corner at (960, 516).
      s += R"(,{"name": ")" + name + R"(", "parent": "Canvas", "components": [{"type": "RectTransform", "fields": {
             "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
           std::to_string(x * 48) + ", " + std::to_string(y * 43) + R"(], "sizeDelta": [40, 40]}},
             {"type": "Image"}, {"type": "Button"}]})";
      // Labels opt out of raycasts, so a pointer over one is left to the button beneath.
      s += R"(,{"name": "Label", "parent": "Canvas/)" + name + R"(", "components": [{"type": "Text", "fields": {"raycastTarget": false}}]})";
    }
  }
  return s + "]}";
}

struct Grid {
  Grid()
      : engine([](const testing_support::TempDir& dir) {
          dir.Write("Scenes/A.json", GridScene());
        },
               R"({"scenes": ["Scenes/A"], "inputActions": ["MovementForward", "MovementSide", "LookHorizontal",
                   "LookVertical", "Crouch", "Back", "Interaction", "Drop", "Pause", "Action", "Hints"]})") {
    RegisterEngineTypes(engine->Types());
    engine->Scenes().LoadScene("Scenes/A");
  }
  testing_support::TestEngine engine;
};

void BM_RaycastAll(benchmark::State& state) {
  Grid grid;
  ui::EventSystem& events = ui::EventSystem::Get();
  // The point is (980, 536), the middle of B500, the same button that BM_ScriptClick finds by
  // name.
  for (auto _ : state) benchmark::DoNotOptimize(events.RaycastAll({20 * 48 + 20, 12 * 43 + 20}));
}
BENCHMARK(BM_RaycastAll);

void BM_PointerClick(benchmark::State& state) {
  Grid grid;
  ui::EventSystem& events = ui::EventSystem::Get();
  for (auto _ : state) {
    events.PointerDown({20 * 48 + 20, 12 * 43 + 20});
    events.PointerUp({20 * 48 + 20, 12 * 43 + 20});
  }
}
BENCHMARK(BM_PointerClick);

void BM_ScriptClick(benchmark::State& state) {
  Grid grid;
  ui::EventSystem& events = ui::EventSystem::Get();
  GameObject& target = *World::Get().FindObject("Canvas/B500");
  for (auto _ : state) benchmark::DoNotOptimize(events.Click(target));
}
BENCHMARK(BM_ScriptClick);

void BM_InputStep(benchmark::State& state) {
  Grid grid;
  input::InputManager& input = input::InputManager::Get();
  std::vector<std::unique_ptr<input::InputSource>> sources;
  // Every source sets the same action, with values from 0 to 0.19, so the step has 20 values to
  // read for it.
  for (int i = 0; i < 20; ++i) {
    sources.push_back(std::make_unique<input::InputSource>(input));
    sources.back()->SetValue("MovementForward", 0.01f * static_cast<float>(i));
  }
  int presses = 0;
  input.OnPressed("Crouch", [&] { ++presses; });
  bool down = false;
  for (auto _ : state) {
    down = !down;
    // The value alternates between 1 and 0, so the action changes before every step and rises on
    // every second one, which brings the press callback into the measurement.
    sources[0]->SetValue("Crouch", down ? 1.0f : 0.0f);
    input.Input();
  }
  benchmark::DoNotOptimize(presses);
}
BENCHMARK(BM_InputStep);

}  // namespace

BENCHMARK_MAIN();
