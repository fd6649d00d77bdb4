// Rewarded videos through the facade on the Android channel with the fake SDK:
// the flag, the frozen time scale and its restoration, one result per request.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/publisher/sdk/sdk_codes.h"
#include "game/publisher/sdk/toast_mgr.h"
#include "game/publisher/sdk/vek_sdk_interface_android.h"
#include "tests/game/publisher/fake_sdk.h"
#include "tests/game/publisher/sdk_fixture.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

class ShowRewardTest : public ::testing::Test {
protected:
  // A video is available by default; the test of the missing video turns the flag off again before
  // it asks.
  ShowRewardTest() { sdk_.Activity().SetBool("getVideoFlag", true); }
  // Asks for a video whose success and fail count into the given counters.
  void Request(int& successes, int& fails) {
    sdk_.Sdk().ShowReward([&successes] { ++successes; }, [&fails] { ++fails; });
  }
  float TimeScale() { return sdk_.Engine().TimeScale(); }

  testing_support::SdkFixture sdk_;
  // Declared after sdk_ because it is built from that fixture's engine. It answers requests by
  // itself until a test sets answers to false.
  testing_support::FakeSdk fake_{sdk_.Engine()};
  int successes_ = 0, fails_ = 0;
};

// With the flag off, the fail and the show-failed callbacks run inside the call, nothing is sent
// and the time scale stays 1. Only the toast waits for a step of the engine.
TEST_F(ShowRewardTest, AnUnavailableVideoToastsAndFailsWithoutTouchingTheTimeScale) {
  sdk_.Activity().SetBool("getVideoFlag", false);
  engine::World& world = sdk_.Engine().GetWorld();
  engine::GameObject& toast = world.CreateGameObject("ToastMgr", &sdk_.Scene());
  engine::GameObject& panel = world.CreateGameObject("Panel", &sdk_.Scene());
  // Starts hidden, so that an active panel later can only come from the toast.
  panel.SetActive(false);
  auto& text = panel.AddComponent<engine::ui::Text>();
  ToastMgr& mgr = toast.AddComponent<ToastMgr>();
  testing_support::SetField(mgr, "panel", engine::Ref<engine::GameObject>(panel));
  testing_support::SetField(mgr, "toastText", engine::Ref<engine::ui::Text>(text));
  int shownFailed = 0;
  sdk_.Sdk().ShowReward([&] { ++successes_; }, [&] { ++fails_; }, nullptr, [&] { ++shownFailed; });
  EXPECT_EQ(fails_, 1);
  EXPECT_EQ(shownFailed, 1);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_TRUE(sdk_.Sent(SendAndroid::ShowRewardedVideo).empty());
  EXPECT_FALSE(panel.ActiveSelf());  // the toast shows on the main loop
  sdk_.Engine().Step();
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_EQ(text.GetText(), "暂时没有广告！");
  fake_.Send(7, "1");  // a stray result grants nothing
  sdk_.Engine().Step();
  EXPECT_EQ(successes_, 0);
  EXPECT_EQ(fails_, 1);
}

// A raw result envelope and how often the success and the fail action must have run after it.
struct ResultCase {
  const char* name;
  const char* envelope;
  int successes, fails;
};

class RewardResultTest : public ShowRewardTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(RewardResultTest, TheResultRunsItsActionAndRestoresTheTimeScale) {
  // The fake keeps quiet here, so the envelope handed to Receive is the only answer and its effect
  // can be checked without stepping the engine.
  fake_.answers = false;
  Request(successes_, fails_);
  // The request itself freezes the game, before any answer has come.
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_EQ(sdk_.Sent(SendAndroid::ShowRewardedVideo), (std::vector<SdkText>{std::nullopt}));
  sdk_.Receive(GetParam().envelope);
  EXPECT_EQ(successes_, GetParam().successes);
  EXPECT_EQ(fails_, GetParam().fails);
  EXPECT_EQ(TimeScale(), 1);
}

