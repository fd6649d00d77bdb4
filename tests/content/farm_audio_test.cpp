// The farm's audio, read through the headless audio state: the theme, the
// radio call armed in content, the pause-wait phrase, the steps by surface, the
// narrator's rules and the haptics.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/input/input_source.h"
#include "engine/localization/localize.h"
#include "engine/platform/files.h"
#include "engine/platform_services/haptics.h"
#include "engine/runtime/engine.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/scene/world.h"
#include "game/antagonist/player_abduction.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/serialization/save_file_format.h"
#include "game/base/ui/messenger.h"
#include "game/ui/pages/ui_page_changer.h"
#include "game/composition/narrator/gameplay_timers_update.h"
#include "game/core/narrator/states_extension.h"
#include "game/core/run/game_state.h"
#include "game/player/player.h"
#include "game/presentation/audio/phrase_player.h"
#include "game/presentation/tweens/slide_animation.h"
#include "game/publisher/advertisement.h"
#include "game/sounds/radio_call.h"
#include "game/sounds/test_haptic.h"
#include "game/sounds/vibrations.h"
#include "game/sounds/zone_sounds.h"
#include "game/world/scene_collectables.h"
#include "tests/support/game/content_run.h"
#include "tests/support/game/farm_input_run.h"
#include "tests/support/game/fake_continuous.h"

namespace game {
namespace {

using engine::LogLevel;

// Runs on the plain content fixture because it begins in the menu, while the farm fixture below
// starts in the farm.
TEST_F(ContentRun, TheNewGameButtonClicksOnTheSharedOneShotSource) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  engine::Engine* engine = engine_.get();
  engine->RunFrames(2);
  ClickNewGame();
  // Looked up after the click under the project's context, not under the menu's canvas: the sound
  // belongs to a source that the menu does not own.
  auto* ui = engine->GetWorld().FindObject("ProjectContext/UIAudio")->GetComponent<engine::AudioSource>();
  ASSERT_FALSE(ui->PlayingOneShots().empty());
  // Clips are compared by address, here and throughout: loading a key again gives the same asset
  // object.
  EXPECT_EQ(ui->PlayingOneShots().back().clip, &engine->Content().LoadAsset<engine::AudioClip>("Audio/Clips/UI/BigClick"));
}

// Starts each test on the farm with the player free and fresh haptics. The helpers reach sources,
// clips and phrases by path or key, and time passes only when a test runs frames, so the moments
// checked below are exact to a frame.
class FarmAudio : public FarmInputRun {
protected:
  void SetUp() override {
    // The haptics state is global and some tests switch it off, so it is reset before the run
    // starts; otherwise the order of the tests would decide whether anything vibrates.
    engine::Haptics::Reset();
    FarmInputRun::SetUp();
    // The opening cut-scene holds the player, then hands it back.
    ASSERT_TRUE(engine_->RunUntil([&] { return !SceneService<Player>().Locked(); }, 120));
  }
  // Sixty frames to the second. The added half rounds to the nearest frame: 5.1 s gives 306 frames
  // even if the product comes out slightly below 306, where plain truncation would give 305.
  void Seconds(double s) { engine_->RunFrames(static_cast<int>(s * 60 + 0.5)); }
  engine::GameObject* Find(const char* path) { return engine_->GetWorld().FindObject(path); }
  engine::AudioSource& SourceOf(const char* path) { return *Find(path)->GetComponent<engine::AudioSource>(); }
  engine::AudioClip* Asset(const std::string& key) { return &engine_->Content().LoadAsset<engine::AudioClip>(key); }
  UIPageChanger& Pages() { return *Find("UI/Pages")->GetComponent<UIPageChanger>(); }
  PhraseData* Phrase(const std::string& key) { return &engine_->Content().LoadAsset<PhraseData>(key); }
  // Makes the whole game's collectables as many as given.
  void SetMaxCollectables(int count) {
    // Feeds a single field through the same reading that content uses, so the setting changes
    // without a second content file. Call it before collecting, because the count decides which
    // collectable is the last.
    engine::ContentContext context{engine_->Content(), "test", "OtherGameSettings", nullptr};
    const engine::Json fields = {{"_maxCollectables", count}};
    engine::ContentReader reader(context, fields);
    Project().Resolve<OtherGameSettings>().Fields(reader);
  }
  // Interacts directly, so the player need not stand near the item.
  void Collect(const char* path) { Find(path)->GetComponent<CollectableItem>()->Interact(SceneService<Player>()); }
};

TEST_F(FarmAudio, TheThemeFadesInOnTheGameplayPlayer) {
  SoundsPlayer& gameplay = Project().Resolve<SoundsPlayer>("GameplayMusic");
  EXPECT_EQ(gameplay.CurrentClip(), Asset("Audio/Clips/Music/FarmTheme"));
  EXPECT_TRUE(gameplay.IsPlaying());
  // Ninety frames, enough for the fade to reach full volume.
  Seconds(1.5);
  EXPECT_FLOAT_EQ(gameplay.Volume(), 1);
  EXPECT_FALSE(log_->Contains(LogLevel::Error, "Cannot get music for this scene"));
}

// Walks into the zone for real and follows the call from outside: its events, the handheld model,
// the voice and the subtitle have to start and end together.
TEST_F(FarmAudio, TheArmedZoneRunsTheRadioCallWithItsSubtitle) {
  RadioCall& radio = SceneService<RadioCall>();
  std::vector<std::string> events;
  // The text records what IsCalling says while the event is being raised. The plain "start" and
  // "end" expected below mean that the flag is set after the start event and cleared before the
  // end event, an order that listeners may depend on.
  radio.OnCallStart().Subscribe([&] { events.push_back(radio.IsCalling() ? "start (calling)" : "start"); });
  radio.OnCallEnd().Subscribe([&] { events.push_back(radio.IsCalling() ? "end (calling)" : "end"); });
  engine::GameObject* model = nullptr;  // under the camera's rotation node now
  // The search includes inactive objects, since the model is hidden until a call, and goes by name
  // because the model has been moved under the camera.
  for (SlideAnimation* slide : engine_->GetWorld().FindObjectsOfType<SlideAnimation>(true))
    if (slide->gameObject().Name() == "Radio") model = &slide->gameObject();
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->ActiveInHierarchy());

