/*
 * Checks the playhead and states of AudioSource while the test moves time on by hand. Most tests
 * give a source a clip of known length, let some seconds pass and compare Time, State and
 * IsPlaying, often just before and just after an expected end. Scheduled starts and ends are
 * points on the audio clock, which ignores time scale and keeps running in the background. The
 * listener's pause is shared by the sources, and those that do not ignore it are held.
 */
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "tests/engine/audio/audio_fixture.h"

namespace engine::audio_test {
namespace {

using ::testing::FloatNear;

// The clip is 2 seconds long, so a pitch of 0.5 makes it last 2 / 0.5 = 4 seconds and it still
// plays at 3.9.
struct PitchCase {
  float pitch;
  double lastPlayingSecond;  // still playing after this long; stopped 0.1 s later
};

// AudioTest is already a gtest Test, so the parameter comes from WithParamInterface; TestWithParam
// would add a second Test base.
class PlayheadLength : public AudioTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PlayheadLength, ASourceStopsAfterItsClipLengthOverItsPitch) {
  AudioSource& source = Source();
  source.SetClip(&Clip(2));
  source.SetPitch(GetParam().pitch);
  source.Play();
  Seconds(GetParam().lastPlayingSecond);
  EXPECT_TRUE(source.IsPlaying());
  // The playhead counts clip time, not elapsed time: 3.9 seconds at pitch 0.5 put it at 1.95.
  EXPECT_THAT(source.Time(), FloatNear(static_cast<float>(GetParam().lastPlayingSecond) * GetParam().pitch, 1e-4f));
  Seconds(0.1);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.State(), AudioSourceState::Stopped);
  EXPECT_EQ(source.Time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PlayheadLength,
                         ::testing::Values(PitchCase{1, 1.9}, PitchCase{2, 0.9}, PitchCase{0.5, 3.9}));

TEST_F(AudioTest, ALoopingClipWrapsAndNeverEnds) {
  AudioSource& source = Source();
  source.SetClip(&Clip(1));
  source.SetLoop(true);
  source.Play();
  Seconds(2.5);
  EXPECT_TRUE(source.IsPlaying());
  // Two full passes of the 1 second clip, then half of a third.
  EXPECT_THAT(source.Time(), FloatNear(0.5f, 1e-4f));
  // Turning the loop off lets the current pass finish, and its remaining half second ends the
  // source.
  source.SetLoop(false);
  Seconds(0.5);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, PauseHoldsThePlayheadAndIsNotPlaying) {
  AudioSource& source = Source();
  source.SetClip(&Clip(1));
  source.Play();
  Seconds(0.4);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.State(), AudioSourceState::Paused);
  // Far longer than the clip, so a playhead that still moved would have reached the end.
  Seconds(5);
  EXPECT_THAT(source.Time(), FloatNear(0.4f, 1e-4f));
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  // 0.4 before the pause and 0.5 now make 0.9; the next 0.1 reaches the end.
  Seconds(0.5);
  EXPECT_TRUE(source.IsPlaying());
  Seconds(0.1);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, PlayRestartsFromTheStartOrFromATimeSetWhileStopped) {
  AudioSource& source = Source();
  source.SetClip(&Clip(2));
  source.Play();
  Seconds(1);
  // Play on a playing source starts it over.
  source.Play();
  EXPECT_EQ(source.Time(), 0.0f);
  source.Stop();
  // A time set while stopped is where the next Play begins, so 0.4 seconds later the playhead is
  // at 1.9.
  source.SetTime(1.5f);
  source.Play();
  Seconds(0.4);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_THAT(source.Time(), FloatNear(1.9f, 1e-4f));
  Seconds(0.1);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, ScheduledPlayStartsAndEndsOnTheAudioClock) {
  AudioSource& source = Source();
  source.SetClip(&Clip(2));
  // Moves the clock away from its earlier reading, so the schedule is tested as a point on the
  // clock and not as a delay.
  Seconds(1);
  const double start = AudioSettings::DspTime() + 0.5;
  source.PlayScheduled(start);
  // Also a point on the clock: it cuts the 2 second clip off after 1 second.
  source.SetScheduledEndTime(start + 1.0);
  EXPECT_TRUE(source.IsPlaying());  // committed to play
  EXPECT_EQ(source.State(), AudioSourceState::Scheduled);
  Seconds(0.5);
  EXPECT_EQ(source.State(), AudioSourceState::Playing);
  EXPECT_EQ(source.Time(), 0.0f);
  Seconds(0.9);
  EXPECT_THAT(source.Time(), FloatNear(0.9f, 1e-4f));
  Seconds(0.1);
  EXPECT_FALSE(source.IsPlaying());  // the scheduled end, before the clip's own
}

TEST_F(AudioTest, TheAudioClockRunsOnUnscaledTimeAndInTheBackground) {
  AudioSource& source = Source();
  source.SetClip(&Clip(10));
  engine_->SetTimeScale(0);
  // Of the 1.5 seconds that follow, the first is spent waiting, which leaves the playhead at 0.5;
  // 3 seconds in the background bring it to 3.5.
  source.PlayScheduled(AudioSettings::DspTime() + 1);
  Seconds(1.5);
  EXPECT_THAT(source.Time(), FloatNear(0.5f, 1e-4f));
  engine_->SimulateBackground(3);
  EXPECT_THAT(source.Time(), FloatNear(3.5f, 1e-4f));
}

