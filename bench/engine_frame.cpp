// A frame of 10,000 (the budget size) and 100,000 active components that each
// add to a float, against a plain loop of virtual calls over the same objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/runtime/engine.h"
#include "tests/support/temp_dir.h"

namespace {

float g_sink = 0;

// The plain loop calls through this base, as the engine does through Component.
class Tickable {
public:
  virtual ~Tickable() = default;
  virtual void Tick() = 0;
};

class Adder : public engine::Component, public Tickable {
public:
  void Add() { g_sink += 1.0f; }
  void Tick() override { Add(); }

protected:
  void Update() override { Add(); }
};

struct Fixture {
  testing_support::TempDir content, data;
  std::unique_ptr<engine::Engine> engine;
  std::vector<Tickable*> adders;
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
    benchmark::DoNotOptimize(f.adders.data());  // no devirtualising across the loop
    for (Tickable* a : f.adders) {
      benchmark::DoNotOptimize(a);
      a->Tick();
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
