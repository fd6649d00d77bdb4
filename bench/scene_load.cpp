// Loading and starting a 5,000-object scene from content.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/runtime/engine.h"
#include "tests/support/temp_dir.h"

namespace {

// Times repeated loads of one generated scene whose objects each carry this component. MakeScene
// writes the JSON into a temporary content folder beside a project file that lists the scene; the
// engine is built once, outside the loop. Fields ties the members to their names in that JSON.
class Marker : public engine::Component {
public:
  float weight = 0;
  engine::Vector3 offset{};
  engine::Ref<engine::GameObject> target;
  template <class V>
  void Fields(V& v) {
    v("weight", weight);
    v("offset", offset);
    v("target", target);
  }
};

std::string MakeScene(int count) {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < count; ++i) {
    if (i) s += ",";
    std::string name = "Object" + std::to_string(i);
    // Objects sit on a grid of 100 per row: number 250 gets x = 50, z = 2. Every target refers to
    // Object0, including Object0's own.
    s += R"({"name": ")" + name + R"(", "position": [)" + std::to_string(i % 100) + ", 0, " + std::to_string(i / 100) +
         R"(], "components": [{"type": "Marker", "fields": {"weight": 1.5, "offset": [0, 1, 0], "target": {"$ref": "Object0"}}}]})";
  }
  return s + "]}";
}

void BM_LoadScene5000(benchmark::State& state) {
  testing_support::TempDir content, data;
  content.Write("project.json", R"({"scenes": ["Scenes/Big"]})");
  content.Write("Scenes/Big.json", MakeScene(5000));
  engine::Engine engine({content.Path(), data.Path()});
  // Registered before the first load because the scene file names this type.
  engine.Types().Component<Marker>();
  for (auto _ : state) {
    engine.Scenes().LoadScene("Scenes/Big");
    benchmark::DoNotOptimize(engine.GetWorld().ActiveScene());
    engine.Content().ForgetSceneFile("Scenes/Big");  // the next load parses the file again
  }
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
