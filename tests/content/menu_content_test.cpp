// The main menu on the shipped content: the intro of the first menu of a run,
// the main page of a later one, the continue button, the regional gate of a
// new game, and the page moves with their transitions; and the checks of the
// boot, the toast and the menu's transitions in the content files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/prefs.h"
#include "engine/platform_services/android_activity.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "game/base/contracts/input_system.h"
#include "game/base/sounds/sounds_data.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/core/settings/game_settings.h"
#include "game/publisher/regional/oyra_manager.h"
#include "game/publisher/sdk/vek_sdk_manager.h"
#include "game/ui/intro.h"
#include "game/ui/menu/select_page.h"
#include "game/ui/rate/pop_up.h"
#include "game/ui/rate/select_stars.h"
#include "game/ui/start_game.h"
#include "tests/game/publisher/fake_sdk.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

// Every test starts one frame into the first menu of a run, with the intro still under way, so
// tests that use the pages first run some frames. The helpers look objects up by path on each
// call, which keeps them valid after BackToMenu has loaded the menu anew.
class MenuContent : public ContentRun {
protected:
  void SetUp() override {
    ContentRun::SetUp();
    ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
    engine_->Step();  // the menu's first frame
  }
  engine::GameObject* Object(const std::string& path) { return engine_->GetWorld().FindObject(path); }
  // A path that finds no object gives false, the same as an object that is inactive or stands
  // under an inactive parent.
  bool Shown(const std::string& path) {
    engine::GameObject* object = Object(path);
    return object && object->ActiveInHierarchy();
  }
  float Alpha(const std::string& view) { return Object("Canvas/" + view)->GetComponent<engine::ui::CanvasGroup>()->Alpha(); }
  engine::AudioSource& Source(const std::string& path) { return *Object(path)->GetComponent<engine::AudioSource>(); }
  IPage* CurrentPage() { return SceneService<SelectPage>().CurrentPage(); }
  // The whole line must match, and the count runs over the log since it was last cleared, so it
  // also tells that a refused move logged nothing.
  int Moves(const std::string& page) {
    int n = 0;
    for (const auto& line : log_->Lines()) n += line.text == "Move to " + page;
    return n;
  }
  void BackToMenu() {
    // Loads through the project's SceneTransfer, not through a button, so it works from any scene.
    // A failed ASSERT here leaves only this helper, not the test that called it.
    Project().Resolve<SceneTransfer>().Load(engine::SceneReference{"Scenes/Menu"});
    ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
    engine_->Step();
  }
};

// The intro clip is scheduled ahead on the audio clock and the music is scheduled for the moment
// it ends. The test works both moments out from the clock and checks that each source starts in
// the frame that reaches its moment.
TEST_F(MenuContent, TheFirstMenuPlaysTheIntroThenTheMusicFollowsTheClipWithoutAGap) {
  EXPECT_TRUE(log_->Contains("DisableIntro"));
  EXPECT_TRUE(Project().Resolve<GameState>().IsIntroPlayed);
  EXPECT_TRUE(Shown("Canvas/Background")) << "the intro, not the start-up, brings the menu in";
  engine::AudioSource& intro = Source("IntroAudio");
  engine::AudioSource& music = Source("ProjectContext/MenuMusic");
  ASSERT_TRUE(engine_->RunUntil([&] { return intro.State() == engine::AudioSourceState::Scheduled; }, 10));
  const double t = engine::AudioSettings::DspTime();  // read at the end of the scheduling frame
  SoundsData& sounds = Project().Resolve<SoundsData>();
  ASSERT_EQ(intro.Clip(), sounds.Intro());
  // Lead plus clip length in seconds: a clip of 96000 samples at 48000 a second would end 2
  // seconds after the lead. The cast keeps the division from dropping the fraction.
  const double end = t + Intro::kAudioLead + static_cast<double>(sounds.Intro()->Samples()) / sounds.Intro()->Frequency();
  // States are read only between frames, so a start can be seen up to one frame of 1/60 second
  // late; the 1e-9 takes up rounding.
  const double frame = 1.0 / 60 + 1e-9;
  ASSERT_TRUE(engine_->RunUntil([&] { return intro.State() == engine::AudioSourceState::Playing; }, 60));
  EXPECT_GE(engine::AudioSettings::DspTime(), t + Intro::kAudioLead);
  EXPECT_LT(engine::AudioSettings::DspTime(), t + Intro::kAudioLead + frame);
  // The music must already be waiting while the intro plays; starting it only once the intro has
  // ended would leave a gap.
  EXPECT_EQ(music.State(), engine::AudioSourceState::Scheduled);
  // At most 7200 frames, two minutes at 60 a second, which has to cover the whole intro clip.
  ASSERT_TRUE(engine_->RunUntil([&] { return music.State() == engine::AudioSourceState::Playing; }, 60 * 120));
  EXPECT_GE(engine::AudioSettings::DspTime(), end);
  EXPECT_LT(engine::AudioSettings::DspTime(), end + frame);
  EXPECT_EQ(music.Clip(), sounds.MenuMusic());
  EXPECT_TRUE(music.Loop());
  EXPECT_FALSE(intro.IsPlaying());
  EXPECT_EQ(Alpha("Main"), 1) << "the intro animation revealed the main page";
}