  // A quarter turn to the left, then a walk into the zone.
  Hold("LookHorizontal", -40, 36);
  Hold("MovementForward", 1, 60);
  ASSERT_TRUE(radio.IsCalling());
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  EXPECT_TRUE(model->ActiveInHierarchy());
  engine::AudioSource& voice = SourceOf("Radio/FarmCall/Dialogue");
  EXPECT_TRUE(voice.IsPlaying());
  auto* subtitle = Find("Radio/FarmCall/Dialogue")->GetComponent<engine::localization::Localize>();
  // The subtitle is a localization term, not the shown text, so the check holds in any language.
  // It becomes empty when the call ends.
  EXPECT_EQ(subtitle->Term(), "Radio/FarmCall");
  // No phrase during the call.
  EXPECT_FALSE(SceneService<PhrasePlayer>().TryPlay(Phrase("Audio/Phrases/Narrator/LongTime"), 9));

  // Allows 7 s at 60 frames each for the dialogue to finish.
  ASSERT_TRUE(engine_->RunUntil([&] { return !radio.IsCalling(); }, 7 * 60));
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
  EXPECT_FALSE(model->ActiveInHierarchy());
  EXPECT_EQ(subtitle->Term(), "");

  // The zone is used: walking out and in again is silent.
  Hold("MovementForward", -1, 40);
  Hold("MovementForward", 1, 40);
  EXPECT_FALSE(radio.IsCalling());
  EXPECT_EQ(events.size(), 2u);
}

// Two pauses of 10 s make 20 s in all, yet the time is not over, because the second pause counts
// from zero. Another 5.1 s brings that pause to 15.1 s, just past the limit of 15.
TEST_F(FarmAudio, FifteenSecondsPausedBringThePauseWaitPhraseAtTheUnpause) {
  engine::AudioSource& voice = SourceOf("Audio/PhraseSound");
  Pages().MoveToState(GamePageType::Pause);
  Seconds(10);
  Pages().MoveToState(GamePageType::Game);
  Pages().MoveToState(GamePageType::Pause);
  Seconds(10);  // the count starts again at every pause
  EXPECT_FALSE(SceneService<GameplayTimersUpdate>().IsPauseTimeOver());
  Seconds(5.1);
  EXPECT_TRUE(SceneService<GameplayTimersUpdate>().IsPauseTimeOver());
  EXPECT_FALSE(voice.IsPlaying());  // refused while paused: it waits for the unpause
  Pages().MoveToState(GamePageType::Game);
  EXPECT_EQ(voice.Clip(), Asset("Audio/Clips/Voice/Narrator/PauseWait"));
  EXPECT_TRUE(voice.IsPlaying());
  // The phrase has to bring its subtitle as well as its clip.
  EXPECT_EQ(SceneService<Messenger>().DialogLine(), std::optional<std::string>("Are you still with me?"));
  EXPECT_TRUE(Project().Resolve<StatesExtension>().PauseWaitPlayed);
}

