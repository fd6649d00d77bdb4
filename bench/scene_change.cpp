// "scene-change": farm -> treehouse -> farm on the game's content, with the
// farm's saved state (an open door, a used one-shot door, a free item): the
// capture when the farm is left, the load of the other scene, the restore when
// its plot state starts. Each change is timed from SceneTransfer.Load until the
// new scene has run its first frame (the single-mode load itself takes two
// frames); "to_treehouse_ms" and "to_farm_ms" are the means per change. The
// project aims at a load under 100 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/modules/register_engine_types.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "game/composition/register_game_types.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/player/player.h"
#include "game/world/doors/one_shot_doors.h"
#include "game/world/doors/two_side_door.h"
#include "game/world/items_spawner.h"
#include "tests/support/temp_dir.h"

namespace {

std::string ContentFolder() {
  const char* source = std::getenv("GRIMFIELD_SOURCE_DIR");
  return std::string(source && *source ? source : GRIMFIELD_SOURCE_DIR) + "/content";
}

class Travelling {
public:
  Travelling() {
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{ContentFolder(), data_.Path()});
    engine::RegisterEngineTypes(engine_->Types());
    game::RegisterGameTypes(engine_->Types());
    if (!engine_->Boot() || !RunUntil([&] { return Scene() == "Scenes/Menu"; })) return;
    engine::GameObject* button = engine_->GetWorld().FindObject("Canvas/NewGame");
    if (!button || engine::ui::EventSystem::Get().Click(*button) != engine::ui::ClickResult::Ok) return;
    if (!RunUntil([&] { return Scene() == "Scenes/Farm"; })) return;
    if (!RunUntil([&] { return !Service<game::Player>().Locked(); })) return;
    game::Player& player = Service<game::Player>();
    Find<game::TwoSideDoor>("Doors/ShedDoor/Leaf")->Interact(player);
    Find<game::DisposableDoor>("Doors/CellarDoor/Leaf")->Interact(player);
    engine::TemplateHandle bolt(&engine_->Content().LoadTemplate("Items/Bolt"));
    Service<game::ISpawner<game::Item>>().Spawn(bolt, {3, 0.05f, -3}, engine::math::Identity());
    engine_->RunFrames(30);
    ready_ = true;
  }
  bool Ready() const { return ready_; }

  // Seconds from the load's start until the scene has run its first frame.
  double Travel(const std::string& scene) {
    const auto start = std::chrono::steady_clock::now();
    Project().Resolve<game::SceneTransfer>().Load(engine::SceneReference{scene});
    if (!RunUntil([&] { return Scene() == scene; })) ready_ = false;
    engine_->Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

private:
  std::string Scene() {
    engine::Scene* scene = engine_->Scenes().ActiveScene();
    return scene ? scene->Path() : std::string();
  }
  template <class F>
  bool RunUntil(F done) {
    return engine_->RunUntil(done, 600);
  }
  engine::di::Container& Project() { return *engine_->Scenes().ProjectContainer(); }
  template <class T>
  T& Service() {
    return engine_->Scenes().ActiveScene()->Container()->Resolve<T>();
  }
  template <class T>
  T* Find(const char* path) {
    engine::GameObject* go = engine_->GetWorld().FindObject(path);
    return go ? go->GetComponent<T>() : nullptr;
  }

  testing_support::TempDir data_;
  std::unique_ptr<engine::Engine> engine_;
  bool ready_ = false;
};

void BM_FarmTreehouseFarm(benchmark::State& state) {
  Travelling travelling;
  if (!travelling.Ready()) {
    state.SkipWithError("the farm did not start");
    return;
  }
  double toTreehouse = 0, toFarm = 0;
  for (auto _ : state) {
    toTreehouse += travelling.Travel("Scenes/Treehouse");
    toFarm += travelling.Travel("Scenes/Farm");
    if (!travelling.Ready()) {
      state.SkipWithError("a scene change did not end");
      return;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["to_treehouse_ms"] = toTreehouse * 1000 / n;
  state.counters["to_farm_ms"] = toFarm * 1000 / n;
}
BENCHMARK(BM_FarmTreehouseFarm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
