#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/scene/project_settings.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::render_testing {
namespace {

class RasterizerTest : public RenderTest {
protected:
  // Black linear fog from the camera to `end` metres: what is left of a surface colour tells its depth.
  static void BlackLinearFog(float end) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(Color::Black());
    RenderSettings::SetFogStartDistance(0);
    RenderSettings::SetFogEndDistance(end);
  }
};

TEST_F(RasterizerTest, ABoxAheadShowsWhereTheCameraLooks) {
  Camera& camera = MakeCamera();
  Box("Box", {0, 0, 5});
  RgbImage image = camera.RenderImage(64, 48);
  EXPECT_EQ(image.Pixel(32, 24), kRed);
  EXPECT_EQ(image.Pixel(0, 0), kBlack);
  EXPECT_EQ(image.Pixel(63, 47), kBlack);

  // Turned away, the camera sees nothing of it.
  camera.transform().SetRotation(math::Euler(0, 180, 0));
  RgbImage away = camera.RenderImage(64, 48);
  EXPECT_EQ(away, RgbImage(64, 48));
}

TEST_F(RasterizerTest, ScreenAxesFollowTheWorld) {
  Camera& camera = MakeCamera();
  // Right of and above the view axis: the upper right of the image.
  Box("Box", {1.5f, 1.0f, 5});
  RgbImage image = camera.RenderImage(100, 100);
  int right = 0, left = 0, top = 0, bottom = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (image.Pixel(x, y) == kRed) {
        ++(x >= 50 ? right : left);
        ++(y < 50 ? top : bottom);
      }
  EXPECT_GT(right, 0);
  EXPECT_EQ(left, 0);
  EXPECT_GT(top, 0);
  EXPECT_EQ(bottom, 0);
}