// The timer counts milliseconds: 8 s away must read 8000, not 16000, which is what counting the
// same absence twice would give. Eight seconds stay below the 15 s limit and twenty pass it.
TEST_F(FarmAudio, TimeInTheBackgroundCountsOnceAndTwentySecondsFireOnReturn) {
  Timer& pauseTimer = Project().Resolve<Timer>("PauseTimer");
  engine_->SimulateBackground(8);
  EXPECT_FLOAT_EQ(pauseTimer.CurrentTime(), 8000);
  EXPECT_FALSE(pauseTimer.TimeOver());
  engine_->SimulateBackground(20);
  EXPECT_TRUE(pauseTimer.TimeOver());
  // Not paused: the phrase plays on the return.
  EXPECT_EQ(SourceOf("Audio/PhraseSound").Clip(), Asset("Audio/Clips/Voice/Narrator/PauseWait"));
}

TEST_F(FarmAudio, StepsSoundByTheSurfaceAndCrouchedStepsAreQuieter) {
  engine::AudioSource& steps = SourceOf("Player/Audio/Steps");
  const float volume = steps.Volume();
  // A step on this surface may use either clip, so the test accepts both.
  std::vector<engine::AudioClip*> ground{Asset("Audio/Clips/Steps/Ground1"), Asset("Audio/Clips/Steps/Ground2")};
  bool stepped = false;
  // The axis is set and released by hand instead of held for a fixed time, so that the loop can
  // look at the source after every frame. A short step sound could start and finish unseen within
  // a longer run.
  source_->SetValue("MovementForward", -1);
  for (int i = 0; i < 90 && !stepped; ++i) {
    engine_->RunFrames(1);
    for (const auto& shot : steps.PlayingOneShots())
      stepped = stepped || shot.clip == ground[0] || shot.clip == ground[1];
  }
  source_->SetValue("MovementForward", 0);
  EXPECT_TRUE(stepped);
  EXPECT_FLOAT_EQ(steps.Volume(), volume);
  Tap("Crouch");
  // Crouching divides the source's own volume by 2.5. The second tap has to bring back the
  // starting value, so the division must not build up over repeated crouches.
  EXPECT_FLOAT_EQ(steps.Volume(), volume / 2.5f);
  EXPECT_EQ(SourceOf("Player/Audio/SFX").PlayingOneShots().back().clip, Asset("Audio/Clips/Cues/Crouch"));
  Tap("Crouch");
  EXPECT_FLOAT_EQ(steps.Volume(), volume);
}

// Which narrator phrase each trigger tries, on the farm's phrase voice.
TEST_F(FarmAudio, TheNarratorRulesTryTheirPhrase) {
  StatesExtension& states = Project().Resolve<StatesExtension>();
  engine::AudioSource& voice = SourceOf("Audio/PhraseSound");
  GameplayTimersUpdate& timers = SceneService<GameplayTimersUpdate>();
  Advertisement& ads = Project().Resolve<Advertisement>();
  GameState& run = Project().Resolve<GameState>();

  // The tasks timer: the long-time phrase, once.
  timers.OnTasksTimeOver.Raise();
  EXPECT_TRUE(states.LongTimeReady);
  EXPECT_TRUE(states.LongTimePlayed);
  EXPECT_EQ(voice.Clip(), Asset("Audio/Clips/Voice/Narrator/LongTime"));
  timers.OnTasksTimeOver.Raise();  // once played, never again
  // Silenced and given five seconds, so the IsPlaying checks below speak of the next triggers and
  // not of the long-time clip.
  voice.Stop();
  Seconds(5);

  // Fewer interstitials than needed: nothing.
  ads.OnSuccess.Raise();
  EXPECT_FALSE(states.AdsPhrasePlayed);
  EXPECT_FALSE(voice.IsPlaying());

  // The last-life phrase: only with one life left.
  SceneService<PlayerAbduction>().OnAbductAnimationEnd().Raise();
  // Compared with the run's own count of lives, so the rule is checked in both directions: played
  // with one life left, not played otherwise.
  EXPECT_EQ(states.LastLifePlayed, run.Lifes() == 1);
  EXPECT_FALSE(voice.IsPlaying());

  // A refused pause-wait phrase is tried again at the unpause and at a state start.
  Pages().MoveToState(GamePageType::Pause);
  // Raised while paused, the phrase is refused but remembered: Ready is set and Played is not.
  // Returning to the game page is what plays it.
  timers.OnPauseTimeOver.Raise();
  EXPECT_TRUE(states.PauseWaitReady);
  EXPECT_FALSE(states.PauseWaitPlayed);
  Pages().MoveToState(GamePageType::Game);
  EXPECT_TRUE(states.PauseWaitPlayed);
  EXPECT_EQ(voice.Clip(), Asset("Audio/Clips/Voice/Narrator/PauseWait"));

  // Clear keeps the played ads phrase and resets the six others.
  states.AdsPhrasePlayed = true;
  states.Clear();
  EXPECT_TRUE(states.AdsPhrasePlayed);
  // Joined with "or", so one flag left standing is enough to fail.
  EXPECT_FALSE(states.PauseWaitPlayed || states.PauseWaitReady || states.LongTimePlayed || states.LongTimeReady ||
               states.LastLifePlayed || states.AdsPhraseReady);
}

