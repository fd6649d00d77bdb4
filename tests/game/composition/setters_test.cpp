/*
 * Checks how the setters turn game events into changes of the run record in GameState. The fixture
 * takes the project's GameState and attaches its own GameplaySetter to fakes and small real
 * objects: interaction control, hiding, pause and plot. A test raises one source, then compares
 * the record, the change events raised and the log. GameState and GameSettings are shared by all
 * rows of a table, so each row puts them back to a known start before it raises anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/ui/open_notes.h"
#include "tests/support/game/page_rig.h"
#include "game/composition/plot/ep_one_data.h"
#include "game/composition/run/game_state_setters.h"
#include "game/core/end/game_ender.h"
#include "game/core/pause/pause.h"
#include "game/core/progress/game_progress.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/continuous/hide_player.h"
#include "tests/support/game/farm_antagonist.h"
#include "tests/support/game/catch_doubles.h"
#include "tests/support/game/fake_continuous.h"
#include "tests/support/game/fake_input.h"
#include "tests/support/game/test_doubles.h"

namespace game {
namespace {

using engine::LogLevel;
using player_test::FakeContinuous;
using player_test::FakeShelter;

// Exposes both events as plain members, so a test raises lifeAdded directly without a real end of
// the game.
class FakeGameEnd : public IGameEnd {
public:
  engine::Event<>& OnGameEnd() override { return gameEnd; }
  engine::Event<>& OnLifeAdded() override { return lifeAdded; }
  bool CanAddLife() const override { return true; }
  engine::Event<> gameEnd, lifeAdded;
};

// A modal interaction whose watch flag the test sets.
struct Modal : FakeContinuous {
  // Changes the flag silently. A test that wants the change noticed during an interaction raises
  // OnChanged itself.
  void SetWatch(bool watch) {
    Permessions().CanAntagonistWatch = watch;
  }
};

// The farm's run record, its plot and its antagonist's eyes, with a writer of
// the test's own over sources the test raises: its own interaction control
// (over a modal interaction and a shelter), hiding, pause, catch and abduction.
class SettersTest : public FarmAntagonist {
protected:
  void SetUp() override {
    FarmAntagonist::SetUp();
    // A fatal failure in the base leaves the members below null. TearDown still runs then, hence
    // its null checks.
    if (HasFatalFailure()) return;
    settings_ = &Project().Resolve<GameSettings>();
    state_ = &Project().Resolve<GameState>();
    // A plot of its own: the farm's writer hears the project's.
    farm_ = std::make_unique<FarmPlot>(data_);
    lair_ = std::make_unique<LairPlot>(data_);
    treehouse_ = std::make_unique<TreehousePlot>(data_);
    school_ = std::make_unique<SchoolPlot>(data_);
    sawmill_ = std::make_unique<SawmillPlot>(data_);
    plot_ = std::make_unique<EPOneData::PlotEPOne>(data_, *farm_, *lair_, *sawmill_, *school_, *treehouse_);
    PlatformSettings& platform = Project().Resolve<PlatformSettings>();
    // Made in the scene's order: the interaction control before the hiding.
    control_ = std::make_unique<ContinuousControl>(*state_, catch_, input_, std::vector<IContinuous*>{&modal_, &shelter_},
                                                   platform);
    hide_ = std::make_unique<HidePlayer>(abduction_, std::vector<IShelter*>{&shelter_});
    pages_ = std::make_unique<testing_support::PageRig>(input_, *control_, platform, notes_);
    pause_ = std::make_unique<Pause>(*pages_->pageChanger, control_.get(), notes_, platform);
    setter_ = std::make_unique<GameState::GameplaySetter>(*state_, *hide_, *control_, abduction_, catch_, gameEnd_,
                                                          *pause_, *plot_, Eyes());
    // The callbacks capture this, while the events belong to the project's GameState, so the
    // tokens are kept and TearDown unsubscribes each one.
    for (auto* event : {&state_->OnLifesChanged, &state_->OnAbductedChanged, &state_->OnCanSeeChanged, &state_->OnPauseChanged})
      tokens_.push_back({event, event->Subscribe([this, event] { raised_.push_back(EventName(event)); })});
    PlaceUnseen();
  }
  void TearDown() override {
    for (auto& [event, token] : tokens_) event->Unsubscribe(token);
    if (setter_) setter_->Dispose();
    if (pause_) pause_->Dispose();
    if (hide_) hide_->Dispose();
    if (control_) control_->Dispose();
    if (plot_) plot_->Dispose();
    // The test's page changer goes before the test's input does.
    pages_.reset();
    engine_->RunFrames(1);
    FarmAntagonist::TearDown();
  }
  // The antagonist looks away from the player, or at the player from nearby.
  void PlaceUnseen() {
    PlaceAntagonist({-10, 0, -10}, {0, 0, -1});
    PlacePlayer({-10, 0, -4});
  }
  // Now it faces positive z with the player four units ahead. Visibility is not immediate, so the
  // engine runs until the eyes report it. A failed assertion leaves only this function, and the
  // calling row goes on.
  void PlaceSeen() {
    PlaceAntagonist({-10, 0, -10}, {0, 0, 1});
    PlacePlayer({-10, 0, -6});
    ASSERT_TRUE(engine_->RunUntil([&] { return Eyes().IsPlayerVisible(); }, 120));
  }
  // Events are told apart by address. Whatever is not one of the first three is reported as
  // "Pause", so a further subscription in SetUp needs its own branch here.
  std::string EventName(const engine::Event<>* event) const {
    if (event == &state_->OnLifesChanged) return "Lifes";
    if (event == &state_->OnAbductedChanged) return "Abducted";
    if (event == &state_->OnCanSeeChanged) return "CanSee";
    return "Pause";
  }
  // The record as the setters write it (the stored sight flag, not the difficulty's).
  std::string Record() const {
    const GameStateSerialized& r = state_->Record();
    return "lifes " + std::to_string(r.Lifes) + "+" + std::to_string(r.AdditionalLifes) + ", see " +
           (r.CanSeePlayer ? "1" : "0") + ", abducted " + (r.IsAbducted ? "1" : "0") + ", " +
           engine::EnumName(r.AbductionType) + ", pause " + (state_->IsPause() ? "1" : "0") + ", continue " +
           (state_->Continue ? "1" : "0");
  }
  // Joins the names in the order raised and empties the list, so each call covers only the events
  // since the last one.
  std::string Raised() {
    std::string all;
    for (const auto& e : raised_) all += (all.empty() ? "" : " ") + e;
    raised_.clear();
    return all;
  }

  GameSettings* settings_ = nullptr;
  GameState* state_ = nullptr;
  EPOneData data_;
  std::unique_ptr<FarmPlot> farm_;
  std::unique_ptr<LairPlot> lair_;
  std::unique_ptr<TreehousePlot> treehouse_;
  std::unique_ptr<SchoolPlot> school_;
  std::unique_ptr<SawmillPlot> sawmill_;
  std::unique_ptr<EPOneData::PlotEPOne> plot_;
  testing_support::FakeInputSystem input_;
  testing_support::FakeCatchPlayer catch_;
  testing_support::FakeAbduction abduction_;
  Modal modal_;
  FakeShelter shelter_;
  std::unique_ptr<ContinuousControl> control_;
  std::unique_ptr<HidePlayer> hide_;
  std::unique_ptr<testing_support::PageRig> pages_;
  OpenNotes notes_;
  std::unique_ptr<Pause> pause_;
  FakeGameEnd gameEnd_;
  std::unique_ptr<GameState::GameplaySetter> setter_;
  std::vector<std::pair<engine::Event<>*, engine::EventToken>> tokens_;
  std::vector<std::string> raised_;
};

TEST_F(SettersTest, EachGameEventChangesTheRecordThroughItsSetters) {
  struct Case {
    const char* name;
    std::function<void()> raise;
    const char* record;
    const char* raised;
    const char* logged;  // nullptr: nothing to check
  };
  // Every row starts from 3 lives, visible, not abducted, Cage, with Continue set. The catch takes
  // the lives to 2 and the extra life raises them to 4. The abduction row raises "Abducted CanSee"
  // although both values end as they began, so listeners must not read these events as proof of a
  // different value.
  const std::vector<Case> cases = {
      {"the catch", [&] { catch_.RaiseCatch(); }, "lifes 2+0, see 0, abducted 1, Cage, pause 0, continue 1",
       "Lifes Abducted CanSee", "CatchPlayer IsAbducted: True, Lifes: 2"},
      {"a place of this scene", [&] { abduction_.RaiseAbductedInCurrentScene(AbductionType::Barn); },
       "lifes 3+0, see 1, abducted 0, Barn, pause 0, continue 1", "", nullptr},
      {"the abduction", [&] { abduction_.RaiseAbduct(AbductionType::Cellar); },
       "lifes 3+0, see 1, abducted 0, Cellar, pause 0, continue 1", "Abducted CanSee", "Abduct IsAbducted: False"},
      {"an extra life", [&] { gameEnd_.lifeAdded.Raise(); }, "lifes 4+1, see 1, abducted 0, Cage, pause 0, continue 1",
       "Lifes", "AddLife Lifes:4"},
      {"the pause", [&] { pause_->SetPause(); }, "lifes 3+0, see 1, abducted 0, Cage, pause 1, continue 1", "Pause",
       "ChangePause Pause:True"},
      {"the plot state's start", [&] { plot_->OnStateInitialized.Raise(); },
       "lifes 3+0, see 1, abducted 0, Cage, pause 0, continue 0", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state_->Clear();
    state_->SetAbductionType(AbductionType::Cage);
    // Set to true so that the plot state's start, which clears it, has something to change.
    state_->Continue = true;
    // The pause object keeps its own state, so the pause row would otherwise leak into the next
    // one. This comes before raised_ is cleared because unpausing can raise OnPauseChanged.
    if (pause_->IsPause()) pause_->Unpause();
    raised_.clear();
    // Without this, a message from an earlier row could satisfy the check below.
    log_->Clear();
    c.raise();
    EXPECT_EQ(Record(), c.record);
    EXPECT_EQ(Raised(), c.raised);
    if (c.logged) {
      EXPECT_TRUE(log_->Contains(LogLevel::Info, c.logged));
    }
  }
  // A catch on the last life.
  state_->Clear();
  // One life less than 1 gives the 0 expected in the log.
  state_->SetLifes(1);
  catch_.RaiseCatch();
  EXPECT_TRUE(log_->Contains("CatchPlayer IsAbducted: True, Lifes: 0"));
  pause_->Unpause();
  EXPECT_FALSE(state_->IsPause());
}

TEST_F(SettersTest, TheAntagonistSeesThePlayerAsTheInteractionsAndTheDifficultyAllow) {
  struct Case {
    const char* name;
    std::function<void()> before;  // sets the scene up, from a visible player
    std::function<void()> raise;
    bool canSee;
  };
  // Each row prepares a situation with before, applies one change with raise and checks the stored
  // sight flag. Rows share modal_, and the loop does not reset its watch flag. While the player is
  // hidden, interaction events leave the flag alone: two rows force it to true and expect it to
  // stay, and the third expects the shelter's false to survive the end of an interaction, which
  // would otherwise restore sight on this difficulty.
  const std::vector<Case> cases = {
      {"a shelter entered unseen", [] {}, [&] { shelter_.enter.Raise(); }, false},
      {"a shelter entered while seen", [&] { PlaceSeen(); }, [&] { shelter_.enter.Raise(); }, true},
      {"the shelter left", [&] { shelter_.enter.Raise(); }, [&] { shelter_.exit.Raise(); }, true},
      {"an interaction that may not be watched", [] {}, [&] {
         modal_.SetWatch(false);
         modal_.enter.Raise();
       },
       false},
      {"one that may be watched", [] {}, [&] {
         modal_.SetWatch(true);
         modal_.enter.Raise();
       },
       true},
      {"its permissions changed", [&] { modal_.SetWatch(true); modal_.enter.Raise(); },
       [&] {
         modal_.SetWatch(false);
         modal_.Permessions().OnChanged.Raise();
       },
       false},
      {"its end, on a difficulty that sees", [&] { modal_.SetWatch(false); modal_.enter.Raise(); },
       [&] { modal_.exit.Raise(); }, true},
      {"an interaction started while hidden", [&] { shelter_.enter.Raise(); state_->SetCanSeePlayer(true); },
       [&] { control_->OnContiniousStart.Raise(modal_); }, true},
      {"its permissions changed while hidden", [&] { shelter_.enter.Raise(); state_->SetCanSeePlayer(true); },
       [&] { control_->OnContiniousChanged.Raise(modal_); }, true},
      {"an interaction ended while hidden", [&] { shelter_.enter.Raise(); },
       [&] { control_->OnContiniousEnd.Raise(); }, false},
      {"its end, on a difficulty that never sees",
       [&] {
         // On Ghost the end of an interaction gives false, where the same exit on Low gives true.
         // The flag is true beforehand, so the exit has to change it.
         settings_->ChangeDifficulty(Difficulty::Ghost);
         state_->SetCanSeePlayer(true);
         modal_.SetWatch(true);
         modal_.enter.Raise();
       },
       [&] { modal_.exit.Raise(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The difficulty lives in the project's settings and not in the record, so Clear does not undo
    // the Ghost row.
    settings_->ChangeDifficulty(Difficulty::Low);
    state_->Clear();
    c.before();
    c.raise();
    EXPECT_EQ(state_->Record().CanSeePlayer, c.canSee);
    // Back to no interaction and no shelter for the next row.
    if (hide_->IsHid()) shelter_.exit.Raise();
    if (control_->IsContinuous()) modal_.exit.Raise();
    PlaceUnseen();
  }
}

TEST_F(SettersTest, AfterDisposalNoSourceChangesTheRecord) {
  setter_->Dispose();
  EXPECT_TRUE(log_->Contains(LogLevel::Info, "Dispose Pause: False"));
  // Also keeps TearDown from disposing the setter a second time.
  setter_.reset();
  // Continue is set so that a plot start still being heard would show up as a cleared flag in the
  // record.
  state_->Continue = true;
  const std::string before = Record();
  raised_.clear();
  shelter_.enter.Raise();
  shelter_.exit.Raise();
  modal_.SetWatch(false);
  modal_.enter.Raise();
  modal_.Permessions().OnChanged.Raise();
  modal_.exit.Raise();
  catch_.RaiseCatch();
  abduction_.RaiseAbduct(AbductionType::Barn);
  abduction_.RaiseAbductedInCurrentScene(AbductionType::Cellar);
  gameEnd_.lifeAdded.Raise();
  // The pause object itself does pause here; the record must still say "pause 0".
  pause_->SetPause();
  plot_->OnStateInitialized.Raise();
  EXPECT_EQ(Record(), before);
  EXPECT_EQ(Raised(), "");
}

// Two setters work on the same record. The local menu setter reacts to the intro and the start
// screen, while the fixture's gameplay setter clears Continue once a plot state has started.
TEST_F(SettersTest, TheMenuMarksTheIntroAndWhetherTheRunIsContinued) {
  SoundsPlayer& music = Project().Resolve<SoundsPlayer>("MenuMusic");
  StartGame start(Project().Resolve<SceneTransfer>(), Project().Resolve<ScenesData>(), Project().Resolve<SoundsData>(),
                  music, Project().Resolve<Advertisement>(), Project().Resolve<GameProgress>(), *state_, nullptr,
                  nullptr);
  Intro intro(music, Project().Resolve<SoundsData>(), nullptr, nullptr);
  // Declared after intro and start, so it is destroyed before the two objects it was built over.
  GameState::MenuSetter menu(*state_, intro, start);
  intro.Play();
  EXPECT_TRUE(state_->IsIntroPlayed);
  EXPECT_TRUE(log_->Contains("DisableIntro"));
  start.OnContinue.Raise();
  EXPECT_TRUE(state_->Continue);
  plot_->OnStateInitialized.Raise();  // the continued scene's plot state has started
  EXPECT_FALSE(state_->Continue);
  // Sets Continue again, so that the false checked next can only come from OnStart.
  start.OnContinue.Raise();
  start.OnStart.Raise();
  EXPECT_FALSE(state_->Continue);
  menu.Dispose();
  // Continue was false before this raise, so a menu setter that still listened would turn it to
  // true.
  start.OnContinue.Raise();
  EXPECT_FALSE(state_->Continue);
}

}  // namespace
}  // namespace game
