// "antagonist-chase": one frame of the farm while its antagonist chases the
// player: senses, patrol, the state machine, the agent, the animator and the
// physics, with the rest of the farm's frame. The player is kept 4 m ahead of
// the antagonist and a little to its right, so that it runs round in a circle in
// the open part of the farm and never ends in a catch. The time is per frame
// (the aim for a whole farm frame in a chase is 0.3 ms); "in_chase" is the
// share of frames in Chase.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/modules/register_engine_types.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "game/antagonist/antagonist.h"
#include "game/composition/register_game_types.h"
#include "game/player/player.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kFrames = 600;
// Where the chase starts, facing +z: the circle it runs (about 8 m across to the
// right) stays on the open ground, clear of the yard and the fence.
const engine::Vector3 kStart{-10, 0, -10};

std::string ContentFolder() {
  const char* source = std::getenv("GRIMFIELD_SOURCE_DIR");
  return std::string(source && *source ? source : GRIMFIELD_SOURCE_DIR) + "/content";
}

class ChasingFarm {
public:
  ChasingFarm() {
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{ContentFolder(), data_.Path()});
    engine::RegisterEngineTypes(engine_->Types());
    game::RegisterGameTypes(engine_->Types());
    if (!engine_->Boot() || !RunUntil([&] { return Scene() == "Scenes/Menu"; })) return;
    engine::GameObject* button = engine_->GetWorld().FindObject("Canvas/NewGame");
    if (!button || engine::ui::EventSystem::Get().Click(*button) != engine::ui::ClickResult::Ok) return;
    if (!RunUntil([&] { return Scene() == "Scenes/Farm"; })) return;
    if (!RunUntil([&] { return !Service<game::Player>().Locked(); })) return;
    Service<game::Antagonist>().SetPositionAndRotation(kStart, engine::math::Identity());
    Service<game::Antagonist>().MoveToState(game::EnemyState::Chase);
    ready_ = Service<game::Antagonist>().EnemyState() == game::EnemyState::Chase;
  }
  bool Ready() const { return ready_; }
  // One frame, the player first set 4 m ahead of the antagonist and 30 degrees to its right.
  void Frame() {
    game::Antagonist& antagonist = Service<game::Antagonist>();
    const engine::Vector3 ahead =
        engine::math::AngleAxis(30, engine::math::kUp) * engine::math::Forward(antagonist.Rotation()) * 4.0f;
    Service<game::Player>().SetPosition(antagonist.Position() + engine::Vector3{ahead.x, 0.25f, ahead.z});
    engine_->RunFrames(1);
    chasing_ += Service<game::Antagonist>().EnemyState() == game::EnemyState::Chase;
  }
  long Chasing() const { return chasing_; }

private:
  template <class T>
  T& Service() {
    return engine_->Scenes().ActiveScene()->Container()->Resolve<T>();
  }
  std::string Scene() {
    engine::Scene* scene = engine_->Scenes().ActiveScene();
    return scene ? scene->Path() : std::string();
  }
  template <class P>
  bool RunUntil(P predicate) {
    return engine_->RunUntil(predicate, 600);
  }

  testing_support::TempDir data_;
  std::unique_ptr<engine::Engine> engine_;
  bool ready_ = false;
  long chasing_ = 0;
};

void BM_ChaseFrame(benchmark::State& state) {
  engine::ScopedLogCapture quiet;
  ChasingFarm farm;
  if (!farm.Ready()) {
    state.SkipWithError("the farm's antagonist did not start a chase");
    return;
  }
  for (auto _ : state)
    for (int i = 0; i < kFrames; ++i) farm.Frame();
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["in_chase"] = static_cast<double>(farm.Chasing()) / frames;
  state.counters["frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChaseFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