TEST_F(AudioTest, AScheduledTimeInThePastStartsAtOnce) {
  AudioSource& source = Source();
  source.SetClip(&Clip(1));
  Seconds(1);
  // The clock has already passed 0, so the source is playing without waiting for a frame.
  source.PlayScheduled(0);
  EXPECT_EQ(source.State(), AudioSourceState::Playing);
}

TEST_F(AudioTest, TheListenerPauseHoldsObeyingSourcesWithoutChangingIsPlaying) {
  AudioSource& obeying = Source("Obeying");
  AudioSource& ignoring = Source("Ignoring");
  obeying.SetClip(&Clip(1));
  ignoring.SetClip(&Clip(1));
  ignoring.SetIgnoreListenerPause(true);
  obeying.Play();
  ignoring.Play();
  Seconds(0.3);
  AudioListener::SetPause(true);
  Seconds(2);
  // Unlike Pause, being held by the listener leaves IsPlaying true; IsHeldByListener tells the two
  // apart.
  EXPECT_TRUE(obeying.IsPlaying());
  EXPECT_TRUE(obeying.IsHeldByListener());
  EXPECT_THAT(obeying.Time(), FloatNear(0.3f, 1e-4f));
  EXPECT_FALSE(ignoring.IsPlaying());  // ran to its end meanwhile
  AudioListener::SetPause(false);
  // 0.3 before the hold and 0.6 after it, so 0.1 is left to play.
  Seconds(0.6);
  EXPECT_TRUE(obeying.IsPlaying());
  Seconds(0.1);
  EXPECT_FALSE(obeying.IsPlaying());
}

TEST_F(AudioTest, TheListenerPauseHoldsSchedulesToo) {
  AudioSource& source = Source();
  source.SetClip(&Clip(1));
  source.PlayScheduled(AudioSettings::DspTime() + 0.5);
  AudioListener::SetPause(true);
  // Twice the scheduled delay passes, yet the start does not come due. The whole 0.5 seconds still
  // lie ahead once the pause is lifted.
  Seconds(1);
  EXPECT_EQ(source.State(), AudioSourceState::Scheduled);
  AudioListener::SetPause(false);
  Seconds(0.5);
  EXPECT_EQ(source.State(), AudioSourceState::Playing);
}

TEST_F(AudioTest, IgnoringTheListenerPauseWhileItLastsReleasesTheSource) {
  AudioSource& source = Source();
  source.SetClip(&Clip(1));
  source.Play();
  Seconds(0.2);
  AudioListener::SetPause(true);
  Seconds(1);
  source.SetIgnoreListenerPause(true);
  EXPECT_FALSE(source.IsHeldByListener());
  Seconds(0.5);
  // 0.2 before the hold and 0.5 after the release; the held second in between does not count.
  EXPECT_THAT(source.Time(), FloatNear(0.7f, 1e-4f));
  source.SetIgnoreListenerPause(false);  // held again where it stands
  Seconds(1);
  EXPECT_THAT(source.Time(), FloatNear(0.7f, 1e-4f));
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
  AudioSource& source = Source();
  AudioClip& music = Clip(10);
  AudioClip& click = Clip(0.5);
  source.SetClip(&music);
  // Needs no Play and leaves the source's own clip in place.
  source.PlayOneShot(&click, 0.5f);
  EXPECT_EQ(source.Clip(), &music);
  EXPECT_TRUE(source.IsPlaying());  // the one-shot sounds
  ASSERT_EQ(source.PlayingOneShots().size(), 1u);
  EXPECT_EQ(source.PlayingOneShots()[0].clip, &click);
  EXPECT_EQ(source.PlayingOneShots()[0].volumeScale, 0.5f);
  Seconds(0.5);
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  source.PlayOneShot(&click);
  source.PlayOneShot(nullptr);  // nothing
  // Stop ends the clip and the one-shot together.
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.PlayingOneShots().empty());
}

TEST_F(AudioTest, ChangingTheClipStopsIt) {
  AudioSource& source = Source();
  AudioClip& a = Clip(5);
  source.SetClip(&a);
  source.Play();
  // Setting the clip it already has is no change, so playback goes on.
  source.SetClip(&a);
  EXPECT_TRUE(source.IsPlaying());
  source.SetClip(&Clip(5));
  EXPECT_FALSE(source.IsPlaying());
  source.SetClip(nullptr);
  // Without a clip there is nothing to play, and the call starts nothing.
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, PitchChangesApplyFromNow) {
  AudioSource& source = Source();
  source.SetClip(&Clip(4));
  source.Play();
  Seconds(1);
  source.SetPitch(2);
  Seconds(1);
  // One second at pitch 1 and one at pitch 2 make 3; applying the new pitch to the time already
  // played would give 4.
  EXPECT_THAT(source.Time(), FloatNear(3.0f, 1e-4f));
  EXPECT_THROW(source.SetPitch(-1), std::invalid_argument);
  // Too high a volume is brought down to 1, whereas a negative pitch throws.
  source.SetVolume(3);
  EXPECT_EQ(source.Volume(), 1.0f);
}

TEST_F(AudioTest, AnInactiveSourceRefusesToPlayAndDisablingStopsIt) {
  ScopedLogCapture log;
  AudioSource& source = Source();
  source.SetClip(&Clip(5));
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "Speaker: Play ignored"));
  // Set while the source is disabled, so the enabling that follows is what starts it.
  source.SetPlayOnAwake(true);
  source.SetEnabled(true);
  EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
}  // namespace engine::audio_test
