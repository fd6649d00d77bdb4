// The farm's audio director and the antagonist's voice, read through the
// headless audio state: snapshots, the two music players and their swap, the
// cues, the voice's timing and its subtitles.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/antagonist/antagonist.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_ears_sensor.h"
#include "game/antagonist/antagonist_sound.h"
#include "game/antagonist/catch_player.h"
#include "game/antagonist/chase.h"
#include "game/antagonist/check_navmesh.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/ui/messenger.h"
#include "game/ui/pages/ui_page_changer.h"
#include "game/core/end/end_game_variants.h"
#include "game/core/run/game_state.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/player.h"
#include "game/presentation/audio/hearable_sound_behaviour.h"
#include "game/sounds/radio_call.h"
#include "game/ui/hints/hints_visualizer.h"
#include "tests/support/game/content_run.h"
#include "tests/support/game/fake_continuous.h"

namespace game {
namespace {

// A modal interaction that drives a vehicle, or one that changes the sound.
class FakeDrive : public player_test::FakeContinuous, public IDriving {
public:
  engine::Event<>& OnFinish() override { return finish; }
  bool IsDriving() const override { return true; }
  engine::Event<> finish;
};

class FarmDirector : public ContentRun {
protected:
  void SetUp() override {
    ContentRun::SetUp();
    ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
    ClickNewGame();
    ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
    ASSERT_TRUE(engine_->RunUntil([&] { return !SceneService<Player>().Locked(); }, 120));
    Seconds(0.6);  // the swap after the opening's end
  }
  void TearDown() override {
    EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "Exception"));
    ContentRun::TearDown();
  }
  void Seconds(double s) { engine_->RunFrames(static_cast<int>(s * 60 + 0.5)); }
  engine::GameObject* Find(const char* path) { return engine_->GetWorld().FindObject(path); }
  engine::AudioSource& SourceOf(const char* path) { return *Find(path)->GetComponent<engine::AudioSource>(); }
  engine::AudioClip* Clip(const std::string& key) { return &engine_->Content().LoadAsset<engine::AudioClip>(key); }
  std::string Snapshot() {
    auto* s = engine_->Content().LoadAsset<engine::AudioMixer>("Audio/Mixer").CurrentSnapshot();
    return s ? s->Name() : "none";
  }
  UIPageChanger& Pages() { return *Find("UI/Pages")->GetComponent<UIPageChanger>(); }
  SoundsPlayer& Gameplay() { return Project().Resolve<SoundsPlayer>("GameplayMusic"); }
  SoundsPlayer& Menu() { return Project().Resolve<SoundsPlayer>("MenuMusic"); }
  // "g" or "m" for the unpaused player(s).
  std::string Playing() { return std::string(Gameplay().Pause() ? "" : "g") + (Menu().Pause() ? "" : "m"); }
};

TEST_F(FarmDirector, TheSceneStartsOnGameWithItsThemeAndThePausePageSwapsToTheMenuMusic) {
  EXPECT_EQ(Snapshot(), "Game");
  EXPECT_EQ(Gameplay().CurrentClip(), Clip("Audio/Clips/Music/FarmTheme"));
  EXPECT_EQ(Playing(), "g");

  Pages().MoveToState(GamePageType::Pause);
  EXPECT_EQ(Snapshot(), "Menu");
  EXPECT_EQ(Menu().CurrentClip(), Clip("Audio/Clips/Music/Menu"));
  EXPECT_TRUE(engine::AudioListener::Pause());
  EXPECT_EQ(Playing(), "g");
  Seconds(0.45);
  EXPECT_EQ(Playing(), "g");
  Seconds(0.1);  // half a second later, on unscaled time
  EXPECT_EQ(Playing(), "m");
  EXPECT_TRUE(Menu().IsPlaying());
  float menuTime = Menu().MusicSource()->Time();
  EXPECT_GT(menuTime, 0.0f);

  // The settings page keeps the menu clip and starts no swap.
  Pages().MoveToState(GamePageType::Settings);
  EXPECT_GE(Menu().MusicSource()->Time(), menuTime);
  Seconds(0.6);
  EXPECT_EQ(Playing(), "m");
  // Hints and Rate change nothing.
  Pages().MoveToState(GamePageType::Hints);
  EXPECT_EQ(Snapshot(), "Menu");

  Pages().MoveToState(GamePageType::Game);
  EXPECT_EQ(Snapshot(), "Game");
  EXPECT_FALSE(engine::AudioListener::Pause());
  Seconds(0.55);
  EXPECT_EQ(Playing(), "g");

  // Every return from the game page restarts the menu clip; going back before the
  // swap lands cancels it.
  Pages().MoveToState(GamePageType::Pause);
  EXPECT_LT(Menu().MusicSource()->Time(), 0.05f);
  Seconds(0.2);
  Pages().MoveToState(GamePageType::Game);
  Seconds(0.4);  // the first swap would have landed here
  EXPECT_EQ(Playing(), "g");
  Seconds(0.2);
  EXPECT_EQ(Playing(), "g");
}

