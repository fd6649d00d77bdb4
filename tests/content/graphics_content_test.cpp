// The graphics level on the shipped content: the camera's lens flares and the
// farm's light beams follow it, and a location sets the level-of-detail fade.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "game/core/settings/game_settings.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

class GraphicsContent : public ContentRun {
protected:
  void SetUp() override {
    ContentRun::SetUp();
    ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
    ClickNewGame();
    ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
    engine_->RunFrames(2);
  }
  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* object = engine_->GetWorld().FindObject(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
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

}  // namespace
}  // namespace game