TEST_F(FarmAudio, TheRunSavesThreeNarratorFlags) {
  StatesExtension& states = Project().Resolve<StatesExtension>();
  states.AdsPhraseReady = true;
  states.LastLifePlayed = true;
  states.PauseWaitPlayed = true;  // not saved
  // Saves, reads the file's exact text, then clears and loads, so writing and reading are checked
  // separately.
  ASSERT_TRUE(states.Save());
  auto bytes = engine::Files::ReadAll("GameProgress/StatesExtension.gd");
  ASSERT_TRUE(bytes);
  // The view does not own its characters, so the payload is compared while bytes is still in
  // scope.
  std::string_view text;
  std::string error;
  ASSERT_TRUE(DecodeSaveFile(*bytes, text, error)) << error;
  // The whole text is compared, so a renamed, reordered or additional field fails here. Saves that
  // already exist depend on these names.
  EXPECT_EQ(text, R"({"Data":{"AdsPhraseReady":true,"AdsPhrasePlayed":false,"LastLifePlayed":true}})");
  // Clears the two flags that are expected to return, so finding them set after the load proves
  // that they came from the file.
  states.Clear();
  ASSERT_TRUE(states.TryLoad());
  EXPECT_TRUE(states.AdsPhraseReady);
  EXPECT_TRUE(states.LastLifePlayed);
  EXPECT_FALSE(states.PauseWaitPlayed);
}

TEST_F(FarmAudio, ButtonsVibrateAndTheSwitchSilencesThem) {
  // A reference to the live record of haptic calls, so its size grows as frames run and ClearCalls
  // empties the same list.
  auto& calls = engine::Haptics::Headless().Calls();
  engine::Haptics::Headless().ClearCalls();
  Tap("Crouch");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, engine::HapticsCall::Kind::Preset);
  EXPECT_EQ(calls[0].preset, engine::HapticPreset::SoftImpact);
  // Six frames are short of the preset's 0.15 s, which is nine; the next six pass it, and the stop
  // appears as a second entry.
  Seconds(0.1);
  EXPECT_EQ(calls.size(), 1u);
  Seconds(0.1);  // a preset is stopped 0.15 s after it starts
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].kind, engine::HapticsCall::Kind::Stop);
  engine::Haptics::SetHapticsEnabled(false);
  Tap("Crouch");
  Seconds(0.3);
  // Still two: with the switch off, neither a new preset nor a later stop is recorded.
  EXPECT_EQ(calls.size(), 2u);
}

// Starts calls by raising the zone's event instead of walking in, which lets a test start a second
// call while one is running. The counters tell how many starts and ends the listeners heard.
class FarmRadio : public FarmAudio {
protected:
  void SetUp() override {
    FarmAudio::SetUp();
    zone_ = Find("Radio/FarmCall")->GetComponent<RadioZone>();
    // Inactive objects are included because the model is hidden when no call runs.
    for (SlideAnimation* slide : engine_->GetWorld().FindObjectsOfType<SlideAnimation>(true))
      if (slide->gameObject().Name() == "Radio") model_ = &slide->gameObject();
    ASSERT_NE(model_, nullptr);
    RadioCall& radio = SceneService<RadioCall>();
    radio.OnCallStart().Subscribe([&] { ++starts_; });
    radio.OnCallEnd().Subscribe([&] { ++ends_; });
  }
  RadioZone* zone_ = nullptr;
  engine::GameObject* model_ = nullptr;
  int starts_ = 0, ends_ = 0;
};

