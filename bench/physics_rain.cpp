// "physics-rain": a 100 m floor, 2,000 static 1 m boxes at seeded random
// places, 500 falling 0.5 m boxes dropped from 5 to 25 m, 100 downward raycasts
// per step, 600 steps of 0.02 s; the same level in a plain Bullet world; and
// 10,000 raycasts against the level through our query and through Bullet's own.
//
// "physics-rain with effects": the same rain where every falling box carries the
// collision package (a rigid-body physics object, a collision trigger and a
// material with one audio interaction). Its counters give the trigger calls the
// manager admitted per run and the heap allocations of its second half, when the
// pools are warm (zero is the goal); the cost per admitted contact is the
// difference to the plain rain divided by the admitted calls.
//
// "physics-rain with effects and marks": the same with a decal interaction and
// a particle interaction beside the audio one in the boxes' material; its step
// against the rain with effects alone, and its steady-state allocations.
//
// The two Step functions are never inlined, so that callgrind can count one of
// them alone: valgrind --tool=callgrind --toggle-collect='*OurLevel::Step*'
// (or '*BulletLevel::Step*') bench_physics_rain --benchmark_filter=Rain
#include <benchmark/benchmark.h>

#include <cstdlib>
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
#include "engine/audio/audio_clip.h"
#include "engine/modules/register_engine_types.h"
#include "game/collision/thudra_audio.h"
#include "game/collision/thudra_decals.h"
#include "game/collision/thudra_manager.h"
#include "game/collision/thudra_objects.h"
#include "game/collision/thudra_particles.h"
#include "game/collision/thudra_triggers.h"
#include "game/composition/register_game_types.h"

#include "counting_allocations.h"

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
  // With `effects`, every falling box carries a physics object of the collision
  // package and its material; with `triggers` also a collision trigger; with
  // `marks` the material also places decals and bursts.
  explicit OurLevel(bool effects = false, bool triggers = true, bool marks = false) : marks_(marks) {
    dir_ = std::filesystem::temp_directory_path() / ("grimfield-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "templates");
    std::ofstream(dir_ / "project.json")
        << R"({"scenes": ["Scenes/A"], "layers": ["Default", "TransparentFX", "Ignore Raycast"], "fixedTimestep": 0.02})";
    for (const char* fallback : {"LowerPriority", "Oldest"})
      std::ofstream(dir_ / "templates" / (std::string(fallback) + ".json"))
          << R"({"objects": [{"name": "Source", "components": [{"type": "AudioSource"}, {"type": "ThudraAudioSource",
                "fields": {"_audioSource": {"$ref": "Source"}, "_poolFallbackMode": ")"
          << fallback << R"("}}]}]})";
    std::ofstream(dir_ / "templates" / "Decal.json")
        << R"({"objects": [{"name": "Decal", "components": [{"type": "ThudraDecal"}]}]})";
    std::ofstream(dir_ / "templates" / "Burst.json") << R"({"objects": [{"name": "Burst", "components": [
        {"type": "ParticleSystem", "fields": {"duration": 0.2, "loop": false, "startLifetime": 0.5, "playOnAwake": false}},
        {"type": "ThudraParticles"}]}]})";
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{dir_.string(), (dir_ / "data").string()});
    if (effects) {
      engine::RegisterEngineTypes(engine_->Types());
      game::RegisterGameTypes(engine_->Types());
    } else {
      engine::RegisterPhysicsTypes(engine_->Types());
    }
    engine::World& world = engine_->GetWorld();
    engine::Scene& scene = world.CreateScene("Scenes/A", 0);
    world.SetActiveScene(scene);
    world.AwakeScene(scene);
    game::ThudraMaterial* material = effects ? &Effects() : nullptr;
    auto box = [&](const btVector3& p, float size) -> engine::GameObject& {
      engine::GameObject& go = world.CreateGameObject("Box", &scene);
      go.transform().SetPosition({p.x(), p.y(), p.z()});
      go.AddComponent<engine::BoxCollider>().SetSize({size, size, size});
      return go;
    };
    engine::GameObject& floor = world.CreateGameObject("Floor", &scene);
    floor.transform().SetPosition({0, -0.5f, 0});
    floor_ = &floor.AddComponent<engine::BoxCollider>();
    floor_->SetSize({100, 1, 100});
    for (const btVector3& p : Level().statics) box(p, 1);
    for (const btVector3& p : Level().falling) {
      engine::GameObject& go = box(p, 0.5f);
      go.AddComponent<engine::Rigidbody>();
      if (!material) continue;
      go.AddComponent<game::ThudraObjectRigidbody>().SetMaterial(material);
      if (triggers) go.AddComponent<game::ThudraCollisionTrigger3D>();
    }
    engine::PhysicsWorld::Get().Sync();
  }
  ~OurLevel() {
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }
  [[gnu::noinline]] void Step(int frame) {
    engine_->Step(kStep);
    if (manager_) admitted_ += static_cast<std::size_t>(manager_->PhysicsInteractionsCounter());
    engine::RaycastHit hit;
    const auto& origins = Level().rayOrigins;
    for (int i = 0; i < kRaysPerStep; ++i) {
      const btVector3& o = origins[static_cast<std::size_t>((frame * kRaysPerStep + i) % kQueries)];
      benchmark::DoNotOptimize(engine::Physics::Raycast({o.x(), o.y(), o.z()}, engine::math::kDown, hit, 40));
    }
  }
  // Trigger calls the manager admitted so far.
  std::size_t Admitted() const { return admitted_; }
  // Decals placed now (each pool holds 50; the oldest moves on).
  std::size_t DecalsPlaced() const {
    std::size_t n = 0;
    for (const auto& pool : game::ThudraDecalPool::poolGroup().Pools())
      for (const auto& decal : pool->Objects()) n += decal && !decal->IsAvailable();
    return n;
  }

  // A box high above the level falling at 5 m/s with the package, whose sounds
  // take over the oldest source when every source is busy, and a collision of
  // it with the floor: each call of its trigger runs the whole path of an
  // admitted contact, a pooled source included. Needs `effects`.
  game::ThudraCollisionTrigger3D& Probe(engine::Collision& hit) {
    Effect(probeAudio_, probeMaterial_, "Oldest");
    engine::GameObject& go = engine_->GetWorld().CreateGameObject("Probe");
    go.transform().SetPosition({0, 60, 0});
    auto& box = go.AddComponent<engine::BoxCollider>();
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({0, -5, 0});
    go.AddComponent<game::ThudraObjectRigidbody>().SetMaterial(&probeMaterial_);
    engine_->Step(kStep);  // the body's velocity is cached at the step's start
    hit.collider = floor_;
    hit.contacts = {{{0, 0, 0}, {0, 1, 0}, &box, floor_, 0}};
    return go.AddComponent<game::ThudraCollisionTrigger3D>();
  }

