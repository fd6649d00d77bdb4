/*
 * Runs phrase notifiers and the sound actions against simulated time and checks what is heard. A
 * notifier waits one gap, plays a phrase from its list on its own voice and keeps the animator's
 * Talk parameter on while the phrase lasts, then loops. The tests move the clock with Seconds and
 * read the audio source, the animator and the count of owned tasks. The last test invokes the
 * actions directly, and both kinds of phrase playing share the services in voices_.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "game/player/triggers/player_trigger.h"
#include "game/sounds/phrase_notification.h"
#include "game/sounds/sound_events.h"
#include "tests/support/game/audio_fixture.h"

namespace game {
namespace {

// Holds the phrase services and a minimal animator controller, with one idle state and the Bool
// parameter Talk, which is enough to watch the talking flag.
class NotifierTest : public audio_test::AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    voices_ = std::make_unique<Voices>(*this);
    engine::AnimatorLayerDefinition layer;
    layer.name = "Base";
    engine::AnimatorStateDefinition idle;
    idle.name = "Idle";
    layer.root.states = {idle};
    controller_.layers.push_back(layer);
    engine::AnimatorControllerParameter talk;
    talk.name = "Talk";
    talk.type = engine::AnimatorControllerParameterType::Bool;
    controller_.parameters.push_back(talk);
    // Build comes last, once the layer and the parameter are in the definition.
    controller_.Build();
  }
  void TearDown() override {
    // The voices were built on this fixture, so they go before the base class takes its parts
    // down.
    voices_.reset();
    AudioTest::TearDown();
  }
  // A talking notifier on its own voice with a gap of 2 s; in an area (a
  // trigger the player is not in) when asked.
  AnimatablePhraseNotification& Notifier(const std::string& name, bool inArea) {
    SoundBehaviour& voice = Voice(name, true);
    auto& go = voice.gameObject();
    // Kept inactive until the fields are read and Construct has run, so that activation finds the
    // notifier fully wired.
    go.SetActive(false);
    animator_ = &go.AddComponent<engine::Animator>();
    animator_->SetRuntimeAnimatorController(&controller_);
    go.AddComponent<PlayerTrigger>();
    auto& notifier = go.AddComponent<AnimatablePhraseNotification>();
    // The references all carry the same name, since voice, trigger and animator sit on one object.
    ReadFields(notifier, {{"_soundPlayer", {{"$ref", name}}}, {"_priority", 1}, {"_phraseGap", 2},
                          {"_phrases", engine::Json::array()}, {"_activateInArea", inArea},
                          {"_trigger", {{"$ref", name}}}, {"_animator", {{"$ref", name}}}});
    notifier.Construct(voices_->phrases);
    go.SetActive(true);
    return notifier;
  }
  std::unique_ptr<Voices> voices_;
  engine::AnimatorController controller_;
  // Belongs to the notifier made last; a second call to Notifier replaces it, so read it before
  // that.
  engine::Animator* animator_ = nullptr;
};

TEST_F(NotifierTest, TheFirstPhraseComesOneGapAfterTheStartAndTalksForItsLength) {
  AnimatablePhraseNotification& notifier = Notifier("Crow", false);
  notifier.AddPhrase(nullptr);  // ignored
  notifier.AddPhrase(&Phrase("One", "Line/A"));
  auto* source = notifier.GetComponent<engine::AudioSource>();
  notifier.PlayNotification();
  Seconds(1.9);
  EXPECT_FALSE(source->IsPlaying());
  Seconds(0.15);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(animator_->GetBool("Talk"));
  Seconds(0.5);
  notifier.Stop();  // the loop ends; the phrase sounding is not cut
  EXPECT_TRUE(source->IsPlaying());
  Seconds(0.55);
  EXPECT_FALSE(animator_->GetBool("Talk"));
  Seconds(3);
  EXPECT_FALSE(source->IsPlaying());  // no further phrase
}

TEST_F(NotifierTest, OutsideItsAreaItStaysSilentButKeepsItsLoop) {
  AnimatablePhraseNotification& notifier = Notifier("Owl", true);
  notifier.AddPhrase(&Phrase("Half", "Line/A"));
  auto* source = notifier.GetComponent<engine::AudioSource>();
  notifier.PlayNotification();
  // Covers two gaps of 2 s, so the loop has had two chances to speak and has skipped both.
  Seconds(4.1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(animator_->GetBool("Talk"));
  EXPECT_EQ(notifier.OwnedTaskCount(), 1u);  // still looping

  // An empty list ends the loop after its first gap; a disposed notifier never starts again.
  AnimatablePhraseNotification& empty = Notifier("Bat", false);
  empty.PlayNotification();
  Seconds(2.1);
  EXPECT_EQ(empty.OwnedTaskCount(), 0u);
  // With a phrase in the list, the silence below can only come from the disposal and not from an
  // empty list.
  empty.AddPhrase(&Phrase("Half", "Line/A"));
  empty.Dispose();
  empty.PlayNotification();
  Seconds(2.1);
  EXPECT_FALSE(empty.GetComponent<engine::AudioSource>()->IsPlaying());
}

TEST_F(NotifierTest, TheSoundActionsPlayThroughTheirEmitters) {
  SoundBehaviour& voice = Voice("Speaker", false);
  PlaySound play;
  ReadRecord(play, {{"_soundBehaviour", {{"$ref", "Speaker"}}},
                    {"_sound", {{"Clip", {{"$asset", "Audio/Clips/Two"}}}, {"Shot", true}}}});
  EXPECT_TRUE(play.TryInvoke());
  // A record marked Shot is played as a one-shot, so it is looked up in that list.
  EXPECT_EQ(voice.Source()->PlayingOneShots().size(), 1u);

  auto& emitterGo = Engine().GetWorld().CreateGameObject("Emitter");
  auto& emitter = emitterGo.AddComponent<PhraseBehaviour>();
  ReadFields(emitter, {{"_priority", 2}});
  emitter.Construct(voices_->phrases);
  PlayPhrase phrase;
  phrase.PhraseBehaviourRef = &emitter;
  phrase.Phrase = &Phrase("One", "Line/A");
  EXPECT_TRUE(phrase.TryInvoke());
  // The same action was accepted a moment ago; the call is the only thing that changed.
  voices_->radio.calling = true;
  EXPECT_FALSE(phrase.TryInvoke());  // refused during a call
}

}  // namespace
}  // namespace game
