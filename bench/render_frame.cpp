// "render-frame": a 1024 x 1024 screenshot of a level of 500 seeded boxes on a
// floor, seen from a pitched camera with sun, ambient light and fog; the PNG
// encoding of that image; and one frame's advance of 2,000 particle systems.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/png.h"
#include "engine/render/register_render_types.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "tests/support/test_engine.h"

namespace {

// Measures three costs on the same kind of scene, with each benchmark building its own Level
// before its loop so that setup stays out of the timing. The first renders through the level's
// camera on every pass, the second renders once up front and then only encodes that image, and the
// third adds particle systems to the scene and runs the render system's animation step directly,
// without asking the camera for an image.
constexpr int kBoxes = 500, kParticleSystems = 2000, kSide = 1024;

class Level {
public:
  Level() {
    engine::RegisterRenderTypes(engine_->Types());
    engine::World& world = engine_->GetWorld();
    scene_ = &world.CreateScene("Scenes/A", 0);
    world.SetActiveScene(*scene_);
    world.AwakeScene(*scene_);
    material_.SetColor({0.8f, 0.6f, 0.4f, 1});
    Box({0, -0.5f, 0}, {100, 1, 100});
    // The fixed seed repeats the same draws on every run, so timings compare the same layout. The
    // order of draws matters too: the size comes first, then x, then z, and changing it moves the
    // boxes.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> xz(-40, 40), size(0.5f, 3);
    for (int i = 0; i < kBoxes; ++i) {
      const float s = size(rng);
      // Half the size as the height of the centre rests the box on y = 0, the top of the floor
      // slab, which is 1 thick and centred at -0.5. A box with s = 2 spans 0 to 2.
      Box({xz(rng), s / 2, xz(rng)}, {s, s, s});
    }
    camera_ = &world.CreateGameObject("Camera", scene_).AddComponent<engine::Camera>();
    camera_->transform().SetPosition({0, 12, -45});
    camera_->transform().SetRotation(engine::math::Euler(20, 0, 0));
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogDensity(0.02f);
  }
  engine::Camera& Camera() { return *camera_; }
  engine::Engine& Engine() { return *engine_; }
  engine::Scene& Scene() { return *scene_; }

private:
  void Box(const engine::Vector3& p, const engine::Vector3& size) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject("Box", scene_);
    go.transform().SetPosition(p);
    go.transform().SetLocalScale(size);
    go.AddComponent<engine::MeshFilter>().SetPrimitive(engine::PrimitiveType::Cube);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(&material_);
  }

  testing_support::TestEngine engine_;
  engine::Scene* scene_ = nullptr;
  engine::Material material_;
  engine::Camera* camera_ = nullptr;
};

void BM_RenderScreenshot(benchmark::State& state) {
  Level level;
  for (auto _ : state) benchmark::DoNotOptimize(level.Camera().RenderImage(kSide, kSide));
  // Items are pixels, 1,048,576 per pass, so the reported rate is pixels per second.
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_RenderScreenshot)->Unit(benchmark::kMillisecond);

void BM_EncodePng(benchmark::State& state) {
  Level level;
  const engine::RgbImage image = level.Camera().RenderImage(kSide, kSide);
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto png = engine::Png::Encode(image);
    bytes = png.size();
    benchmark::DoNotOptimize(png);
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

void BM_AdvanceParticleSystems(benchmark::State& state) {
  Level level;
  engine::World& world = level.Engine().GetWorld();
  for (int i = 0; i < kParticleSystems; ++i)
    world.CreateGameObject("Dust", &level.Scene()).AddComponent<engine::ParticleSystem>().SetStartLifetime(1);
  engine::RenderSystem& system = engine::RenderSystem::Get();
  for (auto _ : state) system.Animation();
  state.SetItemsProcessed(state.iterations() * kParticleSystems);
}
BENCHMARK(BM_AdvanceParticleSystems);

}  // namespace

BENCHMARK_MAIN();