TEST_F(MenuContent, ALaterMenuOpensTheMainPageAndKeepsTheMusic) {
  engine_->RunFrames(30);
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  // The first menu logged "DisableIntro" too; without the clearing, the check after the return
  // would find that older line.
  log_->Clear();
  BackToMenu();
  EXPECT_FALSE(log_->Contains("DisableIntro"));
  engine_->RunFrames(30);
  EXPECT_EQ(Alpha("Main"), 1);
  EXPECT_TRUE(Object("Canvas/Main")->GetComponent<engine::ui::CanvasGroup>()->Interactable());
  EXPECT_EQ(Alpha("Background"), 0);
  SoundsPlayer& music = Project().Resolve<SoundsPlayer>("MenuMusic");
  EXPECT_EQ(music.CurrentClip(), Project().Resolve<SoundsData>().MenuMusic());
  // The fade has to end at exactly 1, within 600 frames, or ten seconds.
  EXPECT_TRUE(engine_->RunUntil([&] { return music.Volume() == 1; }, 600)) << "faded back in";
}

TEST_F(MenuContent, TheContinueButtonFollowsTheSavedRunAndContinueLoadsItsScene) {
  EXPECT_FALSE(Shown("Canvas/Main/Continue")) << "nothing saved yet";
  // Called directly because the button is hidden. With no saved run it must leave StartGame
  // unstarted, so that the new game below can still begin.
  SceneService<StartGame>().Continue();
  EXPECT_FALSE(SceneService<StartGame>().IsStarted());
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  // A few frames on the farm, after which the run is there to be continued.
  engine_->RunFrames(5);
  BackToMenu();
  ASSERT_TRUE(Shown("Canvas/Main/Continue"));
  Click("Canvas/Main/Continue");
  EXPECT_TRUE(SceneService<StartGame>().IsStarted());
  EXPECT_TRUE(Project().Resolve<GameState>().Continue);
  SceneService<StartGame>().Continue();  // a second press does nothing
  // Start is tried as well after Continue: neither call may reach the scene loader a second time,
  // which would log "already loading".
  SceneService<StartGame>().Start();
  EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "already loading"));
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
}

TEST_F(MenuContent, ADamagedRunRecordLeavesTheMenuAndHidesTheContinueButton) {
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  engine_->RunFrames(5);
  BackToMenu();
  ASSERT_TRUE(Shown("Canvas/Main/Continue"));
  // Written while the menu is up and its button already shown, so the damage is met only at the
  // click. The text goes through the save encoding, which leaves the content as the damaged part.
  engine::Files::WriteAtomic("GameProgress/GameState.gd", EncodeSaveFile("damaged"));
  Click("Canvas/Main/Continue");
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "nothing to continue"));
  EXPECT_FALSE(Shown("Canvas/Main/Continue"));
  EXPECT_FALSE(SceneService<StartGame>().IsStarted());
  EXPECT_FALSE(Project().Resolve<GameState>().Continue);
  // Frames are run before the scene is checked, so a load started by mistake would have time to
  // show.
  engine_->RunFrames(5);
  EXPECT_EQ(ActiveScene(), "Scenes/Menu");
}

// The gate of a new game: difficulty, free Low starts used, a watched video,
// and a start already under way (the gate is passed again, nothing loads twice).
struct GateCase {
  // Also the ending of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  Difficulty difficulty;
  std::optional<int> key;  // "OyraStartGameLow" before; none: absent
  bool canPlay;
  bool started;
  bool starts;  // the start goes on (or, when started, would have)
  // None means that the key must still be absent after the start, not that it is 0.
  std::optional<int> keyAfter;
  bool canPlayAfter;
  // Stands for two results at once: the event raised exactly once and the ads panel shown.
  bool adsEvent;
};