private:
  // The manager, one clip, one audio interaction and the boxes' material.
  game::ThudraMaterial& Effects() {
    manager_ = game::ThudraManagerInstance::GetInstance(true);
    clip_.SetLength(0.5f);
    Effect(audio_, material_, "LowerPriority");
    return material_;
  }
  // A material whose one set sounds `audio` through the template of the fallback mode.
  void Effect(game::ThudraAudioInteraction& audio, game::ThudraMaterial& material, const char* fallback) {
    audio.SetAudioSourceTemplate(
        engine::TemplateRef<game::ThudraAudioSourceBase>(&engine_->Content().LoadTemplate(fallback)));
    audio.SetCollisionAudioClips({&clip_});
    game::ThudraMaterialInteractionSet set;
    set.IncludeTagsFilter().TagMask = game::ThudraTagMask(1, nullptr);
    set.AddInteraction(&audio);
    if (marks_ && &material == &material_) {
      decals_.SetDecalObjectTemplate(
          engine::TemplateRef<game::ThudraDecalBase>(&engine_->Content().LoadTemplate("Decal")));
      bursts_.SetParticleObjectTemplate(
          engine::TemplateRef<game::ThudraParticlesBase>(&engine_->Content().LoadTemplate("Burst")));
      set.AddInteraction(&decals_);
      set.AddInteraction(&bursts_);
    }
    material.AddInteractionSet(set);
    material.SetFallbackTagMask(game::ThudraTagMask(1, nullptr));
  }

  bool marks_;
  engine::AudioClip clip_;
  game::ThudraAudioInteraction audio_, probeAudio_;
  game::ThudraDecalInteraction decals_;
  game::ThudraParticleInteraction bursts_;
  game::ThudraMaterial material_, probeMaterial_;
  engine::BoxCollider* floor_ = nullptr;
  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  game::ThudraManager* manager_ = nullptr;
  std::size_t admitted_ = 0;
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

// The rain with the collision package on every falling box; argument 0 leaves
// the triggers out, so that the difference to argument 1 is the contacts' cost;
// argument 2 adds the decal and particle interactions to the material.
// Allocations are counted over the second half of each run.
void BM_RainOursWithEffects(benchmark::State& state) {
  std::size_t admitted = 0, decals = 0;
  long steady = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<OurLevel>(true, state.range(0) != 0, state.range(0) == 2);
    state.ResumeTiming();
    long before = 0;
    for (int frame = 0; frame < kSteps; ++frame) {
      if (frame == kSteps / 2) before = allocations.load();
      level->Step(frame);
    }
    steady += allocations.load() - before;
    state.PauseTiming();
    admitted += level->Admitted();
    decals += level->DecalsPlaced();
    level.reset();
    state.ResumeTiming();
  }
  double runs = static_cast<double>(state.iterations());
  state.counters["step"] = benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["admitted"] = static_cast<double>(admitted) / runs;
  state.counters["steady_allocs"] = static_cast<double>(steady) / runs;
  if (state.range(0) == 2) state.counters["decals"] = static_cast<double>(decals) / runs;
}

// One admitted contact of a collision trigger: record, material, audio result
// and a pooled source taken over and played.
void BM_AdmittedContact(benchmark::State& state) {
  OurLevel level(true);
  engine::Collision hit;
  game::ThudraCollisionTrigger3D& trigger = level.Probe(hit);
  engine::ComponentCallbacks::CollisionEnter(trigger, hit);  // the pools are made on first use
  const long before = allocations.load();
  for (auto _ : state) engine::ComponentCallbacks::CollisionEnter(trigger, hit);
  state.counters["allocs"] = static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}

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
BENCHMARK(BM_RainOursWithEffects)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_AdmittedContact)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastsOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaycastsPlainBullet)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
