// The tween step with 5,000 running tweens (the budget size) and 50,000: the
// cost per tween per frame (per_tween, in seconds with an SI prefix). The
// budget is 100 ns.
//   LocalMove: local-position tweens of root objects, default ease.
//   Mixed: a fifth each of world moves under a parent, local rotations, float
//          properties through functions, colour values to a callback, and
//          two-leg sequences; eases vary.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr float kLong = 1e6f;  // seconds: nothing ends during the run

struct Fixture {
  testing_support::TempDir content, data;
  std::unique_ptr<engine::Engine> engine;
  engine::Scene* scene = nullptr;
  float sink = 0;
  engine::Color colour;

  Fixture() {
    content.Write("project.json", R"({"scenes": []})");
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{content.Path(), data.Path()});
    scene = &engine->GetWorld().CreateScene("Scenes/Bench", -1);
    engine->GetWorld().AwakeScene(*scene);
  }
  engine::Transform& Make(engine::Transform* parent = nullptr) {
    return engine->GetWorld().CreateGameObject("t", scene, parent).transform();
  }
  // The tween step alone, frame after frame.
  void Run(benchmark::State& state) {
    engine->Step();  // every tween starts
    engine::TweenSystem& tweens = engine->System<engine::TweenSystem>();
    for (auto _ : state) tweens.Tweens();
    // Seconds per tween per step, printed with an SI prefix ("42n" is 42 ns).
    const double items = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
    state.counters["per_tween"] = benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * state.range(0));
  }
};

void BM_TweenStepLocalMove(benchmark::State& state) {
  Fixture f;
  for (int64_t i = 0; i < state.range(0); ++i) engine::Tweens::LocalMove(f.Make(), {1, 2, 3}, kLong);
  f.Run(state);
}
BENCHMARK(BM_TweenStepLocalMove)->Arg(5000)->Arg(50000);

void BM_TweenStepMixed(benchmark::State& state) {
  Fixture f;
  engine::Transform& parent = f.Make();
  parent.SetPosition({1, 0, 0});
  const engine::Ease eases[] = {engine::Ease::Linear, engine::Ease::InOutCubic, engine::Ease::OutExpo,
                                engine::Ease::OutBounce};
  for (int64_t i = 0; i < state.range(0); ++i) {
    engine::Transform& t = f.Make(&parent);
    engine::Ease ease = eases[i % 4];
    switch (i % 5) {
      case 0: engine::Tweens::Move(t, {1, 2, 3}, kLong).SetEase(ease); break;
      case 1: engine::Tweens::LocalRotate(t, engine::math::Euler(0, 90, 0), kLong).SetEase(ease); break;
      case 2:
        engine::Tweens::To<float>([&f] { return f.sink; }, [&f](const float& v) { f.sink = v; }, 1.0f, kLong, t)
            .SetEase(ease);
        break;
      case 3:
        engine::Tweens::FromTo<engine::Color>(engine::Color::Black(), engine::Color::White(), kLong,
                                              [&f](const engine::Color& c) { f.colour = c; }, t)
            .SetEase(ease);
        break;
      default: {
        engine::Sequence s = engine::Tweens::CreateSequence();
        s.Append(engine::Tweens::LocalMove(t, {1, 0, 0}, kLong).SetEase(ease))
            .Join(engine::Tweens::Scale(t, {2, 2, 2}, kLong));
        break;
      }
    }
  }
  f.Run(state);
  benchmark::DoNotOptimize(f.sink);
}
BENCHMARK(BM_TweenStepMixed)->Arg(5000)->Arg(50000);

}  // namespace

BENCHMARK_MAIN();
