#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/player/player.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/presentation/faders/switch_button_fade.h"
#include "game/world/scene_collectables.h"
#include "tests/support/game/farm_input_run.h"

namespace game {
namespace {

class HudContent : public FarmInputRun {
protected:
  template <class T>
  T& Widget(const std::string& path) {
    engine::GameObject* go = engine_->GetWorld().FindObject("UI/Canvas/HUD/" + path);
    if (!go || !go->GetComponent<T>()) throw std::runtime_error("no widget " + path);
    return *go->GetComponent<T>();
  }
  bool Shown(const std::string& path) { return Widget<CanvasFader>(path).CurrentAlpha() == 1; }
};

TEST_F(HudContent, TheOpeningShowsItsSkipButtonAndItsEndBringsTheWalkingControls) {
  ASSERT_TRUE(engine_->RunUntil([&] { return !Active("UI/Canvas/HUD/Back/Default"); }, 30));
  EXPECT_TRUE(Active("UI/Canvas/HUD/Back/Skip")) << "the opening is a cut-scene";
  EXPECT_FALSE(Active("UI/Canvas/HUD/Aim"));
  EXPECT_FALSE(Widget<SwitchButtonFade>("Crouch").IsActive());

  Player& player = SceneService<Player>();
  ASSERT_TRUE(engine_->RunUntil([&] { return !player.Locked(); }, 1200));
  engine_->RunFrames(30);
  EXPECT_TRUE(Active("UI/Canvas/HUD/Aim"));
  EXPECT_TRUE(Widget<SwitchButtonFade>("Crouch").IsActive());
  EXPECT_TRUE(Shown("Move"));
  EXPECT_TRUE(Shown("Pause"));
  EXPECT_TRUE(Shown("Hints"));
  EXPECT_FALSE(Shown("Back"));
}

TEST_F(HudContent, AFindShowsTheCountOfAllCollectables) {
  SceneService<SceneCollectables>().OnCollect.Raise();
  engine::GameObject* number = engine_->GetWorld().FindObject("UI/Canvas/Collectables/Number");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetComponent<engine::ui::Text>()->GetText(), "0/4");
}

}  // namespace
}  // namespace game
