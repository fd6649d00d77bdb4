// "physics2d-rain": 200 static boxes (a 100 m floor and 199 boxes of 1 m at
// seeded random places) and 500 falling circles of 0.25 m dropped from 5 to
// 25 m, 600 steps of 0.02 s: through our 2D world (components on objects, the
// transform sync before and after each step, pair tracking) and in a plain
// Box2D world holding the same shapes. Our rain's argument 1 puts a component
// that takes 2D collision callbacks on every circle, so that pairs are tracked
// and delivered; with argument 0 nothing listens and no contacts are read.
//
// The two Step functions are never inlined, so that callgrind can count one of
// them alone: valgrind --tool=callgrind --toggle-collect='*OurLevel::Step*'
// (or '*Box2DLevel::Step*') bench_physics2d_rain --benchmark_filter=Rain
#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include <unistd.h>

#include <box2d/box2d.h>

#include "engine/physics2d/collider_2d.h"
#include "engine/physics2d/physics2d_types.h"
#include "engine/physics2d/physics2d_world.h"
#include "engine/physics2d/register_physics2d_types.h"
#include "engine/physics2d/rigidbody_2d.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"

namespace {

constexpr int kStatic = 199, kFalling = 500, kSteps = 600;
constexpr float kStep = 0.02f, kRadius = 0.25f;

struct Layout {
  std::vector<b2Vec2> statics, falling;
};

const Layout& Level() {
  static const Layout layout = [] {
    Layout l;
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> x(-49.5f, 49.5f), height(5, 25);
    for (int i = 0; i < kStatic; ++i) l.statics.emplace_back(x(rng), 0.5f);
    for (int i = 0; i < kFalling; ++i) l.falling.emplace_back(x(rng), height(rng));
    return l;
  }();
  return layout;
}

// Counts the collision callbacks of its object's circle.
class Listener2D final : public engine::Component {
public:
  std::size_t calls = 0;

protected:
  void OnCollisionEnter2D(const engine::Collision2D&) override { ++calls; }
  void OnCollisionStay2D(const engine::Collision2D&) override { ++calls; }
  void OnCollisionExit2D(const engine::Collision2D&) override { ++calls; }
};

class OurLevel {
public:
  explicit OurLevel(bool listen) {
    dir_ = std::filesystem::temp_directory_path() / ("grimfield-bench2d-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "project.json")
        << R"({"scenes": ["Scenes/A"], "layers": ["Default", "TransparentFX", "Ignore Raycast"], "fixedTimestep": 0.02})";
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{dir_.string(), (dir_ / "data").string()});
    engine::RegisterPhysics2DTypes(engine_->Types());
    engine::World& world = engine_->GetWorld();
    engine::Scene& scene = world.CreateScene("Scenes/A", 0);
    world.SetActiveScene(scene);
    world.AwakeScene(scene);
    auto box = [&](const b2Vec2& p, const engine::Vector2& size) {
      engine::GameObject& go = world.CreateGameObject("Box", &scene);
      go.transform().SetPosition({p.x, p.y, 0});
      go.AddComponent<engine::BoxCollider2D>().SetSize(size);
    };
    box(b2Vec2(0, -0.5f), {100, 1});
    for (const b2Vec2& p : Level().statics) box(p, {1, 1});
    for (const b2Vec2& p : Level().falling) {
      engine::GameObject& go = world.CreateGameObject("Ball", &scene);
      go.transform().SetPosition({p.x, p.y, 0});
      go.AddComponent<engine::CircleCollider2D>().SetRadius(kRadius);
      go.AddComponent<engine::Rigidbody2D>();
      if (listen) listeners_.push_back(&go.AddComponent<Listener2D>());
    }
    engine::Physics2DWorld::Get().Sync();
  }
  ~OurLevel() {
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }
  [[gnu::noinline]] void Step() { engine_->Step(kStep); }
  std::size_t Calls() const {
    std::size_t n = 0;
    for (const Listener2D* l : listeners_) n += l->calls;
    return n;
  }

private:
  std::vector<Listener2D*> listeners_;
  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

class Box2DLevel {
public:
  Box2DLevel() : world_(b2Vec2(0, -9.81f)) {
    auto fixed = [&](const b2Vec2& p, float hx, float hy) {
      b2BodyDef def;
      def.position = p;
      b2Body* body = world_.CreateBody(&def);
      b2PolygonShape shape;
      shape.SetAsBox(hx, hy);
      b2FixtureDef fixture;
      fixture.shape = &shape;
      fixture.friction = 0.4f;
      body->CreateFixture(&fixture);
    };
    fixed(b2Vec2(0, -0.5f), 50, 0.5f);
    for (const b2Vec2& p : Level().statics) fixed(p, 0.5f, 0.5f);
    for (const b2Vec2& p : Level().falling) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = p;
      b2Body* body = world_.CreateBody(&def);
      b2CircleShape shape;
      shape.m_radius = kRadius;
      b2FixtureDef fixture;
      fixture.shape = &shape;
      fixture.density = 1;
      fixture.friction = 0.4f;
      body->CreateFixture(&fixture);
    }
  }
  [[gnu::noinline]] void Step() { world_.Step(kStep, 8, 3); }

private:
  b2World world_;
};

template <class Make>
void Rain(benchmark::State& state, Make make) {
  std::size_t calls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = make();
    state.ResumeTiming();
    for (int frame = 0; frame < kSteps; ++frame) level->Step();
    state.PauseTiming();
    if constexpr (requires { level->Calls(); }) calls += level->Calls();
    level.reset();
    state.ResumeTiming();
  }
  state.counters["step"] =
      benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  if (calls) state.counters["callbacks"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
}

void BM_Rain2DOurs(benchmark::State& state) {
  Rain(state, [&] { return std::make_unique<OurLevel>(state.range(0) != 0); });
}
void BM_Rain2DPlainBox2D(benchmark::State& state) {
  Rain(state, [] { return std::make_unique<Box2DLevel>(); });
}

}  // namespace

BENCHMARK(BM_Rain2DOurs)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1);
BENCHMARK(BM_Rain2DPlainBox2D)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