// Two starts share a single end: the newer call takes over, and the skipped dialogue must not
// report an end, or listeners would treat the radio as free in the middle of a call.
TEST_F(FarmRadio, ANewerCallSkipsTheRunningDialogueWithoutEndingTheCall) {
  RadioCall& radio = SceneService<RadioCall>();
  auto* dialogue = Find("Radio/FarmCall/Dialogue")->GetComponent<engine::AudioSource>();
  zone_->OnEnter.Raise(*zone_);
  // Three seconds in, the dialogue is still running, so the second event really does interrupt it.
  Seconds(3);
  EXPECT_TRUE(dialogue->IsPlaying());
  zone_->OnEnter.Raise(*zone_);  // the first dialogue is skipped; only the newer call ends
  EXPECT_EQ(starts_, 2);
  EXPECT_EQ(ends_, 0);
  EXPECT_TRUE(radio.IsCalling());
  EXPECT_TRUE(model_->ActiveInHierarchy());
  ASSERT_TRUE(engine_->RunUntil([&] { return !radio.IsCalling(); }, 7 * 60));
  EXPECT_EQ(ends_, 1);
}

TEST_F(FarmRadio, AModalInteractionHidesTheModelOnlyWhileCalling) {
  ContinuousControl& control = SceneService<ContinuousControl>();
  player_test::FakeContinuous modal;
  control.OnContiniousStart.Raise(modal);  // no call: the model stays as it is
  // The end of an interaction brings the model back during a call; outside one it must leave the
  // model hidden.
  control.OnContiniousEnd.Raise();
  EXPECT_FALSE(model_->ActiveInHierarchy());

  zone_->OnEnter.Raise(*zone_);
  control.OnContiniousStart.Raise(modal);  // slides away over 2 s, then hides
  Seconds(1);
  EXPECT_TRUE(model_->ActiveInHierarchy());
  // 2.1 s in all, just past the 2 s slide. At 1 s the model had to be still visible, so it is
  // hidden at the end of the slide and not at its start.
  Seconds(1.1);
  EXPECT_FALSE(model_->ActiveInHierarchy());
  EXPECT_TRUE(SceneService<RadioCall>().IsCalling());  // the call goes on
  // The call outlived the interaction, so the model returns at once, without any frames run in
  // between.
  control.OnContiniousEnd.Raise();
  EXPECT_TRUE(model_->ActiveInHierarchy());
}

// Follows one hold by its times. The first would end at 1 s; the second replaces it at 0.5 s and
// ends at 1.5 s. So there is no stop at 1.1 s and exactly one at 1.6 s.
TEST_F(FarmAudio, AnEqualVibrationReplacesWithOneStopAndAWeakerOneIsDropped) {
  Vibrations& vibrations = SceneService<Vibrations>();
  auto& calls = engine::Haptics::Headless().Calls();
  engine::Haptics::Headless().ClearCalls();
  // Mind the order: this helper takes priority before delay, while SetData takes delay before
  // priority. A delay above zero also marks the vibration as delayed.
  auto constant = [](float amplitude, float duration, int priority, float delay = 0) {
    VibrationData data;
    data.SetData(VibrationDataConstants{amplitude, 0.5f, duration}, delay, priority);
    data.PlayDelayed = delay > 0;
    return data;
  };
  // Adds each comparison as 0 or 1, so it counts the stops in the live record whenever it is
  // called.
  auto stops = [&] {
    int n = 0;
    for (const auto& call : calls) n += call.kind == engine::HapticsCall::Kind::Stop;
    return n;
  };
  vibrations.PlayVibration(constant(0.3f, 1, 2));
  Seconds(0.5);
  vibrations.PlayVibration(constant(0.6f, 1, 2));  // replaces, no stop
  vibrations.PlayVibration(constant(0.9f, 1, 1));  // weaker: dropped
  // Two entries for three requests: a vibration that is dropped leaves no trace in the record.
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(stops(), 0);
  Seconds(0.6);  // the first hold would have ended here
  EXPECT_EQ(stops(), 0);
  Seconds(0.5);
  EXPECT_EQ(stops(), 1);
  // The same priority 1 that was dropped above: priority matters only against a vibration that is
  // still running.
  vibrations.PlayVibration(constant(0.9f, 1, 1));  // accepted once nothing plays
  EXPECT_EQ(calls.back().amplitude, 0.9f);

  // With the switch off nothing starts, a delayed one neither.
  Seconds(1.1);
  engine::Haptics::Headless().ClearCalls();
  // Requested while the switch is on but due half a second later, when it is off. The switch
  // therefore has to be checked when the vibration starts, not only when it is asked for.
  vibrations.PlayVibration(constant(1, 1, 5, 0.5f));
  engine::Haptics::SetHapticsEnabled(false);
  vibrations.PlayVibration(constant(1, 1, 5));
  vibrations.PlayVibration(constant(1, 1, 5, 0.5f));
  // Twice the delay, so a delayed vibration would have shown by now. The record must be wholly
  // empty, without even a stop.
  Seconds(1);
  EXPECT_TRUE(calls.empty());
}