TEST_F(FarmDirector, TheGamePageDuringACallGoesBackToTheRadioSnapshot) {
  RadioCall& radio = SceneService<RadioCall>();
  RadioZone& zone = *Find("Radio/FarmCall")->GetComponent<RadioZone>();
  zone.OnEnter.Raise(zone);
  ASSERT_TRUE(radio.IsCalling());
  EXPECT_EQ(Snapshot(), "RadioZone");
  Pages().MoveToState(GamePageType::Pause);
  EXPECT_EQ(Snapshot(), "Menu");
  Pages().MoveToState(GamePageType::Game);
  EXPECT_EQ(Snapshot(), "RadioZone");
  ASSERT_TRUE(engine_->RunUntil([&] { return !radio.IsCalling(); }, 7 * 60));
  EXPECT_EQ(Snapshot(), "Game");
}

TEST_F(FarmDirector, ThePausePageAtTheGameOverSilencesBothMusics) {
  SceneService<EndGameVariants>().GameEnded = true;  // the game-over view is up
  Pages().MoveToState(GamePageType::Pause);
  Seconds(0.6);
  EXPECT_EQ(Playing(), "");
  SceneService<EndGameVariants>().GameEnded = false;
  Pages().MoveToState(GamePageType::Game);
  Pages().MoveToState(GamePageType::Pause);
  Seconds(0.6);
  EXPECT_EQ(Playing(), "m");
}

TEST_F(FarmDirector, TheMenuPlayerFadedOutByTheNewGameIsRaisedBackWhilePaused) {
  // The new game faded it to 0 in the menu; two seconds into the scene it rises over two.
  EXPECT_TRUE(Menu().Pause());
  ASSERT_TRUE(engine_->RunUntil([&] { return Menu().Volume() == 1; }, 5 * 60));
  EXPECT_TRUE(Menu().Pause());
}

