#pragma once
// A started empty scene over a test engine, with helpers that place boxes and
// cameras in code. Lighting is flat by default (ambient 1, no sun), so a drawn
// pixel shows its slot colour exactly.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/register_render_types.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "tests/support/test_engine.h"

namespace engine::render_testing {

inline constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

class RenderTest : public ::testing::Test {
protected:
  explicit RenderTest(const std::string& projectJson = testing_support::DefaultProjectJson())
      : engine_({}, projectJson) {
    RegisterRenderTypes(engine_->Types());
    World& world = engine_->GetWorld();
    scene_ = &world.CreateScene("Scenes/Test", -1);
    world.SetActiveScene(*scene_);
    world.AwakeScene(*scene_);
    RenderSettings::SetAmbientLight(Color::White());
    RenderSettings::SetSunIntensity(0);
  }

  GameObject& Make(const std::string& name, const Vector3& position = {0, 0, 0}) {
    GameObject& go = engine_->GetWorld().CreateGameObject(name, scene_);
    go.transform().SetPosition(position);
    return go;
  }
  Material& Colour(const Color& c) {
    auto& m = materials_.emplace_back(std::make_unique<Material>());
    m->SetColor(c);
    return *m;
  }
  // A cube of the given size drawn with one material of colour `c`.
  MeshRenderer& Box(const std::string& name, const Vector3& position, const Color& c = {1, 0, 0, 1},
                    const Vector3& size = {1, 1, 1}) {
    GameObject& go = Make(name, position);
    go.transform().SetLocalScale(size);
    go.AddComponent<MeshFilter>().SetPrimitive(PrimitiveType::Cube);
    MeshRenderer& r = go.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(&Colour(c));
    return r;
  }
  // A camera at the origin looking along +Z, solid black background.
  Camera& MakeCamera(const std::string& name = "Camera", const Vector3& position = {0, 0, 0}) {
    Camera& camera = Make(name, position).AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color::Black());
    return camera;
  }

  testing_support::TestEngine engine_;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Material>> materials_;
};

}  // namespace engine::render_testing
