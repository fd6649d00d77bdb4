/*
 * Drives the page changer of the in-game UI from its inputs, buttons and game events, and checks
 * the current page, the page alphas, the banner requests and the change event. Make() builds a
 * PageRig around the fixture's input, modal and notes and steps once so that the changer starts;
 * Do() turns a step name into an event or a click and steps again; State() names the page and what
 * the pause page shows. Most tests use fades of zero seconds, so one step is enough to reach the
 * end of a transition. The two tests about timing ask for longer ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform_services/android_activity.h"
#include "game/publisher/sdk/game_setting.h"
#include "game/ui/pages/ui_page_changer.h"
#include "tests/game/publisher/fake_sdk.h"
#include "tests/support/game/core_fixture.h"
#include "tests/support/game/page_rig.h"

namespace game {
namespace {

using testing_support::PageRig;

// Stands for an interaction in progress: a test turns it on, and backs counts how often the page
// changer passed the pause input to it instead of changing the page.
class Modal : public IContinuousStatus {
public:
  bool IsContinuous() const override { return on; }
  bool ContinuousShowCursor() const override { return false; }
  void Back() override { ++backs; }
  bool on = false;
  int backs = 0;
};

class Note : public INote {
public:
  engine::Event<>& NoteStart() override { return start; }
  engine::Event<>& NoteEnd() override { return end; }
  engine::Event<> start, end;
};

class PagesTest : public core_test::CoreTest {
protected:
  void TearDown() override {
    // The rig goes first, while the input, modal and notes it was built with are still alive. The
    // base class comes last, because Engine() is still needed for the frame in between.
    rig_.reset();
    Engine().RunFrames(1);
    sdk_.reset();
    engine::AndroidActivity::Reset();
    CoreTest::TearDown();
  }
  PageRig& Make(const char* platform = "PC", float fadeSeconds = 0) {
    // The new rig is built before the assignment destroys an old one. Tests that loop over several
    // rigs therefore call rig_.reset() at the end of each pass, so that two never exist together.
    rig_ = std::make_unique<PageRig>(input_, modal_, Asset<PlatformSettings>(platform), notes_, fadeSeconds);
    Engine().Step();  // the page changer starts on the game page
    return *rig_;
  }
  UIPageChanger& Pages() { return *rig_->pageChanger; }
  float Alpha(GamePageType page) { return rig_->Page(page).CurrentAlpha(); }
  // The page, and on the pause page what it shows: "menu", "over" (a game-over
  // view) or "ask" (the confirmation).
  std::string State() {
    std::string state(engine::EnumName(Pages().CurrentPage()));
    if (Pages().CurrentPage() == GamePageType::Pause) {
      // The confirmation is tested first and the menu second, so just one word is added. If none
      // of the views is shown, the result is the bare page name.
      if (rig_->Shown("Pause/Confirmation")) state += " ask";
      else if (rig_->Shown("Pause/Pause")) state += " menu";
      else if (rig_->Shown("Pause/GameOver/Default") || rig_->Shown("Pause/GameOver/AddLife")) state += " over";
    }
    return state;
  }
  void Do(const std::string& step) {
    if (step == "pause") input_.pause.Raise();
    else if (step == "hint") input_.hint.Raise();
    else if (step == "settings") rig_->Click("Pause/Settings");
    else if (step == "backSettings") rig_->Click("Pause/BackSettings");
    else if (step == "backPause") rig_->Click("Pause/BackPause");
    else if (step == "backHints") rig_->Click("Pause/BackHints");
    else if (step == "toMenu") rig_->Click("Pause/ToMenu");
    else if (step == "gameEnd") rig_->gameEnd.gameEnd.Raise();
    else if (step == "lifeAdded") rig_->gameEnd.lifeAdded.Raise();
    else if (step == "rateShow") rig_->rate->visualizer->OnShowRate.Raise();
    else if (step == "rateHide") rig_->rate->visualizer->OnHideRate.Raise();
    else FAIL() << step;
    Engine().Step();
  }

  testing_support::FakeInputSystem input_;
  Modal modal_;
  Note note_;
  // Holds a pointer to note_, so it has to be declared after it. The rig comes later still and is
  // destroyed before the objects it was given.
  OpenNotes notes_{{&note_}};
  std::unique_ptr<PageRig> rig_;
  std::unique_ptr<testing_support::FakeSdk> sdk_;
};

// The page table: where a request leads from each page, whether the change is
// told (OnStateChanged) and what the banner is asked.
TEST_F(PagesTest, ThePageTable) {
  struct Case {
    std::vector<std::string> before;  // steps that reach the current page
    bool modal, ending;
    std::string input;
    std::string page;  // State() afterwards
    bool raised;
    std::string banner;
    // How many times the modal's Back() is expected to be called.
    int backs;
  };
  // An interaction takes the pause input on the game and settings pages: Back() is called once and
  // the page stays. On the hints page it has no say, and pause leads to the game. The banner is
  // asked to show on entering the pause menu or the hints and to hide on entering the game;
  // settings, rate and game over ask nothing of it.
  const std::vector<Case> cases = {
      {{}, false, false, "pause", "Pause menu", true, "show ", 0},
      {{}, true, false, "pause", "Game", false, "", 1},
      {{}, false, false, "hint", "Hints", true, "show ", 0},
      {{}, true, false, "hint", "Game", false, "", 0},
      {{}, false, false, "gameEnd", "Pause over", true, "", 0},
      {{}, false, false, "rateShow", "Rate", true, "", 0},
      {{"pause"}, false, false, "pause", "Game", true, "hide ", 0},
      {{"pause"}, false, false, "backPause", "Game", true, "hide ", 0},
      {{"pause"}, false, false, "settings", "Settings", true, "", 0},
      {{"pause"}, false, false, "toMenu", "Pause ask", false, "", 0},
      {{"pause"}, false, false, "hint", "Pause menu", false, "", 0},
      {{"pause"}, false, false, "rateShow", "Rate", true, "", 0},
      {{"pause", "toMenu"}, false, false, "pause", "Pause menu", false, "", 0},  // the panel's no
      {{"gameEnd"}, false, false, "pause", "Pause over", false, "", 0},
      {{"gameEnd"}, false, false, "hint", "Pause over", false, "", 0},
      {{"gameEnd"}, false, false, "lifeAdded", "Game", true, "hide ", 0},
      {{"pause", "settings"}, false, false, "pause", "Pause menu", true, "show ", 0},
      {{"pause", "settings"}, false, false, "backSettings", "Pause menu", true, "show ", 0},
      {{"pause", "settings"}, false, false, "hint", "Hints", true, "show ", 0},
      {{"pause", "settings"}, true, false, "pause", "Settings", false, "", 1},
      {{"hint"}, false, false, "pause", "Game", true, "hide ", 0},
      {{"hint"}, false, false, "hint", "Game", true, "hide ", 0},
      {{"hint"}, false, false, "backHints", "Game", true, "hide ", 0},
      {{"hint"}, true, false, "pause", "Game", true, "hide ", 0},
      {{"rateShow"}, false, false, "rateHide", "Game", true, "hide ", 0},
      {{"rateShow"}, false, false, "pause", "Pause menu", true, "show ", 0},
      {{"rateShow"}, false, false, "hint", "Hints", true, "show ", 0},
      // While the run ends nothing leads back to the game page and the inputs
      // leave the rate dialog up.
      {{"pause"}, false, true, "backPause", "Pause menu", false, "", 0},
      {{"hint"}, false, true, "backHints", "Hints", false, "", 0},
      {{"gameEnd"}, false, true, "lifeAdded", "Pause over", false, "", 0},
      {{"rateShow"}, false, true, "rateHide", "Rate", false, "", 0},
      {{"rateShow"}, false, true, "pause", "Rate", false, "", 0},
      {{"rateShow"}, false, true, "hint", "Rate", false, "", 0},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& step : c.before) name += step + " ";
    SCOPED_TRACE(name + (c.modal ? "modal " : "") + (c.ending ? "ending " : "") + "then " + c.input);
    Make();
    for (const std::string& step : c.before) Do(step);
    // The modal and the ending are set only after the preparing steps. With the modal already on,
    // a first "pause" would go to Back() and never reach the pause page.
    modal_.on = c.modal;
    modal_.backs = 0;
    rig_->exit.ending = c.ending;
    // The steps before have already asked for banners, and the change event has fired for them
    // too. Clearing the record and subscribing only now leaves just what the tested input causes.
    rig_->ads.banner.clear();
    int raised = 0;
    Pages().OnStateChanged.Subscribe([&](GamePageType) { ++raised; });
    Do(c.input);
    EXPECT_EQ(State(), c.page);
    EXPECT_EQ(raised, c.raised ? 1 : 0);
    EXPECT_EQ(rig_->ads.banner, c.banner);
    EXPECT_EQ(modal_.backs, c.backs);
    const bool towardsTheGame = c.input == "backPause" || c.input == "backHints" || c.input == "lifeAdded" ||
                                c.input == "rateHide";
    // State() cannot tell a refused input from a page that faded out with nothing to follow it,
    // since the page name stays the same in both. The alpha can: these four inputs must bring it
    // to 0, while pause or hint during an ending leaves the page up.
    if (c.ending && towardsTheGame) {
      EXPECT_EQ(Alpha(Pages().CurrentPage()), 0) << "the page only fades out";
    }
    // The subscriber refers to the local counter, so the rig goes before the counter does. The
    // modal is switched off for the next case's preparing steps.
    rig_.reset();
    modal_.on = false;
  }
}

TEST_F(PagesTest, TheGamePageFadesToTheHudOpacityAndOnlyItTakesTheHudsPointer) {
  Make();
  // The game page stops at the opacity from the options, while the pause page below goes to a full
  // 1.
  EXPECT_EQ(Alpha(GamePageType::Game), rig_->options->Opacity);
  EXPECT_EQ(Alpha(GamePageType::Pause), 0);
  EXPECT_TRUE(rig_->hud->Enabled());
  Do("pause");
  EXPECT_EQ(Alpha(GamePageType::Game), 0);
  EXPECT_EQ(Alpha(GamePageType::Pause), 1);
  EXPECT_EQ(rig_->backdrop->CurrentAlpha(), 1);
  EXPECT_FALSE(rig_->hud->Enabled());
  // Switching the tab off silently means that only opening the settings page can have turned it on
  // again.
  rig_->tab->SetIsOnWithoutNotify(false);
  Do("settings");
  EXPECT_TRUE(rig_->tab->IsOn()) << "the settings page opens on its first tab";
  Do("backSettings");
  Do("pause");
  EXPECT_EQ(Alpha(GamePageType::Game), rig_->options->Opacity);
  EXPECT_EQ(rig_->backdrop->CurrentAlpha(), 0);
  EXPECT_TRUE(rig_->hud->Enabled());
}

TEST_F(PagesTest, ASecondRequestCutsTheFirstTransitionShortAndStartsFromItsTarget) {
  Make("PC", 1.0f);
  Pages().MoveToPause();  // the game page fades out for a second, then the pause page in
  // At 0.3 s of a 1 s fade the game page is still partly visible, which is needed for the jump to
  // 0 at the second request to prove anything.
  Engine().RunFrames(18);  // 0.3 s
  ASSERT_GT(Alpha(GamePageType::Game), 0);
  Pages().MoveToSettings();
  EXPECT_EQ(Alpha(GamePageType::Game), 0) << "the running fade jumps to its end";
  // The second transition starts from the pause page, the target of the first, and needs 1 s to
  // fade that out and 1 s to fade the settings in. That makes 2 s, within the 2.5 s allowed.
  Engine().RunFrames(150);  // 2.5 s: time for both fades of the second transition
  EXPECT_EQ(Alpha(GamePageType::Pause), 0) << "the first transition's fade-in never ran";
  EXPECT_EQ(Alpha(GamePageType::Settings), 1);
  EXPECT_EQ(Pages().CurrentPage(), GamePageType::Settings);
}

TEST_F(PagesTest, TheExitToTheMenuAsksAndAYesPlaysTheEnding) {
  Make();
  Do("pause");
  Do("toMenu");
  EXPECT_TRUE(rig_->confirmation->IsWaitInput());
  EXPECT_FALSE(rig_->Shown("Pause/Pause"));
  // Return is the no: it brings the menu back and starts no ending. The question can then be asked
  // again, and Confirm starts exactly one.
  rig_->Click("Pause/Confirmation/Return");
  EXPECT_EQ(State(), "Pause menu");
  EXPECT_EQ(rig_->exit.menuEndings, 0);
  Do("toMenu");
  rig_->Click("Pause/Confirmation/Confirm");
  EXPECT_EQ(rig_->exit.menuEndings, 1);
  EXPECT_FALSE(rig_->Shown("Pause/Confirmation"));
  // The yes does not change the page by itself; the confirmation closes and the pause page stays
  // the current one.
  EXPECT_EQ(Pages().CurrentPage(), GamePageType::Pause);
}

TEST_F(PagesTest, EveryEndingDarkensTheScreenTwice) {
  Make("PC", 0.5f);
  // Starting the page changer has already registered two steps with the exit, each with its own
  // priority. The loop below calls EndGame() twice to play the part of both.
  ASSERT_EQ(rig_->exit.steps.size(), 2u);
  EXPECT_EQ(rig_->exit.steps[0].second, UIPageChanger::kFirstExitPriority);
  EXPECT_EQ(rig_->exit.steps[1].second, UIPageChanger::kSecondExitPriority);
  for (int darkening = 0; darkening < 2; ++darkening) {
    SCOPED_TRACE(darkening);
    engine::Task<> step = Pages().EndGame(EndGameType::Menu);
    // The fade takes 0.5 s, so the step is unfinished at 0.25 s and complete at 0.75 s. On the
    // second pass the backdrop is black and opaque from the start, and the step must still take
    // its time.
    Engine().RunFrames(15);  // 0.25 s
    EXPECT_FALSE(step.IsCompleted()) << "even an opaque backdrop takes one fade";
    Engine().RunFrames(30);
    EXPECT_TRUE(step.IsCompleted());
    EXPECT_EQ(rig_->backdrop->CurrentAlpha(), 1);
    EXPECT_EQ(rig_->backdrop->gameObject().GetComponent<engine::ui::Image>()->GetColor(), engine::Color::Black());
    EXPECT_EQ(Alpha(GamePageType::Game), 0);
  }
}

TEST_F(PagesTest, TheGameOverViewDependsOnThePlatformAndTheExtraLife) {
  struct Case {
    const char* platform;
    bool canAddLife;
    const char* view;
  };
  // The extra life is offered only where both conditions hold, on Mobile with a life to add. The
  // other three combinations get the default view.
  for (const Case& c : {Case{"Mobile", true, "AddLife"}, Case{"Mobile", false, "Default"}, Case{"PC", true, "Default"},
                        Case{"PC", false, "Default"}}) {
    SCOPED_TRACE(std::string(c.platform) + (c.canAddLife ? " with" : " without") + " an extra life");
    Make(c.platform);
    // Has to be set before the game end is raised, since the view is chosen in that step.
    rig_->gameEnd.canAddLife = c.canAddLife;
    Do("gameEnd");
    EXPECT_EQ(rig_->gameOver->Type(), *engine::EnumParse<GameOverType>(c.view));
    EXPECT_TRUE(rig_->Shown(std::string("Pause/GameOver/") + c.view));
    // Checks that the other view is off, as both could otherwise be shown at once without the line
    // above noticing.
    EXPECT_FALSE(rig_->Shown(std::string("Pause/GameOver/") + (std::string(c.view) == "Default" ? "AddLife" : "Default")));
    EXPECT_FALSE(rig_->Shown("Pause/Pause"));
    rig_.reset();
  }
}

TEST_F(PagesTest, WithTheRegionalPanelTheRestartComesOnlyAfterTheVideo) {
  Make();
  engine::World::Get().CreateGameObject("GameSetting").AddComponent<GameSetting>();
  engine::AndroidActivity::Reset();
  // Set after the reset, which would otherwise undo it, and before the view has its first frame.
  engine::AndroidActivity::Headless().SetBool("getVideoFlag", true);
  sdk_ = std::make_unique<testing_support::FakeSdk>(Engine());
  engine::GameObject& view = *rig_->Find("Pause/GameOver/Default");
  auto& restart = engine::World::Get().CreateGameObject("Restart", nullptr, &view.transform()).AddComponent<engine::ui::Button>();
  auto& panel = engine::World::Get().CreateGameObject("AdsPanel", nullptr, &view.transform());
  auto& watch = engine::World::Get().CreateGameObject("Watch", nullptr, &panel.transform()).AddComponent<engine::ui::Button>();
  panel.SetActive(false);
  auto& gameOverView = *view.GetComponent<GameOverView>();
  // The view is off while its fields are filled, so it is the game end that activates it, with its
  // buttons and panel in place.
  view.SetActive(false);
  testing_support::SetField(gameOverView, "_restart", engine::Ref<engine::ui::Button>(&restart));
  testing_support::SetField(gameOverView, "oyraAdsPanel", engine::Ref<engine::GameObject>(&panel));
  testing_support::SetField(gameOverView, "oyraAdsButton", engine::Ref<engine::ui::Button>(&watch));
  int restarts = 0;
  rig_->gameOver->OnRestartClick.Subscribe([&] { ++restarts; });
  Do("gameEnd");
  Engine().Step();  // the view's first frame binds the panel's button
  // With the panel in use, a click on restart only opens it. The restart event waits for the
  // video's reward.
  restart.onClick.Invoke();
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_EQ(restarts, 0);
  // The same button is pressed twice with different reward codes. After "0" the panel stays open
  // and nothing restarts, so the player can try again; after "1" the restart is raised once.
  sdk_->rewardCode = "0";
  watch.onClick.Invoke();
  Engine().RunFrames(2);
  EXPECT_EQ(restarts, 0) << "a video not watched to its end grants nothing";
  EXPECT_TRUE(panel.ActiveSelf());
  sdk_->rewardCode = "1";
  watch.onClick.Invoke();
  Engine().RunFrames(2);
  EXPECT_EQ(restarts, 1);
}

TEST_F(PagesTest, ANoteHidesAndRestoresTheCurrentPageWithoutAPageChange) {
  Make();
  // One rig serves both passes, and the second moves on to the pause page from where the first
  // ended.
  for (const char* page : {"game", "pause"}) {
    SCOPED_TRACE(page);
    if (std::string(page) == "pause") Do("pause");
    const GamePageType current = Pages().CurrentPage();
    // Taken before the note opens, to make sure that the page was visible and that the drop to 0
    // is the note's doing.
    const float shown = Alpha(current);
    int raised = 0;
    auto token = Pages().OnStateChanged.Subscribe([&](GamePageType) { ++raised; });
    note_.start.Raise();
    Engine().Step();
    EXPECT_EQ(Alpha(current), 0);
    // The page must also stop taking input, since alpha alone would leave unseen buttons that can
    // still be pressed.
    EXPECT_FALSE(rig_->Page(current).gameObject().GetComponent<engine::ui::CanvasGroup>()->Interactable());
    note_.end.Raise();
    Engine().Step();
    // The value does not depend on the page: the pause page stood at 1 before the note and comes
    // back at the HUD opacity, just as the game page does.
    EXPECT_EQ(Alpha(current), rig_->options->Opacity) << "a closed note shows the page at the HUD opacity";
    EXPECT_NE(shown, 0);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Pages().CurrentPage(), current);
    // The changer lives on into the next pass while the counter does not, so the subscriber that
    // refers to it has to be removed here.
    Pages().OnStateChanged.Unsubscribe(token);
  }
}

TEST_F(PagesTest, WithoutAGamePageThePageChangerRefusesToStart) {
  // The component is added without a rig, so no page has been given to it. The refusal shows as an
  // error in the log once the engine has stepped.
  auto& pages = engine::World::Get().CreateGameObject("Broken").AddComponent<UIPageChanger>();
  (void)pages;
  Engine().Step();
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Input page does not exists"));
}

}  // namespace
}  // namespace game
