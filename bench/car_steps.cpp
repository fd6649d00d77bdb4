// "car-steps": the ride car of the game's content on a flat floor, driven in
// laps of 300 physics steps of 0.02 s (one frame each): 100 steps forward, 60
// at full lock, 20 braking, 120 rolling out, then set back to its start. Per
// step: the time, the heap allocations in all and inside the car's own driving
// step (CarController.Move). The car's step allocates nothing; its engine
// sound starts a volume tween whenever the forward input starts or eases,
// which the "sound" variant counts (allocs_in_move_per_lap), while the "quiet"
// variant drives the same car with its sound taken off.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "counting_allocations.h"
#include "engine/core/log.h"
#include "engine/modules/register_engine_types.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content_database.h"
#include "engine/scene/world.h"
#include "game/composition/register_game_types.h"
#include "game/world/cars/car_controller.h"
#include "tests/support/set_field.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Vector3;
constexpr int kSteps = 9000;
constexpr int kLap = 300;

// Drives the car each physics step by the lap's schedule and counts what its step allocates.
class CountingDriver : public engine::Component {
public:
  game::CarController* car = nullptr;
  long moveAllocations = 0;
  int step = 0;

protected:
  void FixedUpdate() override {
    const int s = step++ % kLap;
    const float accel = s < 100 ? 1.0f : s < 160 ? 0.5f : s < 180 ? -1.0f : 0.0f;
    const float steering = s >= 100 && s < 160 ? 1.0f : 0.0f;
    const long before = allocations.load(std::memory_order_relaxed);
    car->Move(accel, steering);
    moveAllocations += allocations.load(std::memory_order_relaxed) - before;
  }
};

class Track {
public:
  explicit Track(bool sound) {
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineOptions{std::string(GRIMFIELD_SOURCE_DIR) + "/content", data_.Path()});
    engine::RegisterEngineTypes(engine_->Types());
    game::RegisterGameTypes(engine_->Types());
    engine::World& world = engine_->GetWorld();
    scene_ = &world.CreateScene("Scenes/CarBench", -1);
    world.SetActiveScene(*scene_);
    world.AwakeScene(*scene_);
    auto& floor = world.CreateGameObject("Floor", scene_).AddComponent<engine::BoxCollider>();
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.SetSize({200, 1, 200});
    engine::GameObject& go =
        engine::Instantiate(engine::TemplateHandle(&engine_->Content().LoadTemplate("Cars/RideCar")));
    go.transform().SetPosition({0, 0.06f, 0});
    car_ = go.GetComponent<game::CarController>();
    if (!sound) testing_support::SetField(*car_, "_sound", engine::Ref<game::CarSound>());
    car_->StartControll();
    driver_ = &world.CreateGameObject("Driver", scene_).AddComponent<CountingDriver>();
    driver_->car = car_;
  }

  void Step() {
    engine_->Step(0.02);
    if (driver_->step % kLap == 0) {
      car_->ResetCar();
      ++laps_;
    }
  }
  long Laps() const { return laps_; }
  CountingDriver& Driver() { return *driver_; }

private:
  engine::ScopedLogCapture log_;
  testing_support::TempDir data_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene_ = nullptr;
  game::CarController* car_ = nullptr;
  CountingDriver* driver_ = nullptr;
  long laps_ = 0;
};

void BM_CarLaps(benchmark::State& state) {
  Track track(state.range(0) != 0);
  for (int i = 0; i < 2 * kLap; ++i) track.Step();  // warm up
  long total = 0, move = 0, steps = 0;
  const long lapsBefore = track.Laps();
  for (auto _ : state) {
    track.Driver().moveAllocations = 0;
    const long before = allocations.load();
    for (int i = 0; i < kSteps; ++i) track.Step();
    total += allocations.load() - before;
    move += track.Driver().moveAllocations;
    steps += kSteps;
  }
  state.counters["ns_per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_step"] = static_cast<double>(total) / static_cast<double>(steps);
  state.counters["allocs_in_move_per_step"] = static_cast<double>(move) / static_cast<double>(steps);
  state.counters["allocs_in_move_per_lap"] =
      static_cast<double>(move) / static_cast<double>(std::max(1L, track.Laps() - lapsBefore));
}
BENCHMARK(BM_CarLaps)->ArgName("sound")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