// Drives the track mixer by hand, frame by frame, in place of a playing timeline. The bound object
// receives the vibration, and the clips' behaviours supply its values.
TEST_F(FarmAudio, ATimelineVibrationLastsTenSecondsAndStopsOnTheDirectorsPause) {
  Vibrations& vibrations = SceneService<Vibrations>();
  auto& calls = engine::Haptics::Headless().Calls();
  engine::Haptics::Headless().ClearCalls();
  engine::GameObject* bound = Find("Audio/Haptics");
  ASSERT_NE(bound, nullptr);
  VibrationClip clip;
  engine::ContentContext context{engine_->Content(), "test", "clip", nullptr};
  const engine::Json fields = {{"_amplitude", 0.7}, {"_frequency", 0.2}, {"_priority", 1}};
  engine::ContentReader reader(context, fields);
  clip.Fields(reader);
  auto& director = engine_->GetWorld().CreateGameObject("Director").AddComponent<engine::PlayableDirector>();
  auto first = clip.CreateBehaviour(director);
  // Left at its defaults, so the amplitude of 0.7 recorded below can only be the first clip's.
  VibrationClip second;
  auto next = second.CreateBehaviour(director);
  VibrationTrackMixer mixer;
  engine::FrameData frame;
  frame.boundObject = bound;
  // In the first frame only the first clip is active; in the second both are, at one half each.
  // The passage from one clip to the next must not start a second vibration.
  std::vector<engine::MixerInput> inputs{{1, true, 0, first.get(), nullptr}, {0, false, 0, next.get(), nullptr}};
  mixer.ProcessFrame(frame, inputs);
  inputs = {{0.5f, true, 0, first.get(), nullptr}, {0.5f, true, 0, next.get(), nullptr}};
  mixer.ProcessFrame(frame, inputs);  // adjacent clips: one vibration with the first clip's values
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].amplitude, 0.7f);
  EXPECT_EQ(calls[0].duration, 10.0f);
  // 603 frames, three past the ten seconds, so the stop has been recorded and nothing is current
  // any more.
  Seconds(10.05);
  ASSERT_EQ(calls.size(), 2u);  // a 15 s clip vibrates 10 s
  EXPECT_EQ(vibrations.Current(), nullptr);

  engine::Haptics::Headless().ClearCalls();
  // A new mixer, because the first has already started its vibration. Here the director's pause,
  // not the passing of time, has to bring the stop, so no frames are run.
  VibrationTrackMixer paused;
  inputs = {{1, true, 0, first.get(), nullptr}};
  paused.ProcessFrame(frame, inputs);
  paused.OnBehaviourPause(frame);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].kind, engine::HapticsCall::Kind::Stop);
}