class MenuGate : public MenuContent, public ::testing::WithParamInterface<GateCase> {};

TEST_P(MenuGate, StartPassesTheRegionalGateFirst) {
  const GateCase& c = GetParam();
  StartGame& start = SceneService<StartGame>();
  // An earlier start is made with Hard and a watched video, which passes the gate without touching
  // the count of Low starts. The case's own difficulty, count and video flag are set only
  // afterwards, so this start does not use them up.
  if (c.started) {
    OyraManager::SetCanPlay(true);
    Project().Resolve<GameSettings>().ChangeDifficulty(Difficulty::Hard);
    start.Start();
    ASSERT_TRUE(start.IsStarted());
  }
  Project().Resolve<GameSettings>().ChangeDifficulty(c.difficulty);
  if (c.key) engine::Prefs::SetInt(OyraManager::kStartGameLow, *c.key);
  OyraManager::SetCanPlay(c.canPlay);
  int adsEvents = 0;
  // Subscribed after any earlier start, so only the start under test is counted. The handler
  // refers to a local counter and is therefore taken off again before the test ends.
  engine::EventToken token = OyraManager::AdsEvent().Subscribe([&] { ++adsEvents; });
  start.Start();
  OyraManager::AdsEvent().Unsubscribe(token);
  // A start already under way stays started even when the gate refuses the second attempt, as in
  // HardAgainWhileStarting.
  EXPECT_EQ(start.IsStarted(), c.starts || c.started);
  EXPECT_EQ(engine::Prefs::HasKey(OyraManager::kStartGameLow), c.keyAfter.has_value());
  if (c.keyAfter) {
    EXPECT_EQ(engine::Prefs::GetInt(OyraManager::kStartGameLow), *c.keyAfter);
  }
  EXPECT_EQ(OyraManager::CanPlay(), c.canPlayAfter);
  EXPECT_EQ(adsEvents, c.adsEvent ? 1 : 0);
  EXPECT_EQ(Shown("Canvas/OyraNewGameMenu/AdsPanel"), c.adsEvent);
  if (c.starts || c.started) {
    EXPECT_TRUE(RunUntilScene("Scenes/Farm"));
  }
}