TEST_F(RasterizerTest, WhatIsNotDrawn) {
  struct Case {
    const char* name;
    std::function<void(MeshRenderer&, Camera&)> change;
  };
  const Case cases[] = {
      {"disabled renderer", [](MeshRenderer& r, Camera&) { r.SetEnabled(false); }},
      {"inactive object", [](MeshRenderer& r, Camera&) { r.gameObject().SetActive(false); }},
      {"layer outside the culling mask",
       [](MeshRenderer& r, Camera& c) {
         r.gameObject().SetLayer(4);
         c.SetCullingMask(~(1u << 4));
       }},
      {"beyond the far plane", [](MeshRenderer&, Camera& c) { c.SetFarClipPlane(3); }},
      {"nearer than the near plane", [](MeshRenderer&, Camera& c) { c.SetNearClipPlane(6); }},
      {"no mesh", [](MeshRenderer& r, Camera&) { r.gameObject().GetComponent<MeshFilter>()->SetPrimitive({}); }},
      {"no material slot", [](MeshRenderer& r, Camera&) { r.SetSharedMaterials({}); }},
      {"destroyed", [](MeshRenderer& r, Camera&) { Destroy(r.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera& camera = MakeCamera();
    MeshRenderer& box = Box("Box", {0, 0, 5});
    Ref<GameObject> boxObject = box.gameObject();
    ASSERT_EQ(camera.RenderImage(16, 16).Pixel(8, 8), kRed);
    c.change(box, camera);
    engine_->Step();
    EXPECT_EQ(camera.RenderImage(16, 16), RgbImage(16, 16));
    Destroy(camera.gameObject());
    if (boxObject) Destroy(*boxObject);
    engine_->Step();
  }
}

TEST_F(RasterizerTest, NearerSurfacesHideFartherOnesWhateverTheOrder) {
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near box made first" : "far box made first");
    Camera& camera = MakeCamera();
    MeshRenderer* made[2];
    made[nearFirst ? 0 : 1] = &Box("Near", {0, 0, 4}, {1, 0, 0, 1});
    made[nearFirst ? 1 : 0] = &Box("Far", {0, 0, 8}, {0, 0, 1, 1}, {10, 10, 1});
    RgbImage image = camera.RenderImage(32, 32);
    EXPECT_EQ(image.Pixel(16, 16), kRed);
    EXPECT_EQ(image.Pixel(3, 16), kBlue);
    for (MeshRenderer* r : made) Destroy(r->gameObject());
    Destroy(camera.gameObject());
    engine_->Step();
  }
}

TEST_F(RasterizerTest, SharedEdgesLeaveNoGaps) {
  // The face's diagonal runs exactly through pixel centres.
  Camera& camera = MakeCamera();
  Box("Box", {0, 0, 4});
  RgbImage image = camera.RenderImage(32, 32);
  for (int y = 11; y <= 20; ++y)
    for (int x = 11; x <= 20; ++x)
      EXPECT_EQ(image.Pixel(x, y), (x >= 12 && x < 20 && y >= 12 && y < 20) ? kRed : kBlack) << x << ", " << y;
}

TEST_F(RasterizerTest, SurfacesCrossingTheNearPlaneAreClipped) {
  Camera& camera = MakeCamera("Camera", {0, 1, 0});
  // A floor that runs from behind the camera to far ahead.
  Box("Floor", {0, -0.5f, 0}, {0.2f, 0.8f, 0.2f, 1}, {40, 1, 40});
  RgbImage image = camera.RenderImage(32, 32);
  const Rgb floor{51, 204, 51};
  for (int x = 0; x < 32; ++x) {
    EXPECT_EQ(image.Pixel(x, 31), floor) << x;
    EXPECT_EQ(image.Pixel(x, 0), kBlack) << x;
  }
}

TEST_F(RasterizerTest, MirroredObjectsStillShowTheirOuterFaces) {
  Camera& camera = MakeCamera();
  Box("Mirrored", {0, 0, 5}, {1, 1, 1, 1}, {-1, 1, 1});
  // Fog tells the faces apart: the outer face toward the camera is 4.5 m away
  // (55% left), the inner side of the far face 5.5 m (45%).
  BlackLinearFog(10);
  EXPECT_EQ(camera.RenderImage(16, 16).Pixel(8, 8), (Rgb{140, 140, 140}));
}

TEST_F(RasterizerTest, MeshSubMeshesDrawWithTheirSlots) {
  // A quad facing the camera, its left and right halves in two sub-meshes.
  Mesh quad;
  quad.SetVertices({{-1, -1, 0}, {-1, 1, 0}, {0, 1, 0}, {0, -1, 0}, {1, 1, 0}, {1, -1, 0}});
  quad.SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  quad.SetTriangles({3, 2, 4, 3, 4, 5}, 1);
  Camera& camera = MakeCamera();
  GameObject& go = Make("Quad", {0, 0, 2});
  go.AddComponent<MeshFilter>().SetSharedMesh(&quad);
  MeshRenderer& r = go.AddComponent<MeshRenderer>();
  r.SetSharedMaterials({&Colour({1, 0, 0, 1}), &Colour({0, 0, 1, 1})});
  RgbImage image = camera.RenderImage(40, 40);
  EXPECT_EQ(image.Pixel(14, 20), kRed);
  EXPECT_EQ(image.Pixel(26, 20), kBlue);

  // A sub-mesh without a slot is not drawn; an empty slot draws white.
  r.SetSharedMaterials({nullptr});
  image = camera.RenderImage(40, 40);
  EXPECT_EQ(image.Pixel(14, 20), (Rgb{255, 255, 255}));
  EXPECT_EQ(image.Pixel(26, 20), kBlack);
}

TEST_F(RasterizerTest, SunAmbientAndFog) {
  Camera& camera = MakeCamera();
  Box("Box", {0, 0, 5}, {1, 1, 1, 1});
  // The face toward the camera (normal -Z) lit head-on by a sun shining along +Z.
  RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
  RenderSettings::SetSunIntensity(0.5f);
  RenderSettings::SetSunDirection({0, 0, 1});
  EXPECT_EQ(camera.RenderImage(8, 8).Pixel(4, 4), (Rgb{178, 178, 178}));  // 0.7 of white
  RenderSettings::SetSunDirection({0, 0, -1});
  EXPECT_EQ(camera.RenderImage(8, 8).Pixel(4, 4), (Rgb{51, 51, 51}));  // ambient only

  RenderSettings::SetAmbientLight(Color::White());
  RenderSettings::SetSunIntensity(0);
  BlackLinearFog(10);
  // The near face lies 4.5 m away: 55% of the surface colour is left.
  EXPECT_EQ(camera.RenderImage(8, 8).Pixel(4, 4), (Rgb{140, 140, 140}));
}

TEST_F(RasterizerTest, Background) {
  Camera& camera = MakeCamera();
  camera.SetBackgroundColor({0, 0, 1, 1});
  Material& sky = Colour({0, 1, 0, 1});
  RenderSettings::SetSkybox(&sky);
  EXPECT_EQ(camera.RenderImage(4, 4).Pixel(1, 1), kBlue);
  camera.SetClearFlags(CameraClearFlags::Skybox);
  EXPECT_EQ(camera.RenderImage(4, 4).Pixel(1, 1), (Rgb{0, 255, 0}));
  RenderSettings::SetSkybox(nullptr);
  EXPECT_EQ(camera.RenderImage(4, 4).Pixel(1, 1), kBlue);
}

TEST_F(RasterizerTest, BadClipPlanesDrawOnlyTheBackgroundAndSaySo) {
  Camera& camera = MakeCamera();
  Box("Box", {0, 0, 5});
  camera.SetNearClipPlane(0);
  ScopedLogCapture log;
  EXPECT_EQ(camera.RenderImage(8, 8), RgbImage(8, 8));
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Camera Camera cannot draw with clip planes from 0 to 1000"));
}

TEST_F(RasterizerTest, RenderNeedsATarget) {
  Camera& camera = MakeCamera();
  Box("Box", {0, 0, 5});
  EXPECT_THROW(camera.Render(), std::logic_error);
  RenderTexture target(8, 8);
  camera.SetTargetTexture(&target);
  // A disabled camera still renders when asked.
  camera.SetEnabled(false);
  camera.Render();
  EXPECT_EQ(target.Pixels().Pixel(4, 4), kRed);
  EXPECT_THROW(camera.RenderImage(0, 8), std::invalid_argument);
}

}  // namespace
}  // namespace engine::render_testing