TEST_F(FarmDirector, ModalInteractionsRadioAndChaseMoveTheMixerAndTheMusic) {
  ContinuousControl& control = SceneService<ContinuousControl>();
  RadioCall& radio = SceneService<RadioCall>();
  Chase& chase = SceneService<Chase>();

  // A sound-changing interaction: "CutScene", and back to "Game" at its end.
  player_test::FakeContinuous plain;
  plain.data.ChangeData(&plain, &plain, &plain, true, true, true, false, false, false);
  control.EnterContinious(plain);
  EXPECT_EQ(Snapshot(), "CutScene");
  control.ExitContinious(plain);
  EXPECT_EQ(Snapshot(), "Game");

  // Driving: "Drive" with the driving music; a radio call's end returns to "Drive".
  FakeDrive car;
  control.EnterContinious(car);
  EXPECT_EQ(Snapshot(), "Drive");
  Seconds(2.1);
  EXPECT_EQ(Gameplay().CurrentClip(), Clip("Audio/Clips/Music/Driving"));
  radio.OnCallStart().Raise();
  EXPECT_EQ(Snapshot(), "RadioZone");
  radio.OnCallEnd().Raise();
  EXPECT_EQ(Snapshot(), "Drive");
  // A chase that ends while driving goes back to the driving music.
  chase.OnChaseStarted.Raise();
  Seconds(2.1);
  EXPECT_EQ(Gameplay().CurrentClip(), Clip("Audio/Clips/Music/Chase"));
  chase.OnChaseEnded.Raise();
  Seconds(2.1);
  EXPECT_EQ(Gameplay().CurrentClip(), Clip("Audio/Clips/Music/Driving"));
  control.ExitContinious(car);
  EXPECT_EQ(Snapshot(), "Game");
  Seconds(2.1);
  EXPECT_EQ(Gameplay().CurrentClip(), Clip("Audio/Clips/Music/FarmTheme"));

  // A chase brings the chase music, the catch a scream on the shared source.
  chase.OnChaseStarted.Raise();
  Seconds(2.1);
  EXPECT_EQ(Gameplay().CurrentClip(), Clip("Audio/Clips/Music/Chase"));
  SceneService<CatchPlayer>().OnCatch().Raise();
  auto shots = SourceOf("ProjectContext/UIAudio").PlayingOneShots();
  ASSERT_FALSE(shots.empty());
  EXPECT_TRUE(shots.back().clip == Clip("Audio/Clips/Cues/Catch1") || shots.back().clip == Clip("Audio/Clips/Cues/Catch2"));

  // The hint cue sounds once per cooldown.
  auto& hints = SceneService<HintsVisualizer>();
  size_t before = SourceOf("ProjectContext/UIAudio").PlayingOneShots().size();
  hints.OnHintChanged.Raise();
  hints.OnHintChanged.Raise();
  EXPECT_EQ(SourceOf("ProjectContext/UIAudio").PlayingOneShots().size(), before + 1);
}

class AntagonistVoice : public FarmDirector {
protected:
  AntagonistSound& Voice() { return SceneService<AntagonistSound>(); }
  engine::AudioSource& VoiceSource() { return SourceOf("Antagonist/Audio/Voice"); }
  float Now() { return static_cast<float>(engine::Time::TimeSinceStart()); }
  void Noise() { SceneService<AntagonistEarsSensor>().OnHearSound.Raise(HearableSound{0, {0, 0, 0}}); }
  bool Reacted() { return VoiceSource().Clip() == Clip("Audio/Clips/Voice/Antagonist/Reaction1"); }
};

TEST_F(AntagonistVoice, ANoiseIsAnsweredOnlyWellBeforeTheNextRegularPhrase) {
  Project().Resolve<GameState>().SetCanSeePlayer(false);  // it patrols and never chases here
  ASSERT_NE(SceneService<Antagonist>().EnemyState(), EnemyState::Disabled);
  Seconds(20);  // the first regular phrase
  EXPECT_TRUE(VoiceSource().Clip() == Clip("Audio/Clips/Voice/Antagonist/Patrol1") ||
              VoiceSource().Clip() == Clip("Audio/Clips/Voice/Antagonist/Patrol2"));
  ASSERT_TRUE(engine_->RunUntil([&] { return Voice().NextDelay() - Now() < 2.0f; }, 30 * 60));
  Noise();
  EXPECT_FALSE(Reacted());
  // Right after the regular phrase: it still sounds (plus 3 s), no reaction.
  ASSERT_TRUE(engine_->RunUntil([&] { return Voice().NextDelay() - Now() > 10.5f; }, 30 * 60));
  Noise();
  EXPECT_FALSE(Reacted());
  // Well before the next one and after the last: a reaction.
  Seconds(5.5);
  ASSERT_GT(Voice().NextDelay() - Now(), 3.5f);
  Noise();
  EXPECT_TRUE(Reacted());
}

TEST_F(AntagonistVoice, TheCatchCryIsFollowedByOneFullDelay) {
  SceneService<CatchPlayer>().OnCatch().Raise();
  EXPECT_EQ(VoiceSource().Clip(), Clip("Audio/Clips/Voice/Antagonist/Catch1"));
  float delay = Voice().NextDelay() - Now();
  EXPECT_GE(delay, 10);
  EXPECT_LT(delay, 20);
  EXPECT_NEAR(delay, std::round(delay), 0.02f);  // whole seconds: the cry's 2.3 s are not added
}

