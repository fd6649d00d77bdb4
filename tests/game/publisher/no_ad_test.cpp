// The channel without the SDK: fixed flags, login and rewarded videos at once,
// every other request silent.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/publisher/sdk/vek_sdk_interface_no_ad.h"
#include "tests/game/publisher/sdk_fixture.h"

namespace game {
namespace {

// Checks that the NoAd channel lets the game run with no device behind it. The fixture puts a
// GameSetting with that channel in the scene, so calls on the manager are routed to it. Login,
// logout and rewarded videos finish inside the call, which is why their tests run no frames. Other
// requests must call no handler, log no error and leave the activity untouched.
class NoAdTest : public ::testing::Test {
protected:
  VekSDKInterface& Channel() { return VekSDKManager::Channel(); }
  testing_support::SdkFixture sdk_{ChannelType::NoAd};
};

TEST_F(NoAdTest, FlagsHaveFixedAnswers) {
  VekSDKInterface& c = Channel();
  EXPECT_TRUE(c.getVideoFlag() && c.getIntersFlag() && c.getHiddenVideoFlag() && c.getBigNativeFlag() &&
              c.isSupportExit() && c.isSingleGame());
  EXPECT_FALSE(c.getFloatIconFlag() || c.getNativeLucencyFlag() || c.getCustomSwitch());
  EXPECT_EQ(c.requestChannelValue(), 0);
  // These two calls throw instead of returning a fixed answer, so a caller on this channel has to
  // expect SdkNotImplemented.
  EXPECT_THROW(c.getNewTime(), SdkNotImplemented);
  EXPECT_THROW(c.CrossPushAction(1), SdkNotImplemented);
}

TEST_F(NoAdTest, LoginAndLogoutAnswerAtOnce) {
  std::vector<SdkText> logins;
  int logouts = 0;
  Channel().OnLoginSuccess = [&](const SdkText& msg) { logins.push_back(msg); };
  Channel().OnLoginOut = [&] { ++logouts; };
  engine::ScopedLogCapture log;
  sdk_.Sdk().Login();
  EXPECT_TRUE(sdk_.Sdk().IsLogin);
  // The handler gets nullopt, since there is no SDK text to pass on.
  EXPECT_EQ(logins, std::vector<SdkText>{std::nullopt});
  sdk_.Sdk().LogOut();
  EXPECT_FALSE(sdk_.Sdk().IsLogin);
  EXPECT_EQ(logouts, 1);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "登录"));
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "登出"));
}

TEST_F(NoAdTest, ARewardedVideoSucceedsInsideTheRequestAndTheTimeScaleIsAsBefore) {
  int successes = 0;
  sdk_.Sdk().ShowReward([&] { ++successes; });
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(sdk_.Engine().TimeScale(), 1);
  // A second round from a paused game: a request that simply set the scale to 1 afterwards would
  // pass the first round and fail this one.
  sdk_.Engine().SetTimeScale(0);
  sdk_.Sdk().ShowReward([&] { ++successes; });
  EXPECT_EQ(successes, 2);
  EXPECT_EQ(sdk_.Engine().TimeScale(), 0);
}

TEST_F(NoAdTest, TheRoleDataIsLoggedAsItsJson) {
  // Pinned before the builder exists, because both role times are expected to be 1000. It must
  // happen in the test body, as the fixture's constructor resets the clock.
  engine::WallClock::Pin(1000);
  VEKUserExtraDataBuilder builder;
  engine::ScopedLogCapture log;
  const VEKUserExtraData data = builder.builder();
  sdk_.Sdk().submitExtraData(data);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "提交游戏中角色数据：" + data.ToJson()));
  EXPECT_TRUE(log->Contains("\"roleCreateTime\":1000,\"roleLevelUpTime\":1000"));
}

TEST_F(NoAdTest, EveryOtherRequestIsSilent) {
  // One counter serves the channel's result delegates and the callbacks passed below, so a single
  // stray call makes the final check fail.
  int results = 0;
  VekSDKInterface& c = Channel();
  c.OnSplashResult = c.OnBannerResult = c.OnIntersResult = c.OnVideoResult = c.OnNativeResult =
      c.OnFloatIconResult = c.OnNativeLucencyResult = [&](const AdParams&) { ++results; };
  c.OnGameArchiveResult = c.OnResourceResult = [&](const SdkText&) { ++results; };
  c.OnBlockedWordsResult = [&](bool, bool) { ++results; };
  const SdkAction count = [&] { ++results; };
  VekSDKManager& m = sdk_.Sdk();
  engine::ScopedLogCapture log;
  m.SwitchAccount();
  m.Exit();
  m.ShowSplash("s", count, nullptr, count, count);
  m.ShowBanners("top", "b", count, nullptr, count, count);
  m.HidenBanner();
  m.ShowInters(count, nullptr, count, count);
  m.ShowHidenVideo(count, count);
  m.ShowBigNative(count, nullptr, count, count);
  m.HidenBigNative();
  m.HidenFloatIcon();
  m.HideNativeLucency();
  m.CentermutualPush();
  m.SetGameArchive(1, "a", nullptr);
  m.GetGameArchive(1, nullptr);
  m.ClearGameArchive(1, nullptr);
  m.UmCustomeEvent("e");
  m.showProtocol();
  m.showUserAgreement();
  m.getGameObbRes("1", nullptr);
  m.GetBlockedWords("w", nullptr);
  m.setOpenforum();
  m.OpenMoreGame();
  m.setVibrator(10);
  m.updateApk();
  m.callSpecialFinc("StoreShare", std::nullopt);
  m.Rate("app");
  // An answer could also be posted for a later frame, so two frames run before the counter is
  // read.
  sdk_.Engine().RunFrames(2);
  EXPECT_EQ(results, 0);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
  // Looks at the activity's whole call list, not just the "ReciveMessageFromGame" calls.
  EXPECT_TRUE(sdk_.Activity().Calls().empty());
}

}  // namespace
}  // namespace game
