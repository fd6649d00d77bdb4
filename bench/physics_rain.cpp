// "physics-rain": a 100 m floor, 2,000 static 1 m boxes at seeded random
// places, 500 falling 0.5 m boxes dropped from 5 to 25 m, 100 downward raycasts
// per step, 600 steps of 0.02 s; the same level in a plain Bullet world; and
// 10,000 raycasts against the level through our query and through Bullet's own.
// The two Step functions are never inlined, so that callgrind can count one of
// them alone: valgrind --tool=callgrind --toggle-collect='*OurLevel::Step*'
// (or '*BulletLevel::Step*') bench_physics_rain --benchmark_filter=Rain
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include <unistd.h>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/register_physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"

namespace {

constexpr int kStatic = 2000, kFalling = 500, kRaysPerStep = 100, kSteps = 600, kQueries = 10000;
constexpr float kStep = 0.02f;
// Bullet multiplies the two frictions: this gives the 0.6 that our default material averages to.
constexpr float kFriction = 0.7745967f;

struct Layout {
  std::vector<btVector3> statics, falling, rayOrigins;
};

const Layout& Level() {
  static const Layout layout = [] {
    Layout l;
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> xz(-49.5f, 49.5f), height(5, 25);
    for (int i = 0; i < kStatic; ++i) l.statics.emplace_back(xz(rng), 0.5f, xz(rng));
    for (int i = 0; i < kFalling; ++i) l.falling.emplace_back(xz(rng), height(rng), xz(rng));
    for (int i = 0; i < kQueries; ++i) l.rayOrigins.emplace_back(xz(rng), 30, xz(rng));
    return l;
  }();
  return layout;
}

// --- our engine

class OurLevel {
public:
  OurLevel() {
    dir_ = std::filesystem::temp_directory_path() / ("grimfield-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "project.json")
        << R"({"scenes": ["Scenes/A"], "layers": ["Default", "TransparentFX", "Ignore Raycast"], "fixedTimestep": 0.02})";
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{dir_.string(), (dir_ / "data").string()});
    engine::RegisterPhysicsTypes(engine_->Types());
    engine::World& world = engine_->GetWorld();
    engine::Scene& scene = world.CreateScene("Scenes/A", 0);
    world.SetActiveScene(scene);
    world.AwakeScene(scene);
    auto box = [&](const btVector3& p, float size) -> engine::GameObject& {
      engine::GameObject& go = world.CreateGameObject("Box", &scene);
      go.transform().SetPosition({p.x(), p.y(), p.z()});
      go.AddComponent<engine::BoxCollider>().SetSize({size, size, size});
      return go;
    };
    engine::GameObject& floor = world.CreateGameObject("Floor", &scene);
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({100, 1, 100});
    for (const btVector3& p : Level().statics) box(p, 1);
    for (const btVector3& p : Level().falling) box(p, 0.5f).AddComponent<engine::Rigidbody>();
    engine::PhysicsWorld::Get().Sync();
  }
  ~OurLevel() {
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }
  [[gnu::noinline]] void Step(int frame) {
    engine_->Step(kStep);
    engine::RaycastHit hit;
    const auto& origins = Level().rayOrigins;
    for (int i = 0; i < kRaysPerStep; ++i) {
      const btVector3& o = origins[static_cast<std::size_t>((frame * kRaysPerStep + i) % kQueries)];
      benchmark::DoNotOptimize(engine::Physics::Raycast({o.x(), o.y(), o.z()}, engine::math::kDown, hit, 40));
    }
  }

private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

// --- plain Bullet

class BulletLevel {
public:
  BulletLevel() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    auto fixed = [&](const btVector3& p, const btVector3& half) {
      shapes_.push_back(std::make_unique<btBoxShape>(half));
      objects_.push_back(std::make_unique<btCollisionObject>());
      btCollisionObject& o = *objects_.back();
      o.setCollisionShape(shapes_.back().get());
      o.setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
      o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      o.setFriction(kFriction);
      o.forceActivationState(ISLAND_SLEEPING);
      world_.addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    };
    fixed(btVector3(0, -0.5f, 0), btVector3(50, 0.5f, 50));
    for (const btVector3& p : Level().statics) fixed(p, btVector3(0.5f, 0.5f, 0.5f));
    for (const btVector3& p : Level().falling) {
      shapes_.push_back(std::make_unique<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f)));
      btVector3 inertia;
      shapes_.back()->calculateLocalInertia(1, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes_.back().get(), inertia);
      info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), p);
      info.m_friction = kFriction;
      bodies_.push_back(std::make_unique<btRigidBody>(info));
      world_.addRigidBody(bodies_.back().get());
    }
  }
  ~BulletLevel() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
  }
  [[gnu::noinline]] void Step(int frame) {
    world_.stepSimulation(kStep, 0);
    const auto& origins = Level().rayOrigins;
    for (int i = 0; i < kRaysPerStep; ++i) Ray(origins[static_cast<std::size_t>((frame * kRaysPerStep + i) % kQueries)]);
  }
  bool Ray(const btVector3& o) {
    btVector3 to = o - btVector3(0, 40, 0);
    btCollisionWorld::ClosestRayResultCallback cb(o, to);
    world_.rayTest(o, to, cb);
    benchmark::DoNotOptimize(cb.m_hitPointWorld);
    return cb.hasHit();
  }

private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

template <class L>
void Rain(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<L>();
    state.ResumeTiming();
    for (int frame = 0; frame < kSteps; ++frame) level->Step(frame);
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
  state.counters["step"] = benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RainOurs(benchmark::State& state) { Rain<OurLevel>(state); }
void BM_RainPlainBullet(benchmark::State& state) { Rain<BulletLevel>(state); }

void BM_RaycastsOurs(benchmark::State& state) {
  OurLevel level;
  const auto& origins = Level().rayOrigins;
  engine::RaycastHit hit;
  for (auto _ : state)
    for (const btVector3& o : origins)
      benchmark::DoNotOptimize(engine::Physics::Raycast({o.x(), o.y(), o.z()}, engine::math::kDown, hit, 40));
  state.counters["ray"] = benchmark::Counter(kQueries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RaycastsPlainBullet(benchmark::State& state) {
  BulletLevel level;
  const auto& origins = Level().rayOrigins;
  for (auto _ : state)
    for (const btVector3& o : origins) benchmark::DoNotOptimize(level.Ray(o));
  state.counters["ray"] = benchmark::Counter(kQueries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_RainOurs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RainPlainBullet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RaycastsOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaycastsPlainBullet)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