// Builds the panel in code, since the test needs its own objects. The order is fixed: children
// under the panel, then their components, then the fields that refer to them, then activation.
TEST_F(FarmAudio, TheHapticsPanelPlaysItsSlidersAndNamedPresets) {
  auto& calls = engine::Haptics::Headless().Calls();
  engine::Haptics::Headless().ClearCalls();
  engine::World& world = engine_->GetWorld();
  engine::GameObject& panel = world.CreateGameObject("HapticPanel");
  // Kept inactive until its fields are read, because the sliders take their values from those
  // fields on activation.
  panel.SetActive(false);
  auto at = [&](const std::string& name) { return Find(("HapticPanel/" + name).c_str()); };
  for (const char* name : {"View", "Amp", "Freq", "Dur", "AmpText", "FreqText", "DurText"})
    world.CreateGameObject(name).transform().SetParent(&panel.transform());
  for (const char* name : {"Amp", "Freq", "Dur"}) at(name)->AddComponent<engine::ui::Slider>();
  for (const char* name : {"AmpText", "FreqText", "DurText"}) at(name)->AddComponent<engine::ui::Text>();
  auto slider = [&](const char* name) { return at(name)->GetComponent<engine::ui::Slider>(); };

  auto& haptic = panel.AddComponent<TestHaptic>();
  // Resolves the field references against the live world, as the panel's objects exist there and
  // in no content file.
  struct WorldScope : engine::ContentScope {
    engine::World& world;
    explicit WorldScope(engine::World& w) : world(w) {}
    engine::GameObject* FindObject(std::string_view path) const override { return world.FindObject(std::string(path)); }
  } scope(world);
  auto ref = [](const char* path) { return engine::Json{{"$ref", path}}; };
  // Duration is left out on purpose of the check below: its slider shows 0.5, the value the
  // component has by itself.
  const engine::Json fields = {{"TestView", ref("HapticPanel/View")}, {"VibrationBehaviour", ref("Audio/Haptics")},
                               {"Amplitude", 0.3}, {"Frequency", 0.6},
                               {"_sliderAmp", ref("HapticPanel/Amp")}, {"_sliderFreq", ref("HapticPanel/Freq")},
                               {"_sliderDuration", ref("HapticPanel/Dur")}, {"_textAmp", ref("HapticPanel/AmpText")},
                               {"_textFreq", ref("HapticPanel/FreqText")}, {"_textDuration", ref("HapticPanel/DurText")}};
  engine::ContentContext context{engine_->Content(), "test", "HapticPanel", &scope};
  engine::ContentReader reader(context, fields);
  haptic.Fields(reader);
  // A key that the component did not read fails here, so a misspelled field name cannot pass
  // unnoticed.
  reader.CheckAllUsed();
  panel.SetActive(true);  // the sliders take the fields
  EXPECT_FLOAT_EQ(slider("Amp")->Value(), 0.3f);
  EXPECT_FLOAT_EQ(slider("Dur")->Value(), 0.5f);

  slider("Dur")->SetValue(0.25f);
  // Called by hand, as nothing connects the slider to the component in a panel built in code. It
  // takes over the slider's 0.25 and writes it to the text.
  haptic.ChangeDuration();
  EXPECT_EQ(at("DurText")->GetComponent<engine::ui::Text>()->GetText(), "0.25");
  haptic.PlayVibroCustom();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, engine::HapticsCall::Kind::Constant);
  EXPECT_EQ(calls[0].amplitude, 0.3f);
  EXPECT_EQ(calls[0].frequency, 0.6f);
  EXPECT_EQ(calls[0].duration, 0.25f);
  EXPECT_TRUE(log_->Contains(LogLevel::Info, "Amplitude = 0.3Frequency = 0.6Duration = 0.25"));

  haptic.PlayVibroPreset("HeavyImpact");  // the same priority: replaces the constant one
  haptic.PlayVibroPreset("Rumble");       // no such preset: logged, nothing plays
  // Two entries after three requests: the preset replaces the constant vibration without a stop,
  // and the unknown name adds none.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].preset, engine::HapticPreset::HeavyImpact);
  EXPECT_TRUE(log_->Contains(LogLevel::Info, "HeavyImpact"));
  EXPECT_TRUE(log_->Contains(LogLevel::Error, "Rumble"));

  // Two switches, so both directions are seen: the view starts active, is hidden, and comes back.
  haptic.SwitchTestView();
  EXPECT_FALSE(at("View")->ActiveSelf());
  haptic.SwitchTestView();
  EXPECT_TRUE(at("View")->ActiveSelf());
}