// Type and message are accepted as strings or as numbers. A code other than 1 and 0 runs neither
// action, yet it still ends the request and brings the time scale back to 1.
INSTANTIATE_TEST_SUITE_P(Codes, RewardResultTest,
                         ::testing::Values(ResultCase{"Success", R"({"type":7,"msg":"1"})", 1, 0},
                                           ResultCase{"SuccessAsNumbers", R"({"type":"7","msg":1})", 1, 0},
                                           ResultCase{"Failure", R"({"type":7,"msg":"0"})", 0, 1},
                                           ResultCase{"FailureAsNumber", R"({"type":7,"msg":0})", 0, 1},
                                           ResultCase{"OtherCode", R"({"type":7,"msg":"2"})", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowRewardTest, TheVideoArrivesOnALaterFrameAndItsSuccessRunsOnce) {
  Request(successes_, fails_);
  // Still zero right after the request: the fake's answer needs a step, so callers can't count on
  // a result inside the call.
  EXPECT_EQ(successes_, 0);
  sdk_.Engine().Step();
  EXPECT_EQ(successes_, 1);
  EXPECT_EQ(TimeScale(), 1);
  // The request is already finished, so neither a second success nor a late failure may reach its
  // callbacks.
  fake_.Send(7, "1");
  fake_.Send(7, "0");
  sdk_.Engine().Step();
  EXPECT_EQ(successes_, 1);
  EXPECT_EQ(fails_, 0);
}

// The first request finds a scale of 1 and sets 0, so the second one starts at 0. If it saved that
// 0 as the value to restore, the game would stay frozen after the video; the original 1 has to be
// carried over. The first request's callbacks are dropped without being run.
TEST_F(ShowRewardTest, ASecondRequestReplacesTheFirst) {
  int firstSuccesses = 0, firstFails = 0;
  Request(firstSuccesses, firstFails);
  Request(successes_, fails_);
  sdk_.Engine().Step();  // both answers arrive: the first ends the second request
  EXPECT_EQ(firstSuccesses, 0);
  EXPECT_EQ(successes_, 1);
  EXPECT_EQ(TimeScale(), 1) << "the second request restores what the first one found";
}

// Restoring means going back to the scale found at the request, not to 1: here that is 0, so a
// game already held stays held after the success.
TEST_F(ShowRewardTest, ARequestMadeWhileTheGameIsHeldLeavesItHeld) {
  sdk_.Engine().SetTimeScale(0);
  Request(successes_, fails_);
  sdk_.Engine().Step();
  EXPECT_EQ(successes_, 1);
  EXPECT_EQ(TimeScale(), 0);
}

// The scale goes from 1 to 0 with the request and to 0.5 by other hands. The result must not put
// back the saved 1 over that newer value.
TEST_F(ShowRewardTest, ATimeScaleChangedDuringTheVideoIsKept) {
  fake_.answers = false;
  Request(successes_, fails_);
  sdk_.Engine().SetTimeScale(0.5f);
  sdk_.Receive(R"({"type":7,"msg":"1"})");
  EXPECT_EQ(successes_, 1);
  EXPECT_EQ(TimeScale(), 0.5f);
}

// The throwing activity method means no video will ever answer, so the freeze has to be undone
// within the call or the game would hang at 0. The callbacks are dropped as well: a result
// arriving later runs neither, and the fail action is not called for the failed send.
TEST_F(ShowRewardTest, AFailedSendRestoresTheTimeScaleAtOnceAndGrantsNothing) {
  sdk_.Activity().SetThrows(VekSDKInterfaceAndroid::kMethod);
  engine::ScopedLogCapture log;
  Request(successes_, fails_);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "ReciveMessageFromGame failed"));
  fake_.Send(7, "1");
  sdk_.Engine().Step();
  EXPECT_EQ(successes_, 0);
  EXPECT_EQ(fails_, 0);
}

TEST_F(ShowRewardTest, TheVideoStatusReachesTheRequestsCallbacks) {
  int shown = 0, closed = 0;
  sdk_.Sdk().ShowReward("data", [&] { ++successes_; }, nullptr, [&] { ++shown; }, nullptr, nullptr, [&] { ++closed; });
  EXPECT_EQ(sdk_.Sent(SendAndroid::ShowRewardedVideo), (std::vector<SdkText>{"data"}));
  // The data went out with the request and is cleared at once, so it can't leak into the next one.
  EXPECT_EQ(sdk_.Sdk().rewardData, "");
  // For adType 4, status 504 runs the shown callback and 507 the closed one. The third message has
  // 507 with adType 3 and must not count, which is why closed stays at 1. The one success comes
  // from the fake's own answer.
  fake_.Send(14, R"({"adType":4,"adStatus":504})");
  fake_.Send(14, R"({"adType":4,"adStatus":507})");
  fake_.Send(14, R"({"adType":3,"adStatus":507})");
  sdk_.Engine().Step();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(successes_, 1);
}

// A hidden video shares result code 7 with the visible one, so its fail action runs the same way,
// but the request must not freeze the game.
TEST_F(ShowRewardTest, AHiddenVideoLeavesTheTimeScaleAlone) {
  sdk_.Activity().SetBool("getHiddenVideoFlag", true);
  fake_.answers = false;
  sdk_.Sdk().ShowHidenVideo([&] { ++successes_; }, [&] { ++fails_; });
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(sdk_.Sent(SendAndroid::showHiddenVideo).size(), 1u);
  sdk_.Receive(R"({"type":7,"msg":"0"})");
  EXPECT_EQ(fails_, 1);
}

}  // namespace
}  // namespace game
