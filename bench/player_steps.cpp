// "player-steps": the first-person player walking across a yard to a ladder,
// climbing it and, once 3 m up, set back to the start: 10,000 physics steps of
// 0.02 s (one frame each), with the time and the heap allocations per step, in
// all and inside the player's own step (Player.Move), which makes none but the
// engine's rebuild of the body when its collider changes size at the ladder
// (two allocations a lap, at the next query's sync: "allocs_in_move_per_lap"); and, for
// comparison, the allocations of the two ground queries: the closest hit the
// probe casts, and the list of hits it falls back on only when the closest is
// the body's own collider.
#include <benchmark/benchmark.h>

#include "counting_allocations.h"
#include "engine/core/log.h"
#include "engine/modules/register_engine_types.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/runtime/engine.h"
#include "engine/scene/project_settings.h"
#include "engine/scene/world.h"
#include "game/composition/register_game_types.h"
#include "game/player/body/climbing.h"
#include "tests/support/game/player_rig.h"
#include "tests/support/set_field.h"
#include "tests/support/test_engine.h"

namespace {

using engine::Vector3;
constexpr int kSteps = 10000;
const Vector3 kStart{0, 0.25f, 0};

// Runs the player's step each physics step and counts what it allocates.
class CountingDriver : public engine::Component {
public:
  testing_support::PlayerRig* rig = nullptr;
  long moveAllocations = 0;
  int climbingSteps = 0;

protected:
  void FixedUpdate() override {
    const long before = allocations.load(std::memory_order_relaxed);
    rig->player->Move(rig->input.ForwardMovement(), rig->input.SideMovement());
    moveAllocations += allocations.load(std::memory_order_relaxed) - before;
    climbingSteps += rig->player->IsClimbing();
  }
};

class Yard {
public:
  Yard() : engine_({}, testing_support::PlayerProjectJson()) {
    engine::RegisterEngineTypes(engine_->Types());
    game::RegisterGameTypes(engine_->Types());
    engine::World& world = engine_->GetWorld();
    scene_ = &world.CreateScene("Scenes/A", 0);
    world.SetActiveScene(*scene_);
    world.AwakeScene(*scene_);
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, false);
    Box("Wall", {0, 10, 5.5f}, {4, 20, 1}, false);
    engine::GameObject& ladder = Box("Ladder", {0, 10, 4.6f}, {1.2f, 20, 0.8f}, true);
    ladder.SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
    auto& frame = ladder.AddComponent<game::Ladder>();
    const char* names[] = {"_zeroPoint", "_normal", "_forward", "_up"};
    const Vector3 marks[] = {{0, 0, 4.6f}, {1, 0, 4.6f}, {0, 0, 3.6f}, {0, 1, 4.6f}};
    for (int i = 0; i < 4; ++i) {
      engine::Transform& t = world.CreateGameObject(names[i]).transform();
      t.SetPosition(marks[i]);
      testing_support::SetField(frame, names[i], engine::Ref<engine::Transform>(&t));
    }
    rig_ = std::make_unique<testing_support::PlayerRig>(testing_support::PlayerRigOptions{.position = kStart});
    driver_ = &world.CreateGameObject("Driver").AddComponent<CountingDriver>();
    driver_->rig = rig_.get();
    rig_->player->ChangeLockState(game::PlayerLock::Unlock);
    rig_->cameraMotion->SetRotation(0, -45);  // looking up the ladder
    rig_->input.forward = 1;
  }
  ~Yard() { rig_.reset(); }

  // One step; back to the start once 3 m up the ladder.
  void Step() {
    engine_->Step(0.02);
    if (rig_->player->Position().y > 3) {
      rig_->player->SetPosition(kStart);
      ++laps_;
    }
  }
  long Laps() const { return laps_; }
  CountingDriver& Driver() { return *driver_; }

private:
  engine::GameObject& Box(const char* name, const Vector3& at, const Vector3& size, bool trigger) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name);
    go.transform().SetPosition(at);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return go;
  }

  engine::ScopedLogCapture log_;  // the stand-up lines of each ladder entry
  testing_support::TestEngine engine_;
  engine::Scene* scene_ = nullptr;
  std::unique_ptr<testing_support::PlayerRig> rig_;
  CountingDriver* driver_ = nullptr;
  long laps_ = 0;
};

void BM_PlayerWalkAndClimb(benchmark::State& state) {
  Yard yard;
  for (int i = 0; i < 500; ++i) yard.Step();  // warm up the pools
  long total = 0, move = 0, climbing = 0, steps = 0;
  const long lapsBefore = yard.Laps();
  for (auto _ : state) {
    CountingDriver& driver = yard.Driver();
    driver.moveAllocations = driver.climbingSteps = 0;
    const long before = allocations.load();
    for (int i = 0; i < kSteps; ++i) yard.Step();
    total += allocations.load() - before;
    move += driver.moveAllocations;
    climbing += driver.climbingSteps;
    steps += kSteps;
  }
  state.counters["ns_per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_step"] = static_cast<double>(total) / static_cast<double>(steps);
  state.counters["allocs_in_move_per_step"] = static_cast<double>(move) / static_cast<double>(steps);
  state.counters["allocs_in_move_per_lap"] =
      static_cast<double>(move) / static_cast<double>(std::max(1L, yard.Laps() - lapsBefore));
  state.counters["climbing_share"] = static_cast<double>(climbing) / static_cast<double>(steps);
}
BENCHMARK(BM_PlayerWalkAndClimb)->Unit(benchmark::kMillisecond)->Iterations(5);

// The mover's ground probe: one downward ray through the engine, the closest
// hit (what the probe casts) and the list of hits (its fallback).
void BM_GroundProbeQuery(benchmark::State& state) {
  Yard yard;
  const bool all = state.range(0) != 0;
  long count = 0, calls = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    if (all) {
      auto hits = engine::Physics::RaycastAll({0, 1, 0}, {0, -1, 0}, 1.5f);
      benchmark::DoNotOptimize(hits);
    } else {
      engine::RaycastHit hit;
      benchmark::DoNotOptimize(engine::Physics::Raycast({0, 1, 0}, {0, -1, 0}, hit, 1.5f));
    }
    count += allocations.load() - before;
    ++calls;
  }
  state.counters["allocs_per_query"] = static_cast<double>(count) / static_cast<double>(calls);
}
BENCHMARK(BM_GroundProbeQuery)->ArgName("all")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
