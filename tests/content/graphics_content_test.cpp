// The graphics level and the lighting on the shipped content: the camera's lens
// flares and the farm's light beams follow the level, a location sets the
// level-of-detail fade and loads its lighting scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/core/settings/game_settings.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

class GraphicsContent : public ContentRun {
protected:
  void SetUp() override {
    ContentRun::SetUp();
    StartFarm();
  }
};

TEST_F(GraphicsContent, FlaresAndBeamsFollowTheGraphicsLevel) {
  // The shipped levels: no flares or beams on Low, both on Medium and High.
  struct Case {
    GraphicsLevel level;
    bool effects;
  };
  const Case cases[] = {{GraphicsLevel::Low, false}, {GraphicsLevel::High, true}, {GraphicsLevel::Medium, true}};
  GameSettings& settings = Project().Resolve<GameSettings>();
  ASSERT_NE(engine::Camera::Main(), nullptr);
  engine::FlareLayer& flares = *engine::Camera::Main()->gameObject().GetComponent<engine::FlareLayer>();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    settings.ChangeGraphics(c.level);
    EXPECT_EQ(flares.Enabled(), c.effects);
    EXPECT_EQ(Find("LightBeams/YardLamp/Beam").ActiveSelf(), c.effects);
    EXPECT_EQ(Find("LightBeams/BarnWindow/Beam").ActiveSelf(), c.effects);
  }
}

TEST_F(GraphicsContent, TheLocationSetsTheLevelOfDetailFade) {
  EXPECT_FLOAT_EQ(engine::LODGroup::CrossFadeAnimationDuration(), 0.3f);
}

// Each location loads the shared lighting scene beside it: the farm takes its day
// set, every other location the night set.
TEST_F(GraphicsContent, TheLightingSceneGivesTheFarmDayAndTheOtherLocationsNight) {
  struct Case {
    const char* scene;
    bool day;
  };
  for (const Case& c : {Case{"Scenes/Farm", true}, Case{"Scenes/Lair", false}}) {
    SCOPED_TRACE(c.scene);
    if (ActiveScene() != c.scene) {
      Project().Resolve<SceneTransfer>().Load(c.scene);
      ASSERT_TRUE(RunUntilScene(c.scene));
    }
    ASSERT_TRUE(engine_->RunUntil([&] { return engine_->Scenes().ActiveScene()->Path() == "Scenes/Lighting"; }, 10));
    EXPECT_EQ(CurrentScene()->Path(), c.scene);
    EXPECT_EQ(engine::RenderSettings::Skybox(),
              &engine_->Content().LoadAsset<engine::Material>(c.day ? "Lighting/DaySkybox" : "Lighting/NightSkybox"));
  }
}

}  // namespace
}  // namespace game
