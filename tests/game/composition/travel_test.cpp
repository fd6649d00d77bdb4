/*
 * Checks that a click on a map icon leads to travel only when the location is available and no
 * travel is under way. The click goes from the icon through the selector to Travel, which plays
 * the cut-scene and then loads the scene. One shared log records the order of these steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/composition/scenes/travel.h"
#include "game/core/end/exit_scene.h"
#include "game/core/end/game_ender.h"
#include "game/ui/scene_icons.h"
#include "game/ui/scene_selector.h"
#include "tests/support/game/scene_flow_fixture.h"

namespace game {
namespace {

using core_test::HeldAnimation;
using core_test::SceneFlowTest;

class TravelTest : public SceneFlowTest {
protected:
  void SetUp() override {
    SceneFlowTest::SetUp();
    ender_ = std::make_unique<GameEnder>(Asset<ScenesData>("ScenesData"), *transfer_);
    exit_ = std::make_unique<ExitScene>(*ender_);
    auto& map = Engine().GetWorld().CreateGameObject("Map");
    // The map stays inactive until the selector's icon list has been read, so the selector is
    // activated with its icon in place.
    map.SetActive(false);
    selector_ = &map.AddComponent<SceneSelector>();
    icon_ = &Engine().GetWorld().CreateGameObject("Game", nullptr, &map.transform()).AddComponent<SceneIcon>();
    icon_->ChangeSceneArgs(SceneArgs({"Scenes/Game"}));
    engine::Json fields = {{"_icons", {{{"$ref", "Map/Game"}}}}};
    ReadFields(*selector_, fields);
    map.SetActive(true);
  }
  void TearDown() override {
    // The exit scene was built on the ender, so it goes first.
    exit_.reset();
    ender_.reset();
    SceneFlowTest::TearDown();
  }
  std::unique_ptr<GameEnder> ender_;
  std::unique_ptr<ExitScene> exit_;
  SceneSelector* selector_ = nullptr;
  SceneIcon* icon_ = nullptr;
};

TEST_F(TravelTest, OnlyAnAvailableLocationIsTravelledToAfterTheCutScene) {
  HeldAnimation cutscene(log);
  Travel travel(*exit_, *selector_, *transfer_, &cutscene);
  int travels = 0;
  travel.OnTravel.Subscribe([&] { ++travels; });

  icon_->Click();  // unavailable
  EXPECT_EQ(travels, 0);
  EXPECT_TRUE(log.empty());

  icon_->ChangeInteractable(true, false);
  icon_->Click();
  EXPECT_EQ(travels, 1);
  EXPECT_TRUE(travel.IsAnimating());
  icon_->Click();  // while animating
  EXPECT_EQ(travels, 1);
  EXPECT_EQ(cutscene.plays, 1);
  cutscene.Finish();
  EXPECT_FALSE(travel.IsAnimating());
  // The loading entries come after the animation, so the load waited for Finish.
  EXPECT_EQ(log, (std::vector<std::string>{"animation", "loading", "game scene loading"}));
  icon_->Click();  // while the scene loads
  EXPECT_EQ(travels, 1);
  // Travel refers to the local cut-scene, so it is disposed before the load is run to its end.
  travel.Dispose();
  ASSERT_TRUE(RunUntilLoaded("Scenes/Game"));
}

}  // namespace
}  // namespace game
