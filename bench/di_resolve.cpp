// Resolution costs at scene start: hot requests, list requests, and a whole
// container built, finished and disposed. Reports heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <utility>

#include "counting_allocations.h"
#include "engine/di/container.h"

namespace {

namespace di = engine::di;

class IService {
public:
  virtual ~IService() = default;
};

// No benchmark binds this type, so building a Chain includes a lookup that finds nothing.
class Unbound {};

// A chain of services: each needs the previous one, asks for an optional service
// nobody binds, and takes two roles.
template <int N>
class Chain : public IService, public di::ITickable, public di::IDisposable {
public:
  using Interfaces = di::Interfaces<IService>;
  using Inject = di::Ctor<Chain<N - 1>&, Unbound*>;
  Chain(Chain<N - 1>&, Unbound*) {}
  void Tick() override {}
  void Dispose() override {}
};
// Ends the recursion: it needs no other service and, unlike the general template, takes neither
// the tick nor the dispose role.
template <>
class Chain<0> : public IService {
public:
  using Interfaces = di::Interfaces<IService>;
};

// Mixes four kinds of parameter: a plain service, one picked by id, an optional pointer and a
// float that the caller of Instantiate supplies.
class Consumer {
public:
  using Inject = di::Ctor<Chain<3>&, di::Id<Chain<0>&, "Named">, Chain<1>*, float>;
  Consumer(Chain<3>&, Chain<0>&, Chain<1>*, float) {}
};

// The fold binds one service for each number in the sequence. The numbers must start at 0 without
// a gap, because Chain<N> needs Chain<N - 1>; a length of 8 gives Chain<0> to Chain<7>.
template <int... N>
void BindChain(di::Container& container, std::integer_sequence<int, N...>) {
  (container.BindInterfacesAndSelfTo<Chain<N>>().AsSingle(), ...);
}

// Divides the allocations made since `before` by the iteration count: 1,000 allocations over 500
// iterations show as 2.
void PerIteration(benchmark::State& state, long before) {
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                     benchmark::Counter::kAvgIterations);
}

void BM_ResolveSingle(benchmark::State& state) {
  di::Container container;
  BindChain(container, std::make_integer_sequence<int, 8>{});
  container.FinishInstall();
  // Read after the setup, so that the bindings' own allocations are not counted.
  const long before = allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(&container.Resolve<Chain<5>>());
  PerIteration(state, before);
}
BENCHMARK(BM_ResolveSingle);

void BM_ResolveThroughParent(benchmark::State& state) {
  di::Container parent;
  BindChain(parent, std::make_integer_sequence<int, 8>{});
  // The child has no bindings of its own, so the request has to be answered by the parent.
  di::Container child(&parent);
  const long before = allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(&child.Resolve<Chain<5>>());
  PerIteration(state, before);
}
BENCHMARK(BM_ResolveThroughParent);

void BM_ResolveAllOfEight(benchmark::State& state) {
  di::Container container;
  BindChain(container, std::make_integer_sequence<int, 8>{});
  container.FinishInstall();
  const long before = allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(container.ResolveAll<IService>());
  PerIteration(state, before);
}
BENCHMARK(BM_ResolveAllOfEight);

void BM_InstantiateWithFourParameters(benchmark::State& state) {
  di::Container container;
  BindChain(container, std::make_integer_sequence<int, 8>{});
  // A second Chain<0> binding beside the one from BindChain; the id keeps them apart, and
  // Consumer's second parameter asks for this one.
  container.Bind<Chain<0>>().AsCached().WithId("Named");
  container.FinishInstall();
  const long before = allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(container.Instantiate<Consumer>(2.0f));
  PerIteration(state, before);
}
BENCHMARK(BM_InstantiateWithFourParameters);

// A scene's worth of bindings: 64 role-taking services built, ticked once, disposed.
void BM_SceneStartAndDispose(benchmark::State& state) {
  // Read before the loop because here building the container is part of the measured work.
  const long before = allocations.load();
  for (auto _ : state) {
    di::Container container;
    BindChain(container, std::make_integer_sequence<int, 64>{});
    container.FinishInstall();
    container.Initialize();
    container.Tick();
    container.Dispose();
  }
  PerIteration(state, before);
}
BENCHMARK(BM_SceneStartAndDispose);

}  // namespace

BENCHMARK_MAIN();
