/*
 * Checks that settings given in code, in the project JSON or in scene content are stored, limited
 * to valid values and read back. Quality, fog, lightmap and cross-fade settings are reached
 * through static calls that answer for the engine built last, so a test needs a live engine before
 * it calls them. The fixtures build one with flat lighting; tests that need their own project or
 * content files build their own.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/lighting.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::render_testing {
namespace {

// Puts the members before the last closing brace, so that they join the outermost object. The
// comma in front relies on that object having a member already: {"a": 1} becomes {"a": 1,
// "defaultQualityLevel": 7}.
std::string ProjectWithQuality(const std::string& members) {
  std::string json = testing_support::DefaultProjectJson();
  return json.insert(json.rfind('}'), ", " + members);
}

// The quality levels have to go through the base constructor, because the engine is built there
// from the project JSON. Index 3 of the five names is "High".
class QualityTest : public RenderTest {
protected:
  QualityTest()
      : RenderTest(ProjectWithQuality(
            R"("qualityLevels": ["Very Low", "Low", "Medium", "High", "Ultra"], "defaultQualityLevel": 3)")) {}
};

TEST_F(QualityTest, LevelsComeFromTheProjectAndStartAtTheDefault) {
  EXPECT_EQ(QualitySettings::Names().size(), 5u);
  EXPECT_EQ(QualitySettings::Names()[2], "Medium");
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  // The level changes whatever the second argument is; the flag is only stored, to be read back
  // through ExpensiveChangesApplied.
  QualitySettings::SetQualityLevel(2, true);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_TRUE(QualitySettings::ExpensiveChangesApplied());
  QualitySettings::SetQualityLevel(4, false);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
  EXPECT_FALSE(QualitySettings::ExpensiveChangesApplied());
}

TEST_F(QualityTest, ALevelOutsideTheListChangesNothing) {
  // With five levels the valid indices are 0 to 4, so these are the nearest values outside on
  // either side.
  for (int level : {-1, 5}) {
    ScopedLogCapture log;
    QualitySettings::SetQualityLevel(level);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "There is no quality level " + std::to_string(level)));
  }
}

TEST(QualityDefaults, ADefaultOutsideTheListFallsToTheNearestLevel) {
  // Capturing starts before the engine is built, so that an error logged during its start is not
  // missed.
  ScopedLogCapture log;
  testing_support::TestEngine engine({}, ProjectWithQuality(R"("qualityLevels": ["Low", "High"], "defaultQualityLevel": 7)"));
  // The two levels have indices 0 and 1, so 7 comes down to 1.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "defaultQualityLevel 7 is not one of the 2 quality levels; using 1"));
}

using LightingTest = RenderTest;

TEST_F(LightingTest, TheSwitcherLoadsAScenarioAndRecordsWhichOne) {
  Texture nightMap(64, 64);
  Material nightSky;
  // Day keeps the default settings: no fog, no skybox and no lightmaps. Night sets all three, so a
  // switch between them is visible in each.
  LightingScenario day, night;
  LightingSettings nightSettings;
  nightSettings.fog = true;
  nightSettings.fogColor = {0.1f, 0.1f, 0.2f, 1};
  nightSettings.skybox = &nightSky;
  nightSettings.lightmaps = {LightmapData{&nightMap, nullptr, nullptr}};
  night.SetSettings(nightSettings);
  auto& switcher = Make("Lighting").AddComponent<LightingScenarios>();
  switcher.SetScenarios({&day, &night});
  // Adding scenarios loads none of them; -1 stands for that state.
  EXPECT_EQ(switcher.LoadedScenario(), -1);

  EXPECT_TRUE(switcher.LoadScenario(1));
  EXPECT_EQ(switcher.LoadedScenario(), 1);
  EXPECT_TRUE(RenderSettings::Fog());
  EXPECT_EQ(RenderSettings::FogColor(), (Color{0.1f, 0.1f, 0.2f, 1}));
  EXPECT_EQ(RenderSettings::Skybox(), &nightSky);
  ASSERT_EQ(LightmapSettings::Lightmaps().size(), 1u);
  EXPECT_EQ(LightmapSettings::Lightmaps()[0].lightmapColor.Get(), &nightMap);

  ScopedLogCapture log;
  // Two scenarios give the indices 0 and 1. A refused index must leave both the record and the
  // active settings as they were, so night stays in force.
  EXPECT_FALSE(switcher.LoadScenario(2));
  EXPECT_EQ(switcher.LoadedScenario(), 1);
  EXPECT_TRUE(RenderSettings::Fog());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Lighting: there is no lighting scenario 2 to load (2 listed)"));

  // Going back to day shows that loading replaces the settings as a whole. If it only added to
  // them, night's fog, sky and lightmap would still be there.
  EXPECT_TRUE(switcher.LoadScenario(0));
  EXPECT_FALSE(RenderSettings::Fog());
  EXPECT_EQ(RenderSettings::Skybox(), nullptr);
  EXPECT_TRUE(LightmapSettings::Lightmaps().empty());
}

TEST_F(LightingTest, SettingsAreStoredState) {
  RenderSettings::SetFogColor({1, 0, 0, 1});
  EXPECT_EQ(RenderSettings::FogColor(), (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(LODGroup::CrossFadeAnimationDuration(), 0.5f);
  LODGroup::SetCrossFadeAnimationDuration(0.3f);
  EXPECT_FLOAT_EQ(LODGroup::CrossFadeAnimationDuration(), 0.3f);
  // A new engine starts from the defaults.
  testing_support::TestEngine other;
  // The fixture's engine still exists, but the static calls now read the new one, so neither the
  // red fog nor the 0.3 shows here.
  EXPECT_EQ(RenderSettings::FogColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(LODGroup::CrossFadeAnimationDuration(), 0.5f);
}

using CameraTest = RenderTest;

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  // Made first and enabled, this camera would be the main one if order alone decided.
  Camera& untagged = MakeCamera("Untagged");
  Camera& first = MakeCamera("First");
  first.gameObject().SetTag("MainCamera");
  Camera& second = MakeCamera("Second");
  second.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &second);
  second.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  first.SetEnabled(true);
  EXPECT_EQ(Camera::Main(), &first);
  // Tags play no part in this list. The second camera is missing because its object is still
  // inactive.
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&untagged, &first}));
}

TEST_F(CameraTest, LensValues) {
  Camera& camera = MakeCamera();
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 60);
  camera.SetFieldOfView(75);
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 75);
  // The angle is held below 180 degrees, where the tangent of half the angle, which a perspective
  // view needs, has no finite value.
  camera.SetFieldOfView(200);
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 179);
  camera.SetNearClipPlane(0.01f);
  camera.SetFarClipPlane(200);
  EXPECT_FLOAT_EQ(camera.NearClipPlane(), 0.01f);
  EXPECT_FLOAT_EQ(camera.FarClipPlane(), 200);
}

TEST(RenderContent, RenderingComponentsAndAssetsLoadFromContent) {
  // The files are written by this callback so that they exist before the scene is loaded. They
  // refer to each other by key: the crate and the night sky use Red, and Red uses Lit.
  testing_support::TestEngine engine([](const testing_support::TempDir& dir) {
    dir.Write("Scenes/A.json", R"({"objects": [
      {"name": "Camera", "tag": "Untagged", "layer": 0, "components": [
        {"type": "Camera", "fields": {"fieldOfView": 50, "nearClipPlane": 0.01, "farClipPlane": 200,
          "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 1], "cullingMask": ["Default", "Water"],
          "useOcclusionCulling": false}},
        {"type": "FlareLayer", "fields": {}}]},
      {"name": "Crate", "position": [0, 0, 5], "components": [
        {"type": "MeshFilter", "fields": {"primitive": "Cube"}},
        {"type": "MeshRenderer", "fields": {"materials": [{"$asset": "Red"}]}}]},
      {"name": "Dust", "components": [
        {"type": "ParticleSystem", "fields": {"duration": 2, "loop": false, "startLifetime": 0.5,
          "playOnAwake": false, "useUnscaledTime": true}}]},
      {"name": "Lighting", "components": [
        {"type": "LightingScenarios", "fields": {"scenarios": [{"$asset": "Night"}]}},
        {"type": "VolumetricLightBeam", "fields": {"intensity": 2}}]},
      {"name": "Icon", "components": [
        {"type": "SpriteRenderer", "fields": {"color": [1, 1, 0, 1]}}]}
    ]})");
    dir.Write("Scenes/B.json", R"({"objects": []})");
    dir.Write("assets/Lit.json", R"({"type": "Shader", "fields": {}})");
    dir.Write("assets/Red.json", R"({"type": "Material", "fields": {"shader": {"$asset": "Lit"},
      "color": [1, 0, 0, 1], "floats": {"_Glossiness": 0.25}, "vectors": {"_MainTex_ST": [2, 2, 0, 0]}}})");
    dir.Write("assets/Night.json", R"({"type": "LightingScenario", "fields": {"ambientLight": [1, 1, 1, 1],
      "sunIntensity": 0, "fog": true, "fogMode": "Linear", "fogColor": [0, 0, 0, 1], "fogEndDistance": 50, "skybox": {"$asset": "Red"}}})");
  });
  // Has to come before LoadScene, which needs the registered types to turn the type names in the
  // JSON into components and assets.
  RegisterRenderTypes(engine->Types());
  Scene* scene = engine->Scenes().LoadScene("Scenes/A");
  ASSERT_NE(scene, nullptr);

  auto& camera = *scene->Find("Camera")->GetComponent<Camera>();
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 50);
  // Layer names become bits: Default is layer 0 and Water layer 4, so the mask is 1 + 16 = 17.
  EXPECT_EQ(camera.CullingMask(), (1u << 0) | (1u << 4));
  EXPECT_EQ(camera.ClearFlags(), CameraClearFlags::SolidColor);
  EXPECT_FALSE(camera.UseOcclusionCulling());
  auto* renderer = scene->Find("Crate")->GetComponent<MeshRenderer>();
  const Material& red = *renderer->SharedMaterial(0);
  // The key of an asset is its file name without the folder and the extension.
  EXPECT_EQ(red.GetShader()->Key(), "Lit");
  EXPECT_FLOAT_EQ(red.GetFloat("_Glossiness"), 0.25f);
  EXPECT_EQ(red.GetVector("_MainTex_ST"), Vector4(2, 2, 0, 0));
  auto& dust = *scene->Find("Dust")->GetComponent<ParticleSystem>();
  EXPECT_FALSE(dust.IsPlaying());
  EXPECT_FLOAT_EQ(dust.Duration(), 2);
  EXPECT_TRUE(dust.UseUnscaledTime());

  // The pixel checked below depends on this load, which sets full ambient light, no sun and the
  // fog.
  ASSERT_TRUE(scene->Find("Lighting")->GetComponent<LightingScenarios>()->LoadScenario(0));
  EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::Linear);
  // The content gives no fog start, so the default of 0 applies: 1 - 4.5 / 50 = 0.91, and 0.91 *
  // 255 = 232.05, stored as 232.
  EXPECT_EQ(camera.RenderImage(8, 8).Pixel(4, 4), (Rgb{232, 0, 0}));  // 4.5 m into 50 m of linear fog: 91% left
}

}  // namespace
}  // namespace engine::render_testing
