/*
 * Covers the play time of a run: ClearTimeCounter holds, saves and reloads it, and UpdateClearTime
 * adds a frame to it on each Tick unless the game is paused or an advert is playing. A failed load
 * leaves the counter at zero and not at its earlier value. The last test steps the engine and
 * calls Tick by hand, so it knows exactly which frames may count.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/base/serialization/wrapper.h"
#include "game/core/end/clear_time_counter.h"
#include "tests/support/game/fake_pages.h"
#include "tests/support/game/core_fixture.h"

namespace game {
namespace {

class PlayTimeTest : public core_test::CoreTest {};

TEST_F(PlayTimeTest, TheCounterRefusesNegativeTimeAndSavesWithTheRun) {
  ClearTimeCounter counter;
  counter.AddTime(2.5f);
  counter.AddTime(-1);
  EXPECT_EQ(counter.GameTime, 2.5f);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Cant add negative time"));
  ASSERT_TRUE(counter.Save());
  counter.Clear();
  EXPECT_EQ(counter.GameTime, 0);
  ASSERT_TRUE(counter.TryLoad());
  EXPECT_EQ(counter.GameTime, 2.5f);
  // With the file gone the 2.5 loaded just before must fall back to 0.
  counter.Delete("GameTime");
  EXPECT_FALSE(counter.TryLoad());
  EXPECT_EQ(counter.GameTime, 0);
}

TEST_F(PlayTimeTest, ANegativeSavedTimeReadsAsNoData) {
  ClearTimeCounter counter;
  // Saves through the base class, because AddTime would refuse the negative value. The 3 set next
  // makes the reset to 0 visible.
  ASSERT_TRUE(counter.JsonSerialize::Save(Wrapper<float>(-12.5f), "GameTime"));
  counter.GameTime = 3;
  EXPECT_FALSE(counter.TryLoad());
  EXPECT_EQ(counter.GameTime, 0);
  EXPECT_EQ(log_->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "GameTime.gd"));
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "-12.5"));

  // Zero is a time the counter can reach, so it loads.
  ASSERT_TRUE(counter.JsonSerialize::Save(Wrapper<float>(0), "GameTime"));
  EXPECT_TRUE(counter.TryLoad());
}

TEST_F(PlayTimeTest, OnlyUnpausedFramesWithoutAnAdvertCount) {
  // An ad manager that holds the advert until the test finishes it.
  struct HeldAds : EmptyAdsManager {
    void ShowAd() override {}
  } ads;
  OtherGameSettings settings;
  Advertisement advertisement(ads, settings);
  advertisement.Initialize();
  advertisement.SetNoAdsState(false);
  testing_support::FakePageChanger pages;
  OpenNotes notes;
  Pause pause(pages, nullptr, notes, Asset<PlatformSettings>("Mobile"));
  ClearTimeCounter counter;
  UpdateClearTime update(counter, advertisement, pause);

  Engine().Step();
  update.Tick();
  // Kept for the final check, since later steps bring a delta time of their own.
  const float frame = engine::Time::DeltaTime();
  EXPECT_GT(frame, 0);
  EXPECT_EQ(counter.GameTime, frame);

  pages.ChangePage(GamePageType::Pause);
  Engine().Step();
  update.Tick();
  // Back on the game page before the advert starts, so the next frame is left out because of the
  // advert alone.
  pages.ChangePage(GamePageType::Game);
  advertisement.Play().Forget();
  EXPECT_TRUE(advertisement.IsPlaying());
  Engine().Step();
  update.Tick();
  EXPECT_EQ(counter.GameTime, frame);
  ads.OnAdsSuccess.Raise();
  EXPECT_FALSE(advertisement.IsPlaying());
  EXPECT_EQ(advertisement.InterstitialCounter(), 1);
  pause.Dispose();
  advertisement.Dispose();
}

}  // namespace
}  // namespace game