// Low is free while fewer than two starts are counted: none becomes 1, and 1 becomes 2. At 2 the
// count stays, and the start needs a watched video, which it spends. A free start clears the video
// flag as well: LowFreeClearsAVideo goes from 1 to 2 and ends with the flag false. Ghost and Hard
// need the video each time and leave the key absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuGate,
    ::testing::Values(GateCase{"LowFirst", Difficulty::Low, {}, false, false, true, 1, false, false},
                      GateCase{"LowSecond", Difficulty::Low, 1, false, false, true, 2, false, false},
                      GateCase{"LowThirdWithoutVideo", Difficulty::Low, 2, false, false, false, 2, false, true},
                      GateCase{"LowThirdWithVideo", Difficulty::Low, 2, true, false, true, 2, false, false},
                      GateCase{"LowFreeClearsAVideo", Difficulty::Low, 1, true, false, true, 2, false, false},
                      GateCase{"GhostWithoutVideo", Difficulty::Ghost, {}, false, false, false, {}, false, true},
                      GateCase{"HardWithVideo", Difficulty::Hard, {}, true, false, true, {}, false, false},
                      GateCase{"LowAgainWhileStarting", Difficulty::Low, {}, false, true, false, 1, false, false},
                      GateCase{"HardAgainWhileStarting", Difficulty::Hard, {}, false, true, false, {}, false, true}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST_F(MenuContent, WithTheFreeStartsUsedTheOfferedVideoAllowsTheNextStart) {
  // Two counted starts use up the free ones, so the next Low start is offered the video.
  engine::Prefs::SetInt(OyraManager::kStartGameLow, 2);
  Click("Canvas/Main/Play");
  Click("Canvas/Play/Start");
  EXPECT_TRUE(Shown("Canvas/OyraNewGameMenu/AdsPanel"));
  EXPECT_FALSE(SceneService<StartGame>().IsStarted());
  Click("Canvas/OyraNewGameMenu/AdsPanel/Watch");
  // No frame is run after the click: the permission and the closing of the panel must both come
  // within it.
  EXPECT_TRUE(OyraManager::CanPlay());
  EXPECT_FALSE(Shown("Canvas/OyraNewGameMenu/AdsPanel"));
  Click("Canvas/Play/Start");
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  // The watched video pays for one start only; the flag is spent once the game has begun.
  EXPECT_FALSE(OyraManager::CanPlay());
}

TEST_F(MenuContent, PageMovesWaitForTheTransitionAndEachMakesANewPage) {
  engine_->RunFrames(40);  // the intro
  IPage* main = CurrentPage();
  Click("Canvas/Main/Play");
  IPage* play = CurrentPage();
  // The old and the new page are both alive to compare here only as addresses; the view behind the
  // new one is checked next.
  EXPECT_NE(play, main);
  EXPECT_EQ(&play->PageView(), Object("Canvas/Play")->GetComponent<PlayPageView>());
  Click("Canvas/Play/Back");  // refused: the transition plays
  EXPECT_EQ(CurrentPage(), play);
  Click("Canvas/Main/Settings");  // the main page is gone: its view's buttons lead nowhere
  EXPECT_EQ(Moves("Settings"), 0);
  // Forty frames outlast the transition, after which the same Back click is accepted.
  engine_->RunFrames(40);
  EXPECT_EQ(Alpha("Main"), 0);
  EXPECT_EQ(Alpha("Play"), 1);
  Click("Canvas/Play/Back");
  // Exactly one move over the whole log: neither the menu's opening nor the refused Back click may
  // have logged one.
  EXPECT_EQ(Moves("Main"), 1);
  EXPECT_EQ(&CurrentPage()->PageView(), Object("Canvas/Main")->GetComponent<MainPageView>());
}

TEST_F(MenuContent, PauseIsBackOnEveryPageButMainAndWaitsForTheRatePopUp) {
  engine::Event<>& pause = Project().Resolve<IInputSystem>().OnPause();
  engine_->RunFrames(40);
  // On the main page there is nowhere to go back to, so the pause must not log a move.
  pause.Raise();
  EXPECT_EQ(Moves("Main"), 0) << "nothing on the main page";
  for (PageType page : {PageType::Play, PageType::Settings, PageType::Achievements}) {
    SceneService<SelectPage>().MoveToState(page);
    engine_->RunFrames(40);
    pause.Raise();
    EXPECT_EQ(&CurrentPage()->PageView(), Object("Canvas/Main")->GetComponent<MainPageView>()) << engine::EnumName(page);
    // Lets the transition back to the main page end before the loop opens the next page.
    engine_->RunFrames(40);
  }
  SceneService<SelectPage>().MoveToState(PageType::Rate);
  engine_->RunFrames(40);
  Click("Canvas/Rate/Stars/Rate");  // no star: the failed pop-up plays
  ASSERT_TRUE(SceneService<PopUpPlayer>().IsAnimating());
  // While the pop-up plays the pause is dropped, not kept for later: the page stays on Rate, and a
  // second pause is raised after the animation.
  pause.Raise();
  EXPECT_EQ(&CurrentPage()->PageView(), Object("Canvas/Rate")->GetComponent<RatePageView>());
  ASSERT_TRUE(engine_->RunUntil([&] { return !SceneService<PopUpPlayer>().IsAnimating(); }, 600));
  pause.Raise();
  EXPECT_EQ(&CurrentPage()->PageView(), Object("Canvas/Main")->GetComponent<MainPageView>());
}

TEST_F(MenuContent, ARatingIsThankedForThenTheRatePageReturnsToMain) {
  engine_->RunFrames(40);
  SceneService<SelectPage>().MoveToState(PageType::Rate);
  engine_->RunFrames(40);
  Click("Canvas/Rate/Stars/Star3");
  Click("Canvas/Rate/Stars/Rate");
  ASSERT_TRUE(SceneService<PopUpPlayer>().IsAnimating());
  ASSERT_TRUE(engine_->RunUntil([&] { return !SceneService<PopUpPlayer>().IsAnimating(); }, 600));
  // No pause or click comes before this check, so the end of the pop-up must itself lead back to
  // the main page.
  EXPECT_EQ(&CurrentPage()->PageView(), Object("Canvas/Main")->GetComponent<MainPageView>());
  SceneService<SelectPage>().MoveToState(PageType::Rate);  // a new visit starts with no stars
  EXPECT_EQ(Object("Canvas/Rate/Stars")->GetComponent<SelectStars>()->Selected(), 0);
}

TEST_F(MenuContent, ContinueAfterPlayDoesNothing) {
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  engine_->RunFrames(5);
  BackToMenu();
  ASSERT_TRUE(Shown("Canvas/Main/Continue"));
  // A plain start while a saved run exists. The Continue that follows must neither set the
  // Continue flag nor load the save, or the new game would take up the old run.
  SceneService<StartGame>().Start();
  ASSERT_TRUE(SceneService<StartGame>().IsStarted());
  SceneService<StartGame>().Continue();
  EXPECT_FALSE(Project().Resolve<GameState>().Continue);
  EXPECT_FALSE(log_->Contains("Success loaded"));
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
}

TEST_F(MenuContent, ContinueIsNotHeldByATransition) {
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  engine_->RunFrames(5);
  BackToMenu();
  Click("Canvas/Main/Play");
  engine_->RunFrames(40);
  Click("Canvas/Play/Back");  // the main page again, behind its transition
  // Makes sure that the transition really blocks at the time of the click; were it already over,
  // the test would prove nothing about Continue.
  ASSERT_TRUE(SceneService<MenuTransition>().IsBlocked());
  Click("Canvas/Main/Continue");
  EXPECT_TRUE(SceneService<StartGame>().IsStarted());
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
}

}  // namespace
}  // namespace game

