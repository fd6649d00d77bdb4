// Heap allocations in a steady frame: the game's own content is booted, a new
// game is started from the menu, the farm runs until it settles, and then 600
// idle frames are stepped while a replaced global operator new counts every
// allocation. The counters give allocations and bytes per frame (zero is the
// goal); the time is the cost of an idle farm frame.
//
// To find an allocation, run under gdb with a breakpoint on CountedAllocation.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/core/log.h"
#include "engine/modules/register_engine_types.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "game/composition/register_game_types.h"
#include "tests/support/temp_dir.h"

#include "counting_allocations.h"


namespace {

constexpr int kFrames = 600;
constexpr int kSettleFrames = 300;

std::string ContentFolder() {
  const char* source = std::getenv("GRIMFIELD_SOURCE_DIR");
  return std::string(source && *source ? source : GRIMFIELD_SOURCE_DIR) + "/content";
}

// The farm of a new game, settled.
class Farm {
public:
  Farm() {
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{ContentFolder(), data_.Path()});
    engine::RegisterEngineTypes(engine_->Types());
    game::RegisterGameTypes(engine_->Types());
    if (!engine_->Boot() || !RunUntilScene("Scenes/Menu")) return;
    engine::GameObject* button = engine_->GetWorld().FindObject("Canvas/NewGame");
    if (!button || engine::ui::EventSystem::Get().Click(*button) != engine::ui::ClickResult::Ok) return;
    if (!RunUntilScene("Scenes/Farm")) return;
    engine_->RunFrames(kSettleFrames);
    ready_ = !engine_->HadFatalError();
  }
  bool Ready() const { return ready_; }
  engine::Engine& Engine() { return *engine_; }

private:
  bool RunUntilScene(const std::string& path) {
    return engine_->RunUntil(
        [&] {
          engine::Scene* scene = engine_->Scenes().ActiveScene();
          return scene && scene->Path() == path;
        },
        600);
  }

  testing_support::TempDir data_;
  std::unique_ptr<engine::Engine> engine_;
  bool ready_ = false;
};

void BM_IdleFarmFrames(benchmark::State& state) {
  engine::ScopedLogCapture quiet;
  Farm farm;
  if (!farm.Ready()) {
    state.SkipWithError("the farm did not start");
    return;
  }
  long counted = 0, bytes = 0;
  for (auto _ : state) {
    const long allocationsBefore = allocations.load(), bytesBefore = allocatedBytes.load();
    farm.Engine().RunFrames(kFrames);
    counted += allocations.load() - allocationsBefore;
    bytes += allocatedBytes.load() - bytesBefore;
  }
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["allocs_per_frame"] = static_cast<double>(counted) / frames;
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / frames;
  state.counters["frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleFarmFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
