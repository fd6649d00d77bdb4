// Cost of resuming tasks from the main loop: 10,000 tasks (the budget size) and
// 100,000, each awaiting a one-frame delay.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/async/awaitables.h"
#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/clock.h"

namespace {

using namespace engine;

struct Loop {
  Clock clock;
  Scheduler scheduler{clock};
  Scheduler::ScopedCurrent current{scheduler};

  void Frame() {
    ++clock.frameCount;
    clock.scaledUs += 16667;
    clock.unscaledUs += 16667;
    clock.realUs += 16667;
    clock.phase = Phase::Update;
    scheduler.Run(Phase::Update);
    clock.phase = Phase::EndOfFrame;
  }
};

void ReportPerTask(benchmark::State& state) {
  const double tasks = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
  state.SetItemsProcessed(static_cast<std::int64_t>(tasks));
  state.counters["ns_per_task"] = benchmark::Counter(tasks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

struct Spinner : AsyncOwner {
  Task<> Spin() {
    for (;;) co_await DelayFrame(1);
  }
};

// Every frame resumes each task once; it queues its next one-frame wait at once.
void BM_ResumeOneFrameDelay(benchmark::State& state) {
  Loop loop;
  Spinner owner;
  for (int64_t i = 0; i < state.range(0); ++i) owner.Spin().Forget();
  for (auto _ : state) loop.Frame();
  ReportPerTask(state);
  owner.KillTasks();
}
BENCHMARK(BM_ResumeOneFrameDelay)->Unit(benchmark::kMicrosecond)->Arg(10000)->Arg(100000);

Task<> WaitOneFrame() { co_await DelayFrame(1); }

// Whole life of a task that waits one frame: start, suspend, resume, end, free.
void BM_OneShotTaskLife(benchmark::State& state) {
  Loop loop;
  std::vector<Task<>> tasks;
  tasks.reserve(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    for (int64_t i = 0; i < state.range(0); ++i) tasks.push_back(WaitOneFrame());
    loop.Frame();
    tasks.clear();
  }
  ReportPerTask(state);
}
BENCHMARK(BM_OneShotTaskLife)->Unit(benchmark::kMicrosecond)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