TEST_F(FarmAudio, TheLastCollectablePlaysItsCueThenItsPhrase) {
  SceneCollectables& collectables = SceneService<SceneCollectables>();
  engine::AudioSource& ui = SourceOf("ProjectContext/UIAudio");
  engine::AudioSource& voice = SourceOf("Audio/PhraseSound");
  // With a maximum of two, the second item collected is the last one. The setting must be in place
  // before the first is collected.
  SetMaxCollectables(2);  // the farm's two
  Collect("Collectables/Doll");  // an ordinary one: the cue and a collect phrase
  EXPECT_EQ(ui.PlayingOneShots().back().clip, Asset("Audio/Clips/Cues/Collect"));
  // An ordinary item may bring either of the two phrases, so both are accepted.
  EXPECT_TRUE(voice.Clip() == Asset("Audio/Clips/Voice/Narrator/Collect1") ||
              voice.Clip() == Asset("Audio/Clips/Voice/Narrator/Collect2"));
  Seconds(3);
  ASSERT_EQ(collectables.CollectedCount(), 1);
  Collect("Collectables/Birdhouse/Owl");  // the last one
  EXPECT_EQ(ui.PlayingOneShots().back().clip, Asset("Audio/Clips/Cues/AllCollected"));
  // Narrows the phrase's delay to about 3 s: after 174 frames it has not begun, and after 186 it
  // has. The cue sounds at once, so the two do not overlap from the start.
  Seconds(2.9);
  EXPECT_NE(voice.Clip(), Asset("Audio/Clips/Voice/Narrator/AllCollected"));
  Seconds(0.2);
  EXPECT_EQ(voice.Clip(), Asset("Audio/Clips/Voice/Narrator/AllCollected"));
}

TEST_F(FarmAudio, AnEmptyCollectListSilencesTheCueOfAnOrdinaryCollectable) {
  SoundsData& sounds = Project().Resolve<SoundsData>();
  engine::ContentContext context{engine_->Content(), "test", "SoundsData", nullptr};
  // An array that is present but empty replaces the list, which the assertion below confirms; a
  // missing key would not show that.
  const engine::Json fields = {{"_collectPhrases", engine::Json::array()}};
  engine::ContentReader reader(context, fields);
  sounds.Fields(reader);
  ASSERT_TRUE(sounds.CollectPhrases().empty());
  SceneCollectables& collectables = SceneService<SceneCollectables>();
  engine::AudioSource& ui = SourceOf("ProjectContext/UIAudio");
  engine::AudioSource& voice = SourceOf("Audio/PhraseSound");
  SetMaxCollectables(2);
  // The source is shared, so earlier sounds may still be listed. The count is compared before and
  // after with no frames run between, so only this collectable could change it.
  const std::size_t shots = ui.PlayingOneShots().size();
  Collect("Collectables/Doll");  // no phrase to pick: neither the cue nor a phrase sounds
  EXPECT_EQ(ui.PlayingOneShots().size(), shots);
  EXPECT_FALSE(voice.IsPlaying());
  // Silent, but still counted; otherwise the next item would not be the last one.
  ASSERT_EQ(collectables.CollectedCount(), 1);
  Collect("Collectables/Birdhouse/Owl");  // the last one does not need the list
  EXPECT_EQ(ui.PlayingOneShots().back().clip, Asset("Audio/Clips/Cues/AllCollected"));
}

TEST_F(FarmAudio, TheBlockerMuffledAndTheFollowerMovesAlongItsLine) {
  EXPECT_FLOAT_EQ(SourceOf("Audio/Blocker").Volume(), 0.2f);  // before the player first enters
  engine::GameObject* follow = Find("Audio/Follow");
  Seconds(1.1);
  // The player is near the line's middle: the emitter rests on the projection.
  EXPECT_NEAR(follow->transform().Position().x, SceneService<Player>().Position().x, 0.01f);
  // The line runs along z -10 at this point, so the emitter takes the player's x and keeps the
  // line's z.
  EXPECT_NEAR(follow->transform().Position().z, -10, 0.01f);
}

// Checks the projection as plain arithmetic, with no scene.
TEST(SoundFollowTarget, ThePlayerProjectsOntoTheSegmentAndCoincidingWaypointsGiveTheFirst) {
  struct Case {
    engine::Vector3 a, b, player, target;
  };
  // On a line from x 0 to 10, a player at x 4 and z 3 projects to x 4: the sideways distance drops
  // out. At x -2 and 12 the target is held at the ends, 0 and 10. In the last case the line has no
  // length to divide by, so the first waypoint is the answer.
  for (const Case& c : {Case{{0, 0, 0}, {10, 0, 0}, {4, 0, 3}, {4, 0, 0}}, Case{{0, 0, 0}, {10, 0, 0}, {-2, 0, 1}, {0, 0, 0}},
                        Case{{0, 0, 0}, {10, 0, 0}, {12, 0, 0}, {10, 0, 0}}, Case{{2, 1, 2}, {2, 1, 2}, {5, 0, 0}, {2, 1, 2}}}) {
    engine::Vector3 target = SoundFollow::Target(c.a, c.b, c.player);
    EXPECT_EQ(target, c.target);
  }
}

}  // namespace
}  // namespace game