// ---------------------------------------------------------------- content checks

namespace game {
namespace {

using Json = nlohmann::json;

// Reads from the source tree, not from a running engine. A missing or malformed file makes the
// parse throw, which fails the test.
Json ReadContent(const std::string& relative) {
  std::ifstream in(std::string(GRIMFIELD_SOURCE_DIR) + "/content/" + relative);
  return Json::parse(in);
}

// Gives one entry for each component, in order. A component without a type gives an empty string,
// and an object without components gives an empty list.
std::vector<std::string> TypesOf(const Json& object) {
  std::vector<std::string> types;
  for (const Json& component : object.value("components", Json::array())) types.push_back(component.value("type", ""));
  return types;
}

TEST(MenuContentCheck, TheBootSceneHasOneFirstInWithTheGameSetting) {
  int boots = 0;
  const Json boot = ReadContent("Scenes/Boot.json");
  for (const Json& object : boot["objects"]) {
    const auto types = TypesOf(object);
    const bool firstIn = std::count(types.begin(), types.end(), "FirstIn") > 0;
    // The bool adds 0 or 1, so this counts objects with a FirstIn; the GameSetting must sit on the
    // same object.
    boots += firstIn;
    if (firstIn) {
      EXPECT_EQ(std::count(types.begin(), types.end(), "GameSetting"), 1) << object["name"];
    }
  }
  EXPECT_EQ(boots, 1);
}

TEST(MenuContentCheck, TheToastLivesOnlyInTheProjectContext) {
  const std::filesystem::path content = std::filesystem::path(GRIMFIELD_SOURCE_DIR) / "content";
  int toasts = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".json") continue;
    const std::string text = [&] {
      std::ifstream in(entry.path());
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    // A quick text search spares parsing files that never name the type. The quotes are part of
    // it, so a longer name such as "ToastMgrView" does not match.
    if (text.find("\"ToastMgr\"") == std::string::npos) continue;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and is skipped on the next line.
    const Json file = Json::parse(text, nullptr, false);
    if (!file.is_object() || !file.contains("objects")) continue;
    for (const Json& object : file["objects"])
      for (const std::string& type : TypesOf(object))
        if (type == "ToastMgr") {
          ++toasts;
          EXPECT_EQ(entry.path().filename(), "project-context.json") << entry.path();
        }
  }
  // The total also catches a second toast inside project-context.json, which the file name check
  // alone would let pass.
  EXPECT_EQ(toasts, 1);
}

// Main leads to every page and every page back to Main: each of those moves
// has its transition, and each transition is one the gate watches.
TEST(MenuContentCheck, EveryReachableMoveBetweenMenuViewsHasATransition) {
  // One pass over the scene gathers the watched animations, the page views and their transitions;
  // the checks come after it, because objects may stand in any order in the file.
  const Json menu = ReadContent("Scenes/Menu.json");
  std::map<std::string, std::map<std::string, std::string>> transitions;  // view path -> target path -> animation
  std::set<std::string> watched;
  std::map<std::string, std::string> views;  // view type -> object path
  for (const Json& object : menu["objects"]) {
    // Joins the parent's path and the name, so parent "Canvas" and name "Main" give "Canvas/Main".
    // Transition targets are compared with this same form.
    const std::string path =
        object.contains("parent") ? object["parent"].get<std::string>() + "/" + object["name"].get<std::string>()
                                  : object["name"].get<std::string>();
    for (const Json& component : object["components"]) {
      const std::string type = component.value("type", "");
      const Json fields = component.value("fields", Json::object());
      if (type == "MenuInstaller")
        for (const Json& animation : fields["_transitionAnimations"]) watched.insert(animation["$ref"]);
      // "PageView" has 8 letters, so the size test leaves out a type with just that name and keeps
      // "MainPageView", which has 12.
      if (type.size() > 8 && type.ends_with("PageView")) {
        views[type] = path;
        for (const Json& entry : fields.value("_transitions", Json::array()))
          transitions[path][entry["key"]["$ref"]] = entry["value"]["$ref"];
      }
    }
  }
  // A scene without a main page view makes at() throw, which ends the test here.
  const std::string main = views.at("MainPageView");
  for (const char* page : {"PlayPageView", "SettingsPageView", "AchievementsPageView", "RatePageView"}) {
    ASSERT_TRUE(views.count(page)) << page;
    // Each page is checked both ways, from Main and back to it.
    for (const auto& [from, to] : {std::pair{main, views[page]}, std::pair{views[page], main}}) {
      // The count comes first because operator[] would add an empty animation for a missing
      // target.
      ASSERT_TRUE(transitions[from].count(to)) << from << " to " << to;
      EXPECT_TRUE(watched.count(transitions[from][to])) << transitions[from][to];
    }
  }
}

}  // namespace
}  // namespace game

