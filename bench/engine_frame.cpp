// A frame of 10,000 (the budget size) and 100,000 active components that each
// add to a float, against a plain loop of the same virtual call over the same
// objects: Update through each component's vtable, so that both walk the same
// memory and make the same indirect call. (A loop through a base class the
// compiler can see all of is devirtualised and inlined: it never reads the
// objects and is no baseline at all.)
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/runtime/engine.h"
#include "tests/support/temp_dir.h"

namespace {

float g_sink = 0;

class Adder : public engine::Component {
protected:
  void Update() override { g_sink += 1.0f; }
};

// Component::Update as a member pointer, for the plain loop.
struct UpdateCall : engine::Component {
  static constexpr void (engine::Component::*kUpdate)() = &UpdateCall::Update;
};

struct Fixture {
  testing_support::TempDir content, data;
  std::unique_ptr<engine::Engine> engine;
  std::vector<engine::Component*> adders;
  explicit Fixture(int count) {
    content.Write("project.json", R"({"scenes": []})");
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{content.Path(), data.Path()});
    engine::World& world = engine->GetWorld();
    engine::Scene& scene = world.CreateScene("Scenes/Bench", -1);
    world.AwakeScene(scene);
    for (int i = 0; i < count; ++i) adders.push_back(&world.CreateGameObject("a", &scene).AddComponent<Adder>());
    engine->Step();  // Start runs
  }
};

void BM_FrameOfComponents(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) f.engine->Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfComponents)->Arg(10000)->Arg(100000);

void BM_PlainVirtualLoop(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto update = UpdateCall::kUpdate;
    benchmark::DoNotOptimize(update);  // the target stays unknown, as it is to the engine
    for (engine::Component* c : f.adders) (c->*update)();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
