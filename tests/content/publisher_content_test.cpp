// The publisher's pieces in the game's own content: the project context's
// toast, reachable from the menu, the ad service initialised there, and a
// rewarded video on the pause page.
#include <gtest/gtest.h>

#include "engine/platform_services/android_activity.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/ui/pages/ui_page_changer.h"
#include "game/publisher/advertisement.h"
#include "game/publisher/sdk/toast_mgr.h"
#include "game/publisher/sdk/vek_sdk_manager.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

class PublisherContent : public ContentRun {
protected:
  void SetUp() override {
    engine::AndroidActivity::Reset();
    ContentRun::SetUp();
  }
  void TearDown() override {
    ContentRun::TearDown();
    engine::AndroidActivity::Reset();
  }
};

TEST_F(PublisherContent, TheProjectToastShowsInTheMenu) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  EXPECT_TRUE(Project().Resolve<Advertisement>().IsInitialized());
  EXPECT_TRUE(Project().Resolve<Advertisement>().IsNoAds());
  ToastMgr::Instance().Show(VekSDKManager::kNoAdsToast, nullptr);
  engine_->Step();
  engine::GameObject* panel = engine::World::Get().FindObject("ToastMgr/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(engine::World::Get().FindObject("ToastMgr/Panel/Text")->GetComponent<engine::ui::Text>()->GetText(),
            "暂时没有广告！");
  EXPECT_EQ(engine::World::Get().FindObjectsOfType<ToastMgr>(true).size(), 1u);
}

TEST_F(PublisherContent, ARewardedVideoAskedForWhileThePausePageHoldsTheGameLeavesItHeld) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  // The shipped boot picks the channel without the SDK, whose videos are watched inside the request.
  engine::World::Get().FindObject("UI/Pages")->GetComponent<UIPageChanger>()->MoveToState(GamePageType::Pause);
  ASSERT_EQ(engine_->TimeScale(), 0);
  int rewards = 0;
  VekSDKManager::Instance().ShowReward([&] { ++rewards; });
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(engine_->TimeScale(), 0);
  engine::World::Get().FindObject("UI/Pages")->GetComponent<UIPageChanger>()->MoveToState(GamePageType::Game);
  EXPECT_EQ(engine_->TimeScale(), 1);
}

}  // namespace
}  // namespace game