// ---------------------------------------------------------------- a device boot

namespace game {
namespace {

// The shipped content with a boot on the Android channel, over the simulated
// activity and the fake SDK: splash, login, the SDK's answer, the role data,
// then the menu.
TEST(DeviceBoot, TheBootLogsInThroughTheSdkThenLoadsTheMenu) {
  testing_support::TempDir content, data;
  // The boot scene is changed for this test, so the engine gets a temporary copy and the shipped
  // content stays as it is.
  std::filesystem::copy(std::string(GRIMFIELD_SOURCE_DIR) + "/content", content.Path(),
                        std::filesystem::copy_options::recursive);
  Json boot = ReadContent("Scenes/Boot.json");
  for (Json& object : boot["objects"])
    for (Json& component : object["components"])
      if (component["type"] == "GameSetting") component["fields"]["appChannelType"] = "Android";
  content.Write("Scenes/Boot.json", boot.dump());

  // The activity's record of calls is shared by the whole process; calls left by another test
  // would shift the first codes checked below.
  engine::AndroidActivity::Reset();
  engine::ScopedLogCapture log;
  {
    engine::Engine engine(engine::EngineOptions{content.Path(), data.Path()});
    // The engine's and the game's types are registered before Boot, which loads scenes whose
    // components are named by type.
    engine::RegisterEngineTypes(engine.Types());
    RegisterGameTypes(engine.Types());
    HandleApplicationStart(engine.Scenes());
    // Declared after the engine it is given, so it is destroyed before it at the end of the block.
    testing_support::FakeSdk sdk(engine);
    ASSERT_TRUE(engine.Boot());
    // The active scene may still be null during the boot, so it is tested before its path is read.
    ASSERT_TRUE(engine.RunUntil(
        [&] { return engine.Scenes().ActiveScene() && engine.Scenes().ActiveScene()->Path() == "Scenes/Menu"; }, 60));
    std::vector<int> codes;
    for (const auto& call : engine::AndroidActivity::Headless().CallsTo("ReciveMessageFromGame")) codes.push_back(call.code);
    // The next check reads three codes from the front, so there must be at least three.
    ASSERT_GE(codes.size(), 3u);
    // Only the first three calls and their order are fixed; more may follow.
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 3), (std::vector<int>{11, 1, 39}));
    EXPECT_TRUE(VekSDKManager::Instance().IsLogin);
    EXPECT_TRUE(log->Contains("登录成功,进入游戏..."));
    EXPECT_FALSE(engine.HadFatalError()) << engine.FatalError();
  }
  // Runs after the block has destroyed the engine and the SDK, so nothing recorded here reaches a
  // later test.
  engine::AndroidActivity::Reset();
}

}  // namespace
}  // namespace game
