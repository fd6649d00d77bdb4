// The ad service: its start-up order, the guards of an interstitial, the
// readiness gap in real time, and rewarded videos through the SDK.
#include "game/publisher/advertisement.h"

#include <gtest/gtest.h>

#include "tests/game/publisher/fake_sdk.h"
#include "tests/game/publisher/sdk_fixture.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

// Holds interstitials until the test answers.
class HeldAds : public EmptyAdsManager {
public:
  // Raises neither success nor failure, so an advert keeps running until the test raises one of
  // the provider's events.
  void ShowAd() override { ++shown; }
  int shown = 0;
};

// Sets `done` when `task` has ended.
engine::Task<> MarkWhenDone(engine::Task<> task, bool& done) {
  // The coroutine owns the task it was given but only refers to `done`, so that flag must outlive
  // it. An already completed task sets the flag before the call returns.
  co_await std::move(task);
  done = true;
}

class AdvertisementTest : public ::testing::Test {
protected:
  // A gap of one second, which the readiness test brackets with its frame counts.
  AdvertisementTest() { testing_support::SetField(settings_, "_adsTimeGap", 1.0f); }
  // One test has already disposed the service by this point, so Dispose has to tolerate a second
  // call.
  ~AdvertisementTest() override { ads_.Dispose(); }
  // Initialised, with the no-ads state switched off as only a test does.
  void Start() {
    // Initialize has to come first: it announces the no-ads state while that state is still on,
    // and the switch-off then follows.
    ads_.Initialize();
    ads_.SetNoAdsState(false);
  }

  // Members are destroyed in reverse order, so the service goes before the provider, the settings
  // and the SDK fixture.
  testing_support::SdkFixture sdk_;
  OtherGameSettings settings_;
  HeldAds provider_;
  Advertisement ads_{provider_, settings_};
};

TEST_F(AdvertisementTest, StartUpRaisesInitializedThenNoAdsChangedAndNoAdsHoldsThroughout) {
  std::vector<std::string> order;
  // The bool is written as 1 or 0, so each entry records both which event came and the state its
  // listener saw at that moment.
  ads_.OnInitialized.Subscribe([&] { order.push_back("initialized, no ads " + std::to_string(ads_.IsNoAds())); });
  ads_.OnNoAdsChanged.Subscribe([&] { order.push_back("no ads changed, no ads " + std::to_string(ads_.IsNoAds())); });
  EXPECT_TRUE(ads_.IsNoAds());
  EXPECT_FALSE(ads_.IsInitialized());
  ads_.Initialize();
  EXPECT_EQ(order, (std::vector<std::string>{"initialized, no ads 1", "no ads changed, no ads 1"}));
  EXPECT_TRUE(ads_.IsInitialized());
  ads_.Play().Forget();
  EXPECT_EQ(provider_.shown, 0);
}

TEST_F(AdvertisementTest, AnInterstitialWaitsForTheProviderAndASecondOneFinishesAtOnce) {
  Start();
  bool firstDone = false, secondDone = false;
  MarkWhenDone(ads_.Play(), firstDone).Forget();
  // Made while the first advert is running: it reaches neither the provider nor the counter, and
  // its task ends instead of queueing.
  MarkWhenDone(ads_.Play(), secondDone).Forget();
  EXPECT_EQ(provider_.shown, 1);
  EXPECT_EQ(ads_.InterstitialCounter(), 1);
  EXPECT_TRUE(secondDone);
  EXPECT_FALSE(firstDone);
  int successes = 0;
  ads_.OnSuccess.Subscribe([&] { ++successes; });
  provider_.OnAdsSuccess.Raise();
  sdk_.Engine().Step();
  EXPECT_TRUE(firstDone);
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(ads_.IsReady());
}

TEST_F(AdvertisementTest, AfterAnAdvertTheServiceIsNotReadyForItsGapOfRealTimeEvenWhilePaused) {
  Start();
  int ready = 0;
  ads_.OnReady.Subscribe([&] { ++ready; });
  ads_.Play().Forget();
  provider_.OnAdsFailed.Raise();  // a failure waits the gap as a success does
  sdk_.Engine().SetTimeScale(0);
  // 50 frames of 0.019 s make 0.95 s, just short of the gap; the ten further on bring it to 1.14
  // s. At time scale 0 a gap measured in scaled time would never pass.
  sdk_.Engine().RunFrames(50, 0.019);
  ads_.Play().Forget();
  EXPECT_EQ(provider_.shown, 1);
  EXPECT_FALSE(ads_.IsReady());
  sdk_.Engine().RunFrames(10, 0.019);
  EXPECT_TRUE(ads_.IsReady());
  EXPECT_EQ(ready, 1);
  ads_.Play().Forget();
  EXPECT_EQ(provider_.shown, 2);
}

TEST_F(AdvertisementTest, DisablingAdsEndsTheRunningAdvertNormallyAndStopsTheNext) {
  Start();
  bool done = false;
  int disabled = 0;
  ads_.OnDisabled.Subscribe([&] { ++disabled; });
  MarkWhenDone(ads_.Play(), done).Forget();
  // The provider raises nothing here, so disabling has to end the pending wait by itself.
  ads_.DisableAds();
  sdk_.Engine().Step();
  EXPECT_TRUE(done);
  EXPECT_EQ(disabled, 1);
  EXPECT_TRUE(ads_.IsNoAds());
}

TEST_F(AdvertisementTest, ADisposedServicePlaysNothing) {
  Start();
  ads_.Dispose();
  ads_.Play().Forget();
  ads_.PlayAppOpen().Forget();
  EXPECT_EQ(provider_.shown, 0);
}

class Reward : public IRewarding {
public:
  void GetReward() override { ++granted; }
  int granted = 0;
};

TEST_F(AdvertisementTest, ARewardedVideoCompletesAtOnceAndRewardsOnlyAWatchedVideo) {
  testing_support::FakeSdk fake(sdk_.Engine());
  sdk_.Activity().SetBool("getVideoFlag", true);
  auto reward = std::make_shared<Reward>();
  ads_.Initialize();  // the no-ads state does not hold rewarded videos back
  bool completed = false;
  MarkWhenDone(ads_.PlayRewarded(reward), completed).Forget();
  // The end of the task says nothing about the reward: it is complete while nothing has been
  // granted, and the grant comes with the next step.
  EXPECT_TRUE(completed);
  EXPECT_EQ(reward->granted, 0);
  sdk_.Engine().Step();
  EXPECT_EQ(reward->granted, 1);
  // With this code the video does not count as watched, so the total stays at 1.
  fake.rewardCode = "0";
  ads_.PlayRewarded(reward).Forget();
  sdk_.Engine().Step();
  EXPECT_EQ(reward->granted, 1);
}

}  // namespace
}  // namespace game
