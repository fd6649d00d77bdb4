/*
 * Tests components that follow the graphics level, set a scene's lighting, flip light beams or
 * load a lighting scene. A level change goes through GameSettings: its event reaches the material,
 * flare and beam switches first, and the preference is written afterwards. The remaining tests
 * drive their components directly and read the outcome from global render settings or from the
 * scene manager. The scene loader works over several frames, so its tests step the engine between
 * action and check.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "game/base/settings/visual_settings.h"
#include "game/core/settings/change_graphics_quality.h"
#include "game/core/settings/game_settings.h"
#include "game/presentation/graphics/graphics_switches.h"
#include "tests/support/game/core_fixture.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

using engine::Prefs;
using testing_support::SetField;

class GraphicsSwitches : public core_test::CoreTest {
protected:
  // Kept by the fixture: the switches still unsubscribe from it when the scene goes.
  GameSettings& MakeSettings() {
    // Call it once per test: a second emplace would destroy the settings that earlier references
    // and subscriptions point to.
    return settings_.emplace(Asset<DifficultyData>("DifficultyData"), Asset<GraphicsData>("GraphicsData"),
                             Asset<PlatformSettings>("Mobile"));
  }
  engine::Shader& Shader(const char* level) { return Asset<engine::Shader>(std::string("Shaders/") + level); }

  std::optional<GameSettings> settings_;
};

TEST_F(GraphicsSwitches, AChangeOfLevelSetsShadersFlaresAndBeamsBeforeThePreferenceIsWritten) {
  GameSettings& settings = MakeSettings();  // fresh preferences on mobile: Medium
  // Two materials, to show that the whole list is switched and not just its first entry.
  engine::Material rock, leaves;
  VisualSettings visual;
  SetField(visual, "_changeableMaterials",
           std::vector<engine::Ref<engine::Material>>{engine::Ref<engine::Material>(&rock),
                                                      engine::Ref<engine::Material>(&leaves)});
  ChangeGraphicsQuality quality(settings, visual);
  EXPECT_EQ(rock.GetShader(), &Shader("Medium"));  // applied when made

  engine::World& world = Engine().GetWorld();
  engine::GameObject& camera = world.CreateGameObject("Camera");
  auto& flares = camera.AddComponent<engine::FlareLayer>();
  auto& cameraGraphics = camera.AddComponent<ChangeCameraGraphics>();
  // The reference is set before Construct because injection applies the current level at once; the
  // beam switch below needs the same order.
  SetField(cameraGraphics, "_flareLair", engine::Ref<engine::FlareLayer>(&flares));
  cameraGraphics.Construct(settings);
  engine::GameObject& beamObject = world.CreateGameObject("Beam");
  auto& beam = beamObject.AddComponent<engine::VolumetricLightBeam>();
  auto& beamSwitch = world.CreateGameObject("BeamSwitch").AddComponent<SwitchLightBeam>();
  SetField(beamSwitch, "_beam", engine::Ref<engine::VolumetricLightBeam>(&beam));
  beamSwitch.Construct(settings);
  EXPECT_TRUE(flares.Enabled());  // applied when injected
  EXPECT_FALSE(beamObject.ActiveSelf());

  struct Seen {
    std::string preference;
    engine::Shader* rock;
    engine::Shader* leaves;
    bool flares;
    bool beam;
  };
  std::vector<Seen> seen;
  // Added after the switches have subscribed: the snapshot relies on their handlers having run
  // first, so that it holds the state they left. The preference it reads is still the previous
  // one.
  settings.OnGraphicsChanged.Subscribe([&] {
    seen.push_back({Prefs::GetString("Graphics", "(none)"), rock.GetShader(), leaves.GetShader(), flares.Enabled(),
                    beamObject.ActiveSelf()});
  });
  struct Case {
    GraphicsLevel level;
    const char* shader;
    bool flares;
    bool beam;
    const char* before;  // the preference while the change is applied
  };
  // Flares are off at Low only and beams are on at High only. Each row's earlier preference is the
  // level of the row above, and "(none)" in the first because nothing has been stored yet.
  const Case cases[] = {{GraphicsLevel::High, "High", true, true, "(none)"},
                        {GraphicsLevel::Low, "Low", false, false, "High"},
                        {GraphicsLevel::Medium, "Medium", true, false, "Low"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.level));
    // Dropping the previous snapshot lets a size of 1 prove that the event is raised once per
    // change.
    seen.clear();
    settings.ChangeGraphics(c.level);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].preference, c.before);
    EXPECT_EQ(seen[0].rock, &Shader(c.shader));
    EXPECT_EQ(seen[0].leaves, &Shader(c.shader));
    EXPECT_EQ(seen[0].flares, c.flares);
    EXPECT_EQ(seen[0].beam, c.beam);
    EXPECT_EQ(Prefs::GetString("Graphics"), engine::EnumName(c.level));
  }

  // Disposed and disabled: no longer listening.
  quality.Dispose();
  // Each kind stops in its own way: the plain object by Dispose, the camera component through its
  // deactivated game object, the beam switch by being disabled itself.
  camera.SetActive(false);
  beamSwitch.SetEnabled(false);
  // A listener still attached would show here, since High gives rock another shader and turns the
  // beam on.
  settings.ChangeGraphics(GraphicsLevel::High);
  EXPECT_EQ(rock.GetShader(), &Shader("Medium"));
  EXPECT_TRUE(flares.Enabled());
  EXPECT_FALSE(beamObject.ActiveSelf());
  // Enabled again, the switches follow the next change.
  camera.SetActive(true);
  beamSwitch.SetEnabled(true);
  // Low is the level that turns the flares off, so their state tells that the camera component is
  // listening again.
  settings.ChangeGraphics(GraphicsLevel::Low);
  EXPECT_FALSE(flares.Enabled());
}

TEST_F(GraphicsSwitches, TheLightingSwitchTakesTheDaySetOnlyForExactlyTheDayScene) {
  engine::Texture dayMap, nightMap;
  engine::Material daySky, nightSky;
  const engine::Color dayFog{0.8f, 0.8f, 0.9f, 1};
  const engine::Color nightFog{0.05f, 0.05f, 0.1f, 1};
  struct Case {
    // Compared as a whole with the path of the loaded scene, Scenes/Menu: a shorter name, a longer
    // one, other letter case and an empty path all select the night set.
    const char* dayPath;
    bool day;
  };
  // The menu is the first loaded scene.
  for (const Case& c : {Case{"Scenes/Menu", true}, Case{"Scenes/Men", false}, Case{"Scenes/Menu2", false},
                        Case{"scenes/menu", false}, Case{"", false}}) {
    SCOPED_TRACE(c.dayPath);
    auto& lights = Engine().GetWorld().CreateGameObject("Lights").AddComponent<LightSwitcher>();
    SetField(lights, "lightmapDay", engine::Ref<engine::Texture>(&dayMap));
    SetField(lights, "skyboxDay", engine::Ref<engine::Material>(&daySky));
    SetField(lights, "fogColorDay", dayFog);
    SetField(lights, "sceneDay", engine::SceneReference{c.dayPath});
    SetField(lights, "lightmapNight", engine::Ref<engine::Texture>(&nightMap));
    SetField(lights, "skyboxNight", engine::Ref<engine::Material>(&nightSky));
    SetField(lights, "fogColorNight", nightFog);
    // Called by hand, with no frame stepped. It writes global render settings, so each row's
    // checks must follow its own call.
    lights.UpdateSettings();
    EXPECT_EQ(engine::RenderSettings::FogColor(), c.day ? dayFog : nightFog);
    EXPECT_EQ(engine::RenderSettings::Skybox(), c.day ? &daySky : &nightSky);
    // The lightmap list is replaced, not appended to, so it still holds one entry after the fifth
    // row. The assertion also guards the index used next.
    ASSERT_EQ(engine::LightmapSettings::Lightmaps().size(), 1u);
    EXPECT_EQ(engine::LightmapSettings::Lightmaps()[0].lightmapColor.Get(), c.day ? &dayMap : &nightMap);
  }
  EXPECT_TRUE(log_->Contains("Menu"));
}

TEST_F(GraphicsSwitches, TheBeamTestFlipsEveryBeamOfItsSceneAndTheFadeSettingSetsTheDuration) {
  engine::World& world = Engine().GetWorld();
  engine::GameObject& on = world.CreateGameObject("On");
  on.AddComponent<engine::VolumetricLightBeam>();
  engine::GameObject& off = world.CreateGameObject("Off");
  off.AddComponent<engine::VolumetricLightBeam>();
  // The beams are gathered as this component is added, so both objects must exist and be active
  // before this line.
  auto& test = world.CreateGameObject("Test").AddComponent<TestLightBeams>();
  off.SetActive(false);  // gathered while it was active
  // Each object's state is inverted on its own, not set to one common value: On goes off and Off
  // comes on.
  test.LightBeamChangeActive();
  EXPECT_FALSE(on.ActiveSelf());
  EXPECT_TRUE(off.ActiveSelf());
  EXPECT_TRUE(log_->Contains("LightBeamChangeActive"));

  auto& fade = world.CreateGameObject("Fade").AddComponent<LODFadeSettings>();
  // The field can still be set after AddComponent because the component hands it on in its first
  // frame. It ends up in a static value, not in a particular LOD group.
  SetField(fade, "_fadeDuration", 0.7f);
  Engine().Step(0.1);  // its first frame
  EXPECT_FLOAT_EQ(engine::LODGroup::CrossFadeAnimationDuration(), 0.7f);
}

TEST_F(GraphicsSwitches, TheLightingSceneIsLoadedBesideTheSceneAndBecomesTheActiveOne) {
  auto& loader = Engine().GetWorld().CreateGameObject("Lighting").AddComponent<LightSceneLoader>();
  SetField(loader, "_scene", engine::SceneReference{"Scenes/Other"});
  // The first frame starts the load and later ones finish it, so the test runs frames until the
  // active scene has changed instead of counting them.
  ASSERT_TRUE(Engine().RunUntil([&] { return Engine().Scenes().ActiveScene()->Path() == "Scenes/Other"; }, 10));
  const std::vector<engine::Scene*> loaded = Engine().Scenes().LoadedScenes();
  // The load adds to the loaded scenes: Menu is still there and first in the list, though no
  // longer the active one.
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded.front()->Path(), "Scenes/Menu");
}

// The scene goes while its lighting scene is still loading: the loader's wait
// is dropped with it and nothing it held is touched afterwards.
TEST_F(GraphicsSwitches, ALoaderWhoseSceneGoesDuringTheLoadLeavesCleanly) {
  auto& loader = Engine().GetWorld().CreateGameObject("Lighting").AddComponent<LightSceneLoader>();
  SetField(loader, "_scene", engine::SceneReference{"Scenes/Other"});
  Engine().Step(1.0 / 60);  // its first frame starts the load
  ASSERT_NE(Engine().Scenes().LoadScene("Scenes/Game"), nullptr);
  // Gives a leftover continuation the chance to run; it would show by making Scenes/Other the
  // active scene.
  Engine().RunFrames(3);
  EXPECT_EQ(Engine().Scenes().ActiveScene()->Path(), "Scenes/Game");
}

}  // namespace
}  // namespace game
