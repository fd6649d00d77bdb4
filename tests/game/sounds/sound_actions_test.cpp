// The phrase and sound actions: their answers, and a one-shot action over a
// refused phrase that tries again on a later pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/sounds/sound_events.h"
#include "game/world/disposable_event.h"
#include "tests/support/game/audio_fixture.h"
#include "tests/support/game/test_doubles.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

using testing_support::SetField;

// Gives the actions a PhraseBehaviour on a Narrator object. What it says is heard on the shared
// phrase voice in voices_, not on the Narrator itself.
class SoundActionsTest : public audio_test::AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    voices_ = std::make_unique<Voices>(*this);
    auto& go = Engine().GetWorld().CreateGameObject("Narrator");
    emitter_ = &go.AddComponent<PhraseBehaviour>();
    // Needs voices_, so the services are created first.
    emitter_->Construct(voices_->phrases);
  }
  void TearDown() override {
    voices_.reset();
    AudioTest::TearDown();
  }
  // Builds a ready action that the caller owns; the emitter it points to belongs to the Narrator
  // object. The name hides the base fixture's Phrase, which is why the call inside is qualified.
  std::unique_ptr<PlayPhrase> Phrase(const std::string& clip) {
    auto action = std::make_unique<PlayPhrase>();
    action->PhraseBehaviourRef = emitter_;
    action->Phrase = &AudioTest::Phrase(clip, "Line/A");
    return action;
  }
  engine::AudioSource& PhraseVoice() { return *voices_->voice.Source(); }

  std::unique_ptr<Voices> voices_;
  PhraseBehaviour* emitter_ = nullptr;
};

// A refusal must not use the event up: TryInvoke returns false, the event stays undisposed and the
// list stops at the phrase. Once the call is over the same event runs through, is disposed, and
// refuses from then on.
TEST_F(SoundActionsTest, AOneShotPhraseRefusedDuringACallPlaysOnALaterPassAndThenNeverAgain) {
  engine::GameObject& go = Engine().GetWorld().CreateGameObject("Remark");
  auto& remark = go.AddComponent<DisposableEvent>();
  int after = 0;
  std::vector<engine::InterfaceRef<IEvent>> events;
  events.emplace_back(Phrase("One"));
  // Stands second in the list, so its counter moves only when the phrase before it was accepted.
  events.emplace_back(std::make_unique<testing_support::CountingEvent>(after, true));
  SetField(remark, "_condition", engine::InterfaceRef<IDisposeEventCondition>(std::make_unique<AllTrue>()));
  SetField(remark, "_events", std::move(events));

  voices_->radio.calling = true;
  EXPECT_FALSE(remark.TryInvoke());
  EXPECT_FALSE(remark.IsDisposed());
  EXPECT_EQ(after, 0) << "the refused phrase stops the list";
  EXPECT_FALSE(PhraseVoice().IsPlaying());

  voices_->radio.calling = false;
  EXPECT_TRUE(remark.TryInvoke());
  EXPECT_TRUE(remark.IsDisposed());
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(PhraseVoice().IsPlaying());

  // Lets the phrase run out first; otherwise the last check could not tell a replay from the tail
  // of the first playing.
  Seconds(1.5);
  EXPECT_FALSE(remark.TryInvoke());
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(PhraseVoice().IsPlaying()) << "used up, it asks for nothing";
}

// The two actions answer differently to the same refusal: the random one returns true as soon as
// it has a phrase to ask for, the fixed one reports whether it was accepted. Code that waits for a
// phrase to be played can therefore rely only on the fixed one.
TEST_F(SoundActionsTest, ARandomPhraseSaysItActedEvenWhenRefusedAndTheFixedOneDoesNot) {
  PlayRandomPhrase random;
  SetField(random, "_phraseBehaviour", engine::Ref<PhraseBehaviour>(emitter_));
  EXPECT_FALSE(random.TryInvoke()) << "an empty list";
  SetField(random, "_phrases",
           std::vector<engine::Ref<PhraseData>>{&AudioTest::Phrase("Two", "Line/A"), &AudioTest::Phrase("Four", "Line/B")});
  std::unique_ptr<PlayPhrase> fixed = Phrase("One");

  // During a call the fixed action must answer false, otherwise true; the random one is expected
  // to return true in both rows.
  const struct {
    bool calling;
    bool fixedAnswer;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.calling ? "during a call" : "free");
    voices_->radio.calling = c.calling;
    EXPECT_TRUE(random.TryInvoke());
    const bool played = PhraseVoice().IsPlaying();
    EXPECT_EQ(played, !c.calling);
    if (played) {
      // Either clip is right, since the choice is random; the test must not depend on which one
      // came.
      const std::string clip = PhraseVoice().Clip()->Name();
      EXPECT_TRUE(clip == "Two" || clip == "Four") << clip;
      // Frees the voice, so that the fixed action below is judged by the call alone and not by a
      // phrase still sounding.
      PhraseVoice().Stop();
    }
    EXPECT_EQ(fixed->TryInvoke(), c.fixedAnswer);
    PhraseVoice().Stop();
  }
}

// With a single record in the list the random choice is certain, so the test can check that the
// record's own Shot and Loop settings are followed.
TEST_F(SoundActionsTest, ARandomSoundPlaysOneRecordOfItsListAsTheSoundActionDoes) {
  SoundBehaviour& speaker = Voice("Speaker", false);
  PlayRandomSound random;
  SetField(random, "_soundBehaviour", engine::Ref<ISoundPlayer>(&speaker));
  EXPECT_FALSE(random.TryInvoke()) << "an empty list";
  EXPECT_FALSE(speaker.Source()->IsPlaying());

  Sound shot;
  shot.Clip = &Clip("Two");
  shot.Shot = true;
  SetField(random, "_sounds", std::vector<Sound>{shot});
  EXPECT_TRUE(random.TryInvoke());
  // The shot went to the one-shot list, as it does with the plain sound action.
  EXPECT_EQ(speaker.Source()->PlayingOneShots().size(), 1u);

  Sound looped;
  looped.Clip = &Clip("Half");
  looped.Loop = true;
  SetField(random, "_sounds", std::vector<Sound>{looped});
  EXPECT_TRUE(random.TryInvoke());
  // Time passes before the check so that it sees the loop at work and not just the start of the
  // clip.
  Seconds(1);
  EXPECT_TRUE(speaker.Source()->IsPlaying()) << "played with the record's loop";
  EXPECT_EQ(speaker.Source()->Clip(), &Clip("Half"));
}

}  // namespace
}  // namespace game