TEST_F(AntagonistVoice, SubtitlesShowOnlyNearAndNeverOverAnotherLineOrACall) {
  Messenger& messenger = SceneService<Messenger>();
  Player& player = SceneService<Player>();
  engine::Vector3 antagonist = Find("Antagonist")->transform().Position();
  // Far: no subtitle.
  player.SetPosition(antagonist + engine::Vector3(0, 0, 12));
  SceneService<CatchPlayer>().OnCatch().Raise();
  EXPECT_FALSE(messenger.DialogLine());
  // Near: the subtitle.
  Seconds(3);
  player.SetPosition(antagonist + engine::Vector3(0, 0, 3));
  SceneService<CatchPlayer>().OnCatch().Raise();
  EXPECT_EQ(messenger.DialogLine(), std::optional<std::string>("Got you."));
  // Another line showing, or a call: none.
  messenger.HideDialogMessage();
  SceneService<RadioCall>().OnCallStart().Raise();
  Seconds(3);
  player.SetPosition(antagonist + engine::Vector3(0, 0, 3));
  SceneService<Antagonist>().OnStateChanged.Raise(EnemyState::Stun);  // a stun cries at once
  EXPECT_EQ(VoiceSource().Clip(), Clip("Audio/Clips/Voice/Antagonist/Hit1"));
}

TEST_F(AntagonistVoice, APlayerLostPhraseOnlyOffTheMesh) {
  CheckNavmesh& navmesh = SceneService<CheckNavmesh>();
  Chase& chase = SceneService<Chase>();
  Seconds(3);
  if (navmesh.PlayerAtNavmesh()) {
    chase.OnChaseEnded.Raise();
    EXPECT_NE(VoiceSource().Clip(), Clip("Audio/Clips/Voice/Antagonist/Lose1"));
  }
  Player& player = SceneService<Player>();
  player.SetPosition({0, 30, 0});
  ASSERT_TRUE(engine_->RunUntil([&] { return !navmesh.PlayerAtNavmesh(); }, 30));
  chase.OnChaseEnded.Raise();
  EXPECT_EQ(VoiceSource().Clip(), Clip("Audio/Clips/Voice/Antagonist/Lose1"));
}

TEST_F(AntagonistVoice, ANoiseOfRadiusFiveIsHeardOnlyStrictlyNearer) {
  AntagonistEarsSensor& ears = SceneService<AntagonistEarsSensor>();
  int heard = 0;
  ears.OnHearSound.Subscribe([&](const HearableSound&) { ++heard; });
  engine::Vector3 antagonist = Find("Antagonist")->transform().Position();
  auto& go = engine_->GetWorld().CreateGameObject("Noise");
  auto& noise = go.AddComponent<HearableSoundBehaviour>();
  noise.Construct(&ears);
  go.transform().SetPosition(antagonist + engine::Vector3(5, 0, 0));
  noise.TryInvoke();
  EXPECT_EQ(heard, 0);
  go.transform().SetPosition(antagonist + engine::Vector3(4.9f, 0, 0));
  noise.TryInvoke();
  EXPECT_EQ(heard, 1);
}

TEST_F(AntagonistVoice, FootstepsSoundTheSurfaceUnderTheBody) {
  engine::AudioSource& steps = SourceOf("Antagonist/Audio/Steps");
  SceneService<AntagonistBody>().OnStep();
  ASSERT_FALSE(steps.PlayingOneShots().empty());
  auto* clip = steps.PlayingOneShots().back().clip;
  // The ground's steps, or the common surface's when the ray finds none.
  EXPECT_TRUE(clip == Clip("Audio/Clips/Steps/Ground1") || clip == Clip("Audio/Clips/Steps/Ground2") ||
              clip == Clip("Audio/Clips/Steps/Common1"));
}

}  // namespace
}  // namespace game
