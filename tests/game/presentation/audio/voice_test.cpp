/*
 * Covers spoken sound from the emitter up to the subtitle. An emitter decides by its lock and its
 * wait flag whether a sound may start; the phrase player adds game state and priority on top, then
 * shows the translated line for as long as the clip lasts. Catching the player ends both the line
 * and the voice. The remaining tests drive a subtitle mixer, a noise passed on to its listener and
 * the vibration data directly, without the phrase player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/localization/localize.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "game/presentation/audio/hearable_sound_behaviour.h"
#include "game/presentation/audio/subtitle_track.h"
#include "game/presentation/audio/vibration_data.h"
#include "tests/support/game/audio_fixture.h"

namespace game {
namespace {

using audio_test::AudioTest;

class SoundBehaviourTest : public AudioTest {};

// Whether a play that does not interrupt starts, by the emitter's state.
TEST_F(SoundBehaviourTest, TheGateRefusesWhileLockedOrWhileWaitingForTheSoundThatPlays) {
  struct Case {
    const char* name;
    bool waitCurrent;
    bool playing;
    bool interrupt;
    bool starts;
  };
  for (Case c : {Case{"free", false, true, false, true}, Case{"waits, silent", true, false, false, true},
                 Case{"waits, playing", true, true, false, false}, Case{"waits, playing, interrupts", true, true, true, true}}) {
    SCOPED_TRACE(c.name);
    SoundBehaviour& voice = Voice(std::string("Voice ") + c.name, c.waitCurrent);
    // Started with the interrupt flag, so the gate under test cannot refuse the set-up itself.
    if (c.playing) voice.PlaySound(&Clip("Four"), 0, false, true);
    EXPECT_EQ(voice.CanPlay(), !c.waitCurrent || !c.playing);
    voice.PlaySound(&Clip("Two"), 0, false, c.interrupt);
    // The clip on the source tells whether the play was accepted: a refused one leaves the old
    // clip in place.
    EXPECT_EQ(voice.Source()->Clip() == &Clip("Two"), c.starts);
  }
}

TEST_F(SoundBehaviourTest, TheLockLastsTheClipAndTheGapAndStopEndsItAtOnce) {
  SoundBehaviour& voice = Voice("Locked", false, 1);
  voice.PlaySound(&Clip("Two"), 0, false, false);
  EXPECT_FALSE(voice.CanPlay());
  voice.PlaySound(&Clip("One"), 0, false, false);  // refused
  EXPECT_EQ(voice.Source()->Clip(), &Clip("Two"));
  // The clip of 2 s and the gap of 1 s make a lock of 3 s. At 2.9 s the sound itself is over but
  // the gap still holds; at 3.05 s the voice is free.
  Seconds(2.9);
  EXPECT_FALSE(voice.CanPlay());
  Seconds(0.15);
  EXPECT_TRUE(voice.CanPlay());

  voice.PlaySound(&Clip("Two"), 0, false, false);
  Seconds(1);
  voice.Stop();
  EXPECT_TRUE(voice.CanPlay());
  EXPECT_FALSE(voice.Source()->IsPlaying());
}

TEST_F(SoundBehaviourTest, OverlappingLocksAreDecidedByTheNewest) {
  SoundBehaviour& voice = Voice("Overlapping", false, 0.5f);
  voice.PlaySound(&Clip("Half"), 0, false, false);    // locked until 1 s
  Seconds(0.5);
  voice.PlaySound(&Clip("Two"), 0, false, true);      // locked until 3 s
  Seconds(0.6);                                       // the first lock ends here
  // At 1.1 s the end of the first lock must not release the second. The voice is free only at 3.05
  // s, after 0.5 s for the start, 2 s of clip and a gap of 0.5 s.
  EXPECT_FALSE(voice.CanPlay());
  Seconds(1.95);
  EXPECT_TRUE(voice.CanPlay());
}

TEST_F(SoundBehaviourTest, ADelayedPlayIsGatedWhenItsDelayEndsAndStopDropsIt) {
  SoundBehaviour& voice = Voice("Delayed", true);
  voice.PlaySound(&Clip("One"), 0.5f, false, false);
  voice.PlaySound(&Clip("Four"), 0.2f, false, false);
  Seconds(0.3);
  EXPECT_EQ(voice.Source()->Clip(), &Clip("Four"));
  Seconds(0.3);  // the first one's delay ended while the source plays: dropped
  EXPECT_EQ(voice.Source()->Clip(), &Clip("Four"));

  // This one may interrupt, so the gate would let it through at the end of its delay. Only Stop
  // can be the reason that nothing plays.
  voice.PlaySound(&Clip("Two"), 0.5f, false, true);
  voice.Stop();
  Seconds(1);
  EXPECT_FALSE(voice.Source()->IsPlaying());

  // No clip plays the editor's clip again, looping.
  SoundBehaviour& own = Voice("Own", false);
  own.Source()->SetClip(&Clip("Half"));
  own.Stop();
  auto& go = own.gameObject();
  go.SetActive(false);
  // Added while the object is off and after the source has "Half", so this component finds that
  // clip as its own when it wakes. Playing "Two" first shows that the null clip returns to the
  // stored one and not to the last one played.
  auto& fresh = go.AddComponent<SoundBehaviour>();
  ReadFields(fresh, {{"_audioSource", {{"$ref", "Own"}}}});
  go.SetActive(true);
  fresh.PlaySound(&Clip("Two"), 0, false, true);
  fresh.PlaySound(nullptr, 0, true, true);
  EXPECT_EQ(fresh.Source()->Clip(), &Clip("Half"));
  EXPECT_TRUE(fresh.Source()->Loop());
}

class PhrasePlayerTest : public AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    voices_ = std::make_unique<Voices>(*this);
  }
  void TearDown() override {
    voices_.reset();
    AudioTest::TearDown();
  }
  std::unique_ptr<Voices> voices_;
};

TEST_F(PhrasePlayerTest, APhraseStartsOnlyWhenNothingHoldsItBack) {
  struct Case {
    const char* name;
    bool expected;
  };
  for (Case c : {Case{"free", true}, Case{"radio", false}, Case{"abducted", false}, Case{"paused", false},
                 Case{"busy, lower", false}, Case{"busy, equal", false}, Case{"busy, higher", true},
                 Case{"missing player", false}, Case{"missing phrase", false}, Case{"phrase without clip", false}}) {
    SCOPED_TRACE(c.name);
    // Released before the new set is built, so that two sets never exist at the same time on one
    // engine.
    voices_.reset();
    voices_ = std::make_unique<Voices>(*this);
    Voices& v = *voices_;
    SoundBehaviour& busy = Voice(std::string("Busy ") + c.name, true);
    ASSERT_TRUE(v.phrases.TryPlay(&busy, &Phrase("Four", "Line/A"), 3));
    std::string name = c.name;
    // The phrase on the busy voice runs in every case, yet "free" succeeds on the other voice at
    // the same priority 3. A phrase is therefore weighed against what its own player is saying,
    // not against other voices.
    ISoundPlayer* player = name.starts_with("busy") ? &busy : static_cast<ISoundPlayer*>(&v.voice);
    // The busy voice speaks at 3, so 2 is lower and 4 is higher. An equal priority is refused: a
    // phrase has to be strictly more important to replace another.
    int priority = name == "busy, lower" ? 2 : name == "busy, higher" ? 4 : 3;
    PhraseData* phrase = &Phrase("Two", "Line/B");
    if (name == "radio") v.radio.calling = true;
    if (name == "abducted") v.state.SetIsAbducted(true);
    if (name == "paused") v.pages.ChangePage(GamePageType::Pause);
    if (name == "missing player") player = nullptr;
    if (name == "missing phrase") phrase = nullptr;
    if (name == "phrase without clip") phrase = &Phrase("", "Line/B");
    EXPECT_EQ(v.phrases.TryPlay(player, phrase, priority), c.expected);
    if (c.expected) {
      EXPECT_EQ(v.messenger.DialogLine(), std::optional<std::string>("Bye"));
    } else if (player) {
      // A refusal must leave the player's source untouched. With a null player there is no source
      // to look at, hence the condition.
      EXPECT_NE(static_cast<SoundBehaviour*>(player)->Source()->Clip(), &Clip("Two"));
    }
  }
}

TEST_F(PhrasePlayerTest, TheSubtitleShowsForTheClipAndAnEmptyTranslationHidesTheLine) {
  Voices& v = *voices_;
  ASSERT_TRUE(v.phrases.TryPlay(&Phrase("One", "Line/A"), 1));
  EXPECT_EQ(v.messenger.DialogLine(), std::optional<std::string>("Hello"));
  EXPECT_TRUE(v.messenger.Dialog());
  // The priorities rise from 1 to 3, so each phrase may replace the one before it while that is
  // still playing.
  ASSERT_TRUE(v.phrases.TryPlay(&Phrase("Two", "Line/Empty"), 2));
  EXPECT_FALSE(v.messenger.DialogLine());
  ASSERT_TRUE(v.phrases.TryPlay(&Phrase("Half", "Line/B"), 3));
  // The last clip lasts 0.5 s, so the line is gone just after its end.
  Seconds(0.55);
  EXPECT_FALSE(v.messenger.DialogLine());
  EXPECT_FALSE(v.messenger.Dialog());
}

TEST_F(PhrasePlayerTest, TheCatchHidesTheLineAndStopsTheLastPlayerEvenLongAfter) {
  Voices& v = *voices_;
  SoundBehaviour& other = Voice("Other", false);
  v.catcher.catchEvent.Raise();  // nothing accepted yet: only the line is hidden
  ASSERT_TRUE(v.phrases.TryPlay(&other, &Phrase("Half", "Line/A"), 1));
  // The phrase is over by now, but its player is still remembered as the last one, and that is
  // what the catch stops.
  Seconds(1);
  other.Source()->Play();  // something else plays on it later
  v.catcher.catchEvent.Raise();
  EXPECT_FALSE(other.Source()->IsPlaying());
  // A player that is gone is skipped.
  Engine().GetWorld().Destroy(other.gameObject());
  // Lets the destruction take effect before the catch is raised with the remembered player gone.
  Engine().Step();
  v.catcher.catchEvent.Raise();
  EXPECT_FALSE(v.messenger.DialogLine());
}

TEST(SubtitleMixer, TheLastWeightedClipGivesTheTermAndTheAlphaIsTheSum) {
  testing_support::TestEngine engine;
  auto& go = engine->GetWorld().CreateGameObject("Subtitle");
  auto& localize = go.AddComponent<engine::localization::Localize>();
  auto& first = engine->GetWorld().CreateGameObject("First").AddComponent<engine::ui::Text>();
  auto& second = engine->GetWorld().CreateGameObject("Second").AddComponent<engine::ui::Text>();
  SubtitleBehaviour a, b;
  a.TMP = &first;
  a.Term = "Line/A";
  b.TMP = &second;
  b.Term = "Line/B";
  SubtitleTrackMixer mixer;
  engine::FrameData frame;
  frame.boundObject = &go;
  // Both clips have weight, so the later one gives the term and the text, and the alpha is 0.4 +
  // 0.6 = 1 on that text.
  std::vector<engine::MixerInput> inputs{{0.4f, true, 0, &a, nullptr}, {0.6f, true, 0, &b, nullptr}};
  mixer.ProcessFrame(frame, inputs);
  EXPECT_EQ(localize.Term(), "Line/B");
  EXPECT_FLOAT_EQ(second.Alpha(), 1.0f);
  // No clip under the play head: input 0's term at its weight 0.
  inputs = {{0, false, 0, &a, nullptr}, {0, false, 0, &b, nullptr}};
  mixer.ProcessFrame(frame, inputs);
  EXPECT_EQ(localize.Term(), "Line/A");
  EXPECT_FLOAT_EQ(first.Alpha(), 0.0f);
}

// Stands in for the listener: it counts the calls and keeps the values of the latest one only.
struct RecordingEars : IAntagonistEars {
  struct Noise {
    float radius = 0;
    int priority = 0;
    engine::Vector3 position{0, 0, 0};
  };
  void HearSound(float radius, int priority, const engine::Vector3& position) override {
    ++HeardCount;
    LastNoise = {radius, priority, position};
  }
  int HeardCount = 0;
  Noise LastNoise;
};

TEST_F(AudioTest, ANoiseGoesToTheEarsWithItsRadiusPriorityAndPosition) {
  RecordingEars ears;
  auto& go = Engine().GetWorld().CreateGameObject("Noise");
  go.transform().SetPosition({1, 2, 3});
  auto& noise = go.AddComponent<HearableSoundBehaviour>();
  ReadFields(noise, {{"_soundRadius", 4.5}, {"_soundPriority", 2}});
  // The call reports success even with no ears set. The count of 1 further down shows that this
  // noise was not stored and delivered later.
  EXPECT_TRUE(noise.TryInvoke());  // not injected: nobody hears it
  noise.Construct(&ears);
  // Called through the event interface, the way a list of events would reach it.
  EXPECT_TRUE(static_cast<IEvent&>(noise).TryInvoke());
  EXPECT_EQ(ears.HeardCount, 1);
  EXPECT_FLOAT_EQ(ears.LastNoise.radius, 4.5f);
  EXPECT_EQ(ears.LastNoise.priority, 2);
  EXPECT_EQ(ears.LastNoise.position, engine::Vector3(1, 2, 3));
}

TEST(VibrationDataSetData, ADelayLeavesPlayDelayedAndNoDelayClearsIt) {
  struct Case {
    bool delayedBefore;
    float delay;
    bool delayedAfter;
  };
  // A positive delay keeps the flag as it was and does not set it, as the first row shows; a delay
  // of 0 or less clears it.
  for (Case c : {Case{false, 2, false}, Case{true, 2, true}, Case{true, 0, false}, Case{true, -1, false}}) {
    VibrationData data;
    data.PlayDelayed = c.delayedBefore;
    data.SetData(VibrationDataConstants{0.5f, 0.5f, 1}, c.delay, 3);
    EXPECT_EQ(data.PlayDelayed, c.delayedAfter);
    EXPECT_FALSE(data.SetVibrationPresset);
    // The other overload, on the same object: it treats the delay alike, and the preset flag
    // records which of the two was used last.
    data.SetData(engine::HapticPreset::Warning, c.delay, 4);
    EXPECT_EQ(data.PlayDelayed, c.delayedAfter);
    EXPECT_TRUE(data.SetVibrationPresset);
    EXPECT_EQ(data.Priority, 4);
  }
}

}  // namespace
}  // namespace game
