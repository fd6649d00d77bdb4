/*
 * Covers the sound data, which maps options to decibels, button types to clips and game states to
 * mixer snapshots, and the player that runs music and shots on two sources. The data tests fill an
 * object from fields and read the result back from the mixer. The player tests start fades, pauses
 * and shots, then advance time in small amounts to look at the volume and the clip between steps.
 * Time scale and listener pause are global, and some tests change them to show which clock or
 * pause a sound follows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/audio/audio_system.h"
#include "engine/core/random.h"
#include "engine/runtime/engine.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "tests/support/game/audio_fixture.h"

namespace game {
namespace {

using audio_test::AudioTest;

TEST(SoundsDataDecibels, MapTheOptionValueWithoutAnUpperClamp) {
  struct Case {
    float volume;
    float decibels;
  };
  // The rows from 0 upward lie on 80 * (sqrt(v) - 1): the root of 0.25 is 0.5, giving -40, and the
  // root of 1.5625 is 1.25, giving 20. A negative value and NaN, which have no usable root, give
  // the floor of -80.
  for (Case c : {Case{0, -80}, Case{0.25f, -40}, Case{1, 0}, Case{1.5625f, 20}, Case{-0.5f, -80},
                 Case{std::numeric_limits<float>::quiet_NaN(), -80}}) {
    SCOPED_TRACE(c.volume);
    EXPECT_FLOAT_EQ(SoundsData::ConvertToDecibel(c.volume), c.decibels);
  }
}

class SoundsDataTest : public AudioTest {};

TEST_F(SoundsDataTest, ButtonTypesPickTheirClickAndAnythingElseTheSmallOne) {
  SoundsData sounds;
  FillSounds(sounds, {{"_smallButtonSound", {{"$asset", "Audio/Clips/Half"}}},
                      {"_bigButtonSound", {{"$asset", "Audio/Clips/One"}}},
                      {"_errorSound", {{"$asset", "Audio/Clips/Two"}}}});
  struct Case {
    int type;
    engine::AudioClip* clip;
  };
  // Values outside the enumeration, here 10 and -1, fall back to the small click. A known type
  // whose clip is not set gives null and does not fall back.
  for (Case c : {Case{0, &Clip("Half")}, Case{1, &Clip("One")}, Case{9, &Clip("Two")}, Case{10, &Clip("Half")},
                 Case{-1, &Clip("Half")}, Case{7, nullptr}}) {  // hud: a member without a clip gives none
    SCOPED_TRACE(c.type);
    EXPECT_EQ(sounds.GetSoundByButtonType(static_cast<ButtonSoundType>(c.type)), c.clip);
  }
}

TEST_F(SoundsDataTest, TheRadioSnapshotIsTheRadioZoneOverOneSecondAndKeepsThePreviousOne) {
  SoundsData sounds;
  FillSounds(sounds);
  sounds.SetSnapshot(SoundsData::SnapshotType::Game);
  // Lets the first transition finish, so that the next one starts from the settled values of
  // "Game".
  Seconds(1.5);
  sounds.SetSnapshot(SoundsData::SnapshotType::Radio);
  EXPECT_EQ(SnapshotName(sounds.CurrentSnapshot()), "RadioZone");
  EXPECT_EQ(SnapshotName(sounds.PreviousSnapshot()), "Game");
  EXPECT_EQ(SnapshotName(Mixer().CurrentSnapshot()), "RadioZone");
  // The transition runs on the audio clock, also at time scale 0.
  engine::Time::SetTimeScale(0);
  Seconds(0.5);
  EXPECT_TRUE(Mixer().IsTransitioning());
  // Half of the one second has passed, so the value is midway between 22000 and 3000, at 12500.
  // The tolerance covers the length of a frame.
  EXPECT_NEAR(*Mixer().ParameterValue("Lowpass"), (22000 + 3000) / 2.0, 200);
  Seconds(0.6);
  EXPECT_FALSE(Mixer().IsTransitioning());
  EXPECT_FLOAT_EQ(*Mixer().ParameterValue("Lowpass"), 3000);

  // Going back swaps the two records, so a second call would return to the radio.
  sounds.SetPreviousSnapshot();
  EXPECT_EQ(SnapshotName(sounds.CurrentSnapshot()), "Game");
  EXPECT_EQ(SnapshotName(sounds.PreviousSnapshot()), "RadioZone");

  EXPECT_THROW(sounds.SetSnapshot(static_cast<SoundsData::SnapshotType>(5)), std::logic_error);
}

TEST_F(SoundsDataTest, ASnapshotTheMixerLacksChangesNothingInTheMixer) {
  SoundsData sounds;
  FillSounds(sounds, {{"_audioMixer", {{"$asset", "Audio/SmallMixer"}}}});
  auto& mixer = Asset<engine::AudioMixer>("Audio/SmallMixer");
  sounds.SetSnapshot(SoundsData::SnapshotType::Game, 0);
  sounds.SetSnapshot(SoundsData::SnapshotType::Drive, 0);
  // The data forgets its current snapshot although the mixer still stands on "Game", so after such
  // a miss the two differ.
  EXPECT_EQ(sounds.CurrentSnapshot(), nullptr);
  EXPECT_EQ(SnapshotName(mixer.CurrentSnapshot()), "Game");
  EXPECT_FALSE(mixer.IsTransitioning());
}

TEST_F(SoundsDataTest, TheVolumesGoToTheExposedParametersAndTheSpeechDelayStaysInItsRange) {
  SoundsData sounds;
  FillSounds(sounds, {{"_speechDelayMin", 10}, {"_speechDelayMax", 12}});
  sounds.SetMusicMixer(0.25f);
  sounds.SetSoundMixer(1.5625f);
  float music = 0, sound = 0;
  ASSERT_TRUE(Mixer().GetFloat("MusicVolume", music));
  ASSERT_TRUE(Mixer().GetFloat("SoundVolume", sound));
  EXPECT_FLOAT_EQ(music, -40);
  EXPECT_FLOAT_EQ(sound, 20);
  for (int i = 0; i < 200; ++i) {
    float delay = sounds.AntagonistSpeechDelay();
    // The upper bound is exclusive and the draws are whole numbers: from 10 to 12 only 10 and 11
    // may come. With equal bounds, as below, the bound itself is returned.
    ASSERT_TRUE(delay == 10 || delay == 11) << delay;
  }
  SoundsData same;
  FillSounds(same, {{"_speechDelayMin", 7}, {"_speechDelayMax", 7}});
  EXPECT_EQ(same.AntagonistSpeechDelay(), 7);
}

class SoundsPlayerTest : public AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    music_ = &Source("Music");
    shot_ = &Source("Shots");
    player_ = std::make_unique<SoundsPlayer>(*music_, *shot_);
  }
  // The player and its running tasks are ended while the sources it refers to still exist; the
  // base fixture is torn down last.
  void TearDown() override {
    player_->Dispose();
    player_->KillTasks();
    player_.reset();
    AudioTest::TearDown();
  }
  engine::AudioSource* music_ = nullptr;
  engine::AudioSource* shot_ = nullptr;
  std::unique_ptr<SoundsPlayer> player_;
};

TEST_F(SoundsPlayerTest, ASecondFadeDuringTheFadeOutDropsTheFirstClip) {
  EXPECT_TRUE(music_->IgnoreListenerPause());
  EXPECT_TRUE(shot_->IgnoreListenerPause());
  player_->PlayMusic(&Clip("Fifteen"), true);
  // A fade of 2 s spends 1 s going down and 1 s coming up, with the clip changed in between. The
  // next fade comes after 0.5 s, before that change, so "Four" is never heard.
  player_->PlayWithFade(&Clip("Four"), 2, true);
  Seconds(0.5);
  float reached = music_->Volume();
  EXPECT_GT(reached, 0.0f);
  EXPECT_LT(reached, 1.0f);
  player_->PlayWithFade(&Clip("Two"), 2, true);
  Seconds(0.05);
  EXPECT_LT(music_->Volume(), reached);  // from where it stood, down again
  // 1.05 s after the second fade began its fall is over and "Two" is playing; another 1.1 s
  // completes the rise.
  Seconds(1);
  EXPECT_EQ(player_->CurrentClip(), &Clip("Two"));
  EXPECT_TRUE(player_->IsPlaying());
  Seconds(1.1);
  EXPECT_FLOAT_EQ(music_->Volume(), 1);
  EXPECT_EQ(player_->CurrentClip(), &Clip("Two"));
}

TEST_F(SoundsPlayerTest, AFadeRunsOnUnscaledTime) {
  player_->PlayMusic(&Clip("Fifteen"), true);
  engine::Time::SetTimeScale(0);
  player_->PlayWithFade(&Clip("Four"), 2, true);
  // Just before the middle of the fade: the volume is almost gone, but the old clip is still set.
  Seconds(0.9);
  EXPECT_LT(music_->Volume(), 0.05f);
  EXPECT_EQ(player_->CurrentClip(), &Clip("Fifteen"));
  Seconds(0.15);  // the clip changed at the bottom and the volume rises again
  EXPECT_EQ(player_->CurrentClip(), &Clip("Four"));
  EXPECT_GT(music_->Volume(), 0.0f);
  Seconds(1);
  EXPECT_FLOAT_EQ(music_->Volume(), 1);
}

TEST_F(SoundsPlayerTest, SmoothMusicEndsAtOnceOnlyAfterAFinishedTweenAtTheTarget) {
  // The first call always tweens, even at the target.
  auto first = player_->SmoothMusic(1, 1);
  EXPECT_FALSE(first.IsCompleted());
  Seconds(1.1);
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_TRUE(player_->SmoothMusic(1, 1).IsCompleted());
  // A newer call ends the earlier wait where the volume stands.
  auto down = player_->SmoothMusic(0, 2);
  Seconds(0.5);
  auto up = player_->SmoothMusic(1, 1);
  // The earlier task completes although the volume never reached 0, so its end does not prove that
  // the target was reached.
  EXPECT_TRUE(down.IsCompleted());
  EXPECT_FALSE(up.IsCompleted());
  Seconds(1.1);
  EXPECT_TRUE(up.IsCompleted());
  EXPECT_FLOAT_EQ(music_->Volume(), 1);
}

TEST_F(SoundsPlayerTest, PauseObeysTheListenerAndTwiceIsTheSameAsOnce) {
  player_->PlayMusic(&Clip("Fifteen"), true);
  Seconds(1);
  player_->SetPause(true);
  player_->SetPause(true);
  // While paused the source gives up its exemption from the listener pause, and resuming restores
  // it. A second pause in a row must not disturb that.
  EXPECT_FALSE(music_->IgnoreListenerPause());
  EXPECT_FALSE(player_->IsPlaying());
  float at = music_->Time();
  Seconds(1);
  EXPECT_FLOAT_EQ(music_->Time(), at);
  player_->SetPause(false);
  EXPECT_TRUE(music_->IgnoreListenerPause());
  EXPECT_TRUE(player_->IsPlaying());
  Seconds(1);
  EXPECT_NEAR(music_->Time(), at + 1, 0.02);
}

TEST_F(SoundsPlayerTest, TheListenerPauseHoldsOnlyAPausedPlayersMusicAndNotTheShots) {
  player_->PlayMusic(&Clip("Fifteen"), true);
  engine::AudioSource& other = Source("Steps");  // a source that obeys the listener pause
  other.SetClip(&Clip("Fifteen"));
  other.Play();
  engine::AudioListener::SetPause(true);
  player_->PlayShot(&Clip("Four"));
  Seconds(1);
  EXPECT_TRUE(other.IsPlaying());  // held, still playing
  EXPECT_TRUE(other.IsHeldByListener());
  EXPECT_FLOAT_EQ(other.Time(), 0);
  // The music kept running under the listener pause while the other source stayed at 0.
  EXPECT_NEAR(music_->Time(), 1, 0.02);
  EXPECT_FALSE(shot_->PlayingOneShots().empty());
  player_->SetPause(true);
  player_->SetPause(false);  // resumed under the listener pause: it ignores it again
  Seconds(1);
  EXPECT_NEAR(music_->Time(), 2, 0.03);
  engine::AudioListener::SetPause(false);
}

TEST_F(SoundsPlayerTest, ShotsGoToTheSharedSourceAndAnAwaitedShotWaitsItsLengthInGameTime) {
  EXPECT_TRUE(player_->PlayShotAwaitable(nullptr).IsCompleted());
  auto shot = player_->PlayShotAwaitable(&Clip("One"));
  EXPECT_EQ(shot_->PlayingOneShots().size(), 1u);
  engine::Time::SetTimeScale(0);
  Seconds(2);
  // Two seconds of real time pass at scale 0 and the wait does not move. It then needs the full
  // second of game time, unlike the fades, which run on unscaled time.
  EXPECT_FALSE(shot.IsCompleted());
  engine::Time::SetTimeScale(1);
  Seconds(1.05);
  EXPECT_TRUE(shot.IsCompleted());
  // ToDefault drops a pending clip change and stops the music.
  player_->PlayMusic(&Clip("Fifteen"), true);
  player_->PlayWithFade(&Clip("Two"), 2, true);
  // Well before the clip change at 1 s, so the reset has a pending change to drop. Waiting 2 s
  // more shows that it does not come later.
  Seconds(0.2);
  player_->ToDefault();
  Seconds(2);
  EXPECT_EQ(player_->CurrentClip(), &Clip("Fifteen"));
  EXPECT_FALSE(player_->IsPlaying());
}

}  // namespace
}  // namespace game
