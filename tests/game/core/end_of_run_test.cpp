/*
 * Tests how a run ends: the catch, the game-over choices, the queue of closing steps, the adverts,
 * and the files kept or cleared. The fixture builds real game services around fakes for the catch,
 * abduction, radio and SDK, and tests drive them by raising events or clicking buttons. Outcomes
 * are read from a shared event log, the pages shown, the current scene and the save files. SetUp
 * makes the scene services; tests that need a run call MakeRun before they raise a catch or use
 * the adverts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/task_completion_source.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "game/base/serialization/save_file_format.h"
#include "game/base/ui/confirmation.h"
#include "game/core/end/game_over_switcher.h"
#include "game/base/ui/messenger.h"
#include "game/base/utils/animations_queue.h"
#include "game/core/end/ads_visualizer.h"
#include "game/core/end/clear_time_counter.h"
#include "game/core/end/complete_game.h"
#include "game/core/end/end_game_variants.h"
#include "game/core/end/exit_scene.h"
#include "game/core/end/game_ender.h"
#include "game/core/end/records.h"
#include "game/core/progress/complete_game_serializer.h"
#include "game/core/progress/game_progress.h"
#include "game/core/run/game_state.h"
#include "game/core/settings/game_settings.h"
#include "engine/platform_services/android_activity.h"
#include "game/publisher/sdk/game_setting.h"
#include "tests/game/publisher/fake_sdk.h"
#include "tests/support/game/core_fixture.h"
#include "tests/support/set_field.h"
#include "tests/support/game/fake_input.h"
#include "tests/support/game/page_rig.h"
#include "tests/support/game/test_doubles.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::EventLog;

// An end-of-scene step that logs each play; it may wait to be finished, or throw.
class Step : public IEndGameAnimation {
public:
  Step(EventLog& log, std::string name) : _log(log), _name(std::move(name)) {}
  // The play is logged before anything else, so a step that throws or is held still leaves its
  // entry. Throwing wins over holding when both are set.
  engine::Task<> EndGame(EndGameType type) override {
    _log.Add(_name + " " + engine::EnumName(type));
    if (throws) throw std::runtime_error("step failed");
    if (!held) return engine::Task<>::CompletedTask();
    return end.GetTask();
  }
  bool held = false;
  bool throws = false;
  // Completes a held step. Once the result is set, later plays of the same step return a finished
  // task too.
  engine::TaskCompletionSource<> end;

private:
  EventLog& _log;
  std::string _name;
};

// Never raises anything itself; CatchEnds raises the end of the animation when a test wants the
// catch to be over.
class FakeCatch : public ICatchPlayer {
public:
  engine::Event<>& OnCatch() override { return catchEvent; }
  engine::Event<>& OnCatchAnimationEnd() override { return animationEnd; }
  engine::Event<> catchEvent, animationEnd;
};

// Records that an abduction was asked for and does nothing more. The tests raise its events by
// hand, so a logged "Abduct" does not start an advert by itself.
class FakeAbduction : public IPlayerAbduction {
public:
  explicit FakeAbduction(EventLog& log) : _log(log) {}
  void Abduct() override { _log.Add("Abduct"); }
  bool TryAbductBy(AbductionType) override { return false; }
  void AbductToPlace(IAbducting&) override {}
  void AddAnimation(IEndGameAnimation*, int) override {}
  engine::Event<AbductionType>& OnAbductedInCurrentScene() override { return here; }
  engine::Event<AbductionType>& OnAbduct() override { return abduct; }
  engine::Event<>& OnAbductAnimationEnd() override { return end; }
  engine::Event<AbductionType> here, abduct;
  engine::Event<> end;

private:
  EventLog& _log;
};

// Reports no call at any time, so a radio call cannot hold anything back in these tests.
struct NoRadio : IRadioCall {
  bool IsCalling() const override { return false; }
  engine::Event<>& OnCallStart() override { return start; }
  engine::Event<>& OnCallEnd() override { return end; }
  engine::Event<> start, end;
};

// Reports that no interaction is open, so the page changer and the adverts are not held up by one.
struct NoModal : IContinuousStatus {
  bool IsContinuous() const override { return false; }
  bool ContinuousShowCursor() const override { return false; }
  void Back() override {}
};

// A run file besides the record, to see which files a game over keeps.
class RunFile : public JsonSerialize, public IProgressSerializer {
public:
  RunFile() : JsonSerialize("GameProgress") {}
  // Writes a fixed text, which gives the catch test a second file, GameProgress/Satables.gd, to
  // compare byte for byte.
  bool Save() override { return JsonSerialize::Save(std::string("kept"), "Satables"); }
  bool TryLoad() override { return true; }
  // Counts the call and leaves the file alone, so when the file disappears in the catch test,
  // something other than this method removed it.
  void Clear() override { ++clears; }
  int clears = 0;
};

// A missing file reads as "(none)", so a before-and-after comparison also works when there is no
// file.
std::string FileBytes(const std::string& path) { return engine::Files::ReadAll(path).value_or("(none)"); }

// The test's own events go to `log`, which Take reads and empties; `log_` holds the messages the
// engine logged. Many tests check both, so keep the two apart.
class EndOfRunTest : public core_test::CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    transfer_ = std::make_unique<SceneTransfer>(Asset<ScenesData>("ScenesData"), nullptr);
    transfer_->OnSceneLoading.Subscribe([this] { log.Add("load"); });
    ender_ = std::make_unique<GameEnder>(Asset<ScenesData>("ScenesData"), *transfer_);
    ender_->OnRestart.Subscribe([this] { log.Add("OnRestart"); });
    exit_ = std::make_unique<ExitScene>(*ender_);
  }
  void TearDown() override {
    pages_.reset();
    // Tests that skip MakeRun leave these pointers null. The order goes from the users to the
    // services they were given: the variants first, the state last.
    if (variants_) variants_->Dispose();
    if (progress_) progress_->Dispose();
    if (ads_) ads_->Dispose();
    if (state_) state_->Dispose();
    sdk_.reset();
    engine::AndroidActivity::Reset();
    exit_->KillTasks();
    transfer_->Dispose();
    CoreTest::TearDown();
  }
  // The services of a game scene around the game over, on a mobile or a PC
  // build, with the run on Low (3 lives, 1 extra life) and saved.
  void MakeRun(bool mobile) {
    settings_ = std::make_unique<GameSettings>(Asset<DifficultyData>("DifficultyData"), Asset<GraphicsData>("GraphicsData"),
                                               Asset<PlatformSettings>(mobile ? "Mobile" : "PC"));
    settings_->ChangeDifficulty(Difficulty::Low);
    state_ = std::make_unique<GameState>(*settings_, *transfer_, Asset<ScenesData>("ScenesData"));
    // The run file and the state are saved and cleared together, so a test can tell whether a game
    // over treated all files of the run alike.
    progress_ = std::make_unique<GameProgress>(std::vector<IProgressSerializer*>{&runFile_, state_.get()}, *state_,
                                               *transfer_, Asset<ScenesData>("ScenesData"), *ender_);
    // Clearing starts the run afresh on the difficulty just chosen, and saving puts both files on
    // disk as the baseline for later comparisons.
    state_->Clear();
    progress_->Save();
    ads_ = std::make_unique<AdsVisualizer>(*exit_, advertisement_, abduction_, *state_, adsSettings_, radio_, noModal_,
                                           messenger_, popUp_);
    // Rewarded videos go to the SDK: the Android channel with the fake SDK.
    engine::World::Get().CreateGameObject("GameSetting").AddComponent<GameSetting>();
    engine::AndroidActivity::Reset();
    engine::AndroidActivity::Headless().SetBool("getVideoFlag", true);
    sdk_ = std::make_unique<testing_support::FakeSdk>(Engine());

    pages_ = std::make_unique<testing_support::PageRig>(input_, noModal_, Asset<PlatformSettings>(mobile ? "Mobile" : "PC"),
                                                        notes_, 0.0f, false);
    gameOver_ = pages_->gameOver;
    confirmation_ = pages_->confirmation;
    // Built after the page rig because it needs the game-over switcher and the confirmation that
    // the rig owns. Connect then hands the finished variants back to the rig.
    variants_ = std::make_unique<EndGameVariants>(abduction_, *exit_, catch_, *state_, *gameOver_, *confirmation_, *ads_,
                                                  *progress_);
    pages_->Connect(*variants_, *exit_);
    Engine().Step();  // the page changer starts on the game page
  }
  // The catch's cut-scene ends with `lifes` left after the catch.
  void CatchEnds(int lifes) {
    // The lives are set before the event, since the handlers decide by the number they find when
    // it is raised.
    state_->SetLifes(lifes);
    catch_.animationEnd.Raise();
  }
  bool ViewShown(const std::string& view) { return pages_->Find("Pause/GameOver/" + view)->ActiveSelf(); }
  engine::GameObject& Panel() { return confirmation_->gameObject(); }
  void Click(const char* button) {
    pages_->Click(std::string("Pause/Confirmation/") + button);
  }

  // Declared before the fakes and services that write to it, so it is destroyed after them.
  EventLog log;
  std::unique_ptr<SceneTransfer> transfer_;
  std::unique_ptr<GameEnder> ender_;
  std::unique_ptr<ExitScene> exit_;
  std::unique_ptr<GameSettings> settings_;
  std::unique_ptr<GameState> state_;
  RunFile runFile_;
  std::unique_ptr<GameProgress> progress_;
  EmptyAdsManager adsManager_;
  OtherGameSettings adsSettings_;
  // Built from the manager and settings declared just above, so the order of these members
  // matters.
  Advertisement advertisement_{adsManager_, adsSettings_};
  std::unique_ptr<testing_support::FakeSdk> sdk_;
  NoRadio radio_;
  testing_support::SilentMessageLines lines_;
  Messenger messenger_{lines_};
  // The pop-ups asked for, by term.
  struct RecordingPopUp : IPopUp {
    // Finishes at once, so a caller that awaits the pop-up is not held up.
    engine::Task<> Animate(std::string term) override {
      terms.push_back(std::move(term));
      return engine::Task<>::CompletedTask();
    }
    std::vector<std::string> terms;
  } popUp_;
  std::unique_ptr<AdsVisualizer> ads_;
  testing_support::FakeInputSystem input_;
  NoModal noModal_;
  FakeCatch catch_;
  FakeAbduction abduction_{log};
  // This pointer and the next belong to the page rig. MakeRun sets them, and they must not be used
  // once pages_ has been reset.
  GameOverSwitcher* gameOver_ = nullptr;
  Confirmation* confirmation_ = nullptr;
  std::unique_ptr<EndGameVariants> variants_;
  OpenNotes notes_;
  std::unique_ptr<testing_support::PageRig> pages_;
};

TEST_F(EndOfRunTest, TheQueuePlaysHighPrioritiesFirstAndTiesInTheirOrder) {
  AnimationsQueue queue;
  // With the priorities below the order is b and e (3, in the order added), a (2), d (1), a again
  // (0), c (-1).
  Step a(log, "a"), b(log, "b"), c(log, "c"), d(log, "d"), e(log, "e");
  queue.Add(&a, 0);
  queue.Add(&b, 3);
  queue.Add(nullptr, 5);  // ignored
  queue.Add(&c, -1);
  queue.Add(&d, 1);
  queue.Add(&e, 3);
  queue.Add(&a, 2);  // plays once per entry
  // No step is held, so the whole queue has run by the time Play returns and the log can be read
  // on the next line.
  queue.Play(EndGameType::Abduct).Forget();
  EXPECT_EQ(log.Take(), "b Abduct, e Abduct, a Abduct, d Abduct, a Abduct, c Abduct");
  queue.Play(EndGameType::Travel).Forget();  // playing keeps the entries
  EXPECT_EQ(log.Take(), "b Travel, e Travel, a Travel, d Travel, a Travel, c Travel");
}

TEST_F(EndOfRunTest, AStepAddedDuringAPlayWaitsAndAFailingStepStopsTheRest) {
  AnimationsQueue queue;
  Step first(log, "first"), late(log, "late"), failing(log, "failing"), after(log, "after");
  first.held = true;
  queue.Add(&first, 1);
  engine::Task<> play = queue.Play(EndGameType::Menu);
  // The new step has a higher priority than the one being played, yet it does not join the play
  // under way; the log shows "first" alone.
  queue.Add(&late, 2);
  first.end.TrySetResult();
  EXPECT_TRUE(play.IsCompleted());
  EXPECT_EQ(log.Take(), "first Menu");

  AnimationsQueue failingQueue;
  failing.throws = true;
  failingQueue.Add(&failing, 1);
  failingQueue.Add(&after, 0);
  engine::Task<> failed = failingQueue.Play(EndGameType::Menu);
  // The exception ends up in the returned task instead of leaving Play, and the step with the
  // lower priority is not reached.
  EXPECT_TRUE(failed.IsFaulted());
  EXPECT_EQ(log.Take(), "failing Menu");
}

TEST_F(EndOfRunTest, EachEndingPlaysTheQueueWithItsTypeThenChangesTheScene) {
  struct Case {
    const char* name;
    // A pointer to the member function, so one loop body can run all three endings.
    engine::Task<> (ExitScene::*ending)();
    const char* played;
    const char* scene;
  };
  const std::vector<Case> cases = {
      {"to the menu", &ExitScene::EndGame, "page Menu, rate Menu, ads Menu, page Menu, end OnEnding, load",
       "Scenes/Menu"},
      {"restart", &ExitScene::RestartGame,
       "page Restart, rate Restart, ads Restart, page Restart, end OnEnding, OnRestart, load", "Scenes/Game"},
      {"completed", &ExitScene::CompleteGame,
       "page EndGame, rate EndGame, ads EndGame, page EndGame, end OnEnding, load", "Scenes/Menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new exit scene for each row, so IsEnding and the queue start clean.
    ExitScene exit(*ender_);
    Step page(log, "page"), rate(log, "rate"), ads(log, "ads"), end(log, "end");
    // The steps are added out of order on purpose. By priority they play as page (3), rate (2),
    // ads (1), page (0), end (-1).
    exit.Add(&page, 0);
    exit.Add(&page, 3);
    exit.Add(&ads, 1);
    end.held = true;
    exit.Add(&end, -1);
    exit.Add(&rate, 2);
    engine::Task<> ending = (exit.*c.ending)();
    EXPECT_TRUE(exit.IsEnding());
    // Marks the moment when the ending has begun but its last step is still held. The load must
    // come after this entry.
    log.Add("end OnEnding");
    // The last step holds the scene until it is done.
    end.end.TrySetResult();
    EXPECT_TRUE(ending.IsCompleted());
    // For the menu row the log ends "page Menu, end Menu, end OnEnding, load". The two cuts below
    // drop "end Menu, ", the part from the first "end " up to the marker, and join the rest.
    std::string played = log.Take();
    // The held step logged its play before the test's marker.
    EXPECT_EQ(played.substr(0, played.find("end ")) + played.substr(played.find("end OnEnding")),
              std::string(c.played));
    EXPECT_EQ(transfer_->CurrentScene(), c.scene);
    Engine().RunFrames(3);
    // Moves away from the row's scene, so the next check cannot pass on a value left behind; the
    // first and third rows both end in the menu.
    transfer_->SetCurrentScene("Scenes/Other");
  }
  // Travelling plays nothing and does not end the scene.
  ExitScene exit(*ender_);
  Step page(log, "page");
  exit.Add(&page, 3);
  exit.MoveToScene(engine::SceneReference{"Scenes/Game"}).Forget();
  EXPECT_FALSE(exit.IsEnding());
  EXPECT_EQ(log.Take(), "load");
  EXPECT_EQ(transfer_->CurrentScene(), "Scenes/Game");
}

// Lives after the catch x whether an extra life is left x platform.
TEST_F(EndOfRunTest, TheCatchAbductsWhileLivesRemainElseEndsTheGame) {
  struct Case {
    const char* name;
    int lifes;
    bool extraLifeUsed;
    bool mobile;
    const char* outcome;  // "abduct", or the view shown
    bool runKept;         // the run's other files stay
  };
  const std::vector<Case> cases = {
      {"a life left", 1, false, true, "abduct", true},
      {"a life left, PC", 1, true, false, "abduct", true},
      {"none left, an extra life possible, mobile", 0, false, true, "AddLife", true},
      {"none left, an extra life possible, PC", 0, false, false, "Default", true},
      {"none left, no extra life, mobile", 0, true, true, "Default", false},
      {"none left, no extra life, PC", 0, true, false, "Default", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework runs SetUp and TearDown once for the whole test, so the loop calls them
    // itself between rows.
    if (&c != &cases.front()) {  // a fresh scene and run for each row
      TearDown();
      // TearDown disposes these services but keeps the objects. They are released here, users
      // first, before SetUp replaces the transfer and the ender they were built on.
      variants_.reset();
      progress_.reset();
      state_.reset();
      runFile_.clears = 0;
      SetUp();
    }
    MakeRun(c.mobile);
    // Low allows one extra life, so a count of 1 means that it has been used.
    if (c.extraLifeUsed) state_->SetAdditionalLifes(1);
    // Both files are read before the catch, as the baseline for the checks below.
    const std::string satables = FileBytes("GameProgress/Satables.gd");
    const std::string record = FileBytes("GameProgress/GameState.gd");
    int gameEnds = 0;
    variants_->OnGameEnd().Subscribe([&] { ++gameEnds; });
    CatchEnds(c.lifes);
    if (std::string(c.outcome) == "abduct") {
      EXPECT_EQ(log.Take(), "Abduct");
      EXPECT_EQ(gameEnds, 0);
      EXPECT_FALSE(variants_->GameEnded);
      // The catch took the lives from 3 to 1 in memory, but an abduction does not write the
      // record, so the file is unchanged.
      EXPECT_EQ(FileBytes("GameProgress/GameState.gd"), record);
    } else {
      // Neither an abduction nor a scene load: the game over waits for the player's choice.
      EXPECT_EQ(log.Take(), "");
      EXPECT_EQ(gameEnds, 1);
      EXPECT_TRUE(variants_->GameEnded);
      EXPECT_EQ(ViewShown(c.outcome), true);
      // The two views exclude each other, so the one that was not expected must be hidden.
      EXPECT_EQ(ViewShown(std::string(c.outcome) == "Default" ? "AddLife" : "Default"), false);
      EXPECT_EQ(pages_->pageChanger->CurrentPage(), GamePageType::Pause);
      if (c.runKept) {
        // While an extra life is possible the record is kept, but saved again with 0 lives; the
        // other file of the run is not touched.
        EXPECT_NE(FileBytes("GameProgress/GameState.gd").find(R"("Lifes":0)"), std::string::npos);
        EXPECT_EQ(FileBytes("GameProgress/Satables.gd"), satables);  // byte for byte
      } else {
        // With no extra life left the run is over, and both files are gone as soon as the view is
        // shown.
        EXPECT_FALSE(engine::Files::Exists("GameProgress/GameState.gd"));
        EXPECT_FALSE(engine::Files::Exists("GameProgress/Satables.gd"));
      }
    }
  }
}

TEST_F(EndOfRunTest, TheWayToTheMenuAsksFirstAndAReturnShowsTheSameView) {
  MakeRun(true);
  CatchEnds(0);
  ASSERT_TRUE(ViewShown("AddLife"));
  // The question takes the place of the view while it is open, and the game still counts as ended
  // until the player confirms.
  gameOver_->OnMenuClick.Raise();
  EXPECT_TRUE(Panel().ActiveSelf());
  EXPECT_FALSE(ViewShown("AddLife"));
  input_.pause.Raise();  // the pause input answers no, and does not leave the pause page
  EXPECT_FALSE(Panel().ActiveSelf());
  EXPECT_TRUE(ViewShown("AddLife"));
  EXPECT_FALSE(ViewShown("Default"));
  EXPECT_EQ(pages_->pageChanger->CurrentPage(), GamePageType::Pause);
  EXPECT_TRUE(variants_->GameEnded);

  gameOver_->OnMenuClick.Raise();
  // The Return button has the same result as the pause input above: the question closes and the
  // same view comes back.
  Click("Return");
  EXPECT_TRUE(ViewShown("AddLife"));
  gameOver_->OnMenuClick.Raise();
  Click("Confirm");
  EXPECT_FALSE(Panel().ActiveSelf());
  // Confirming clears the ended flag and starts the ending; the load follows some frames later.
  EXPECT_FALSE(variants_->GameEnded);
  EXPECT_TRUE(exit_->IsEnding());
  Engine().RunFrames(3);  // the page changer darkens the screen twice first
  EXPECT_EQ(log.Take(), "load");
  EXPECT_EQ(transfer_->CurrentScene(), "Scenes/Menu");
  pages_->pageChanger->TryMoveToGame();  // the scene is ending
  EXPECT_EQ(pages_->pageChanger->CurrentPage(), GamePageType::Pause);
}

TEST_F(EndOfRunTest, ARestartStartsAFreshRun) {
  MakeRun(false);
  CatchEnds(0);
  gameOver_->OnRestartClick.Raise();
  EXPECT_FALSE(variants_->GameEnded);
  Engine().RunFrames(3);  // the page changer darkens the screen twice first
  // The restart event comes before the load, so its listeners can clear the run before the new
  // scene is there.
  EXPECT_EQ(log.Take(), "OnRestart, load");
  EXPECT_EQ(transfer_->CurrentScene(), "Scenes/Game");
  EXPECT_GE(runFile_.clears, 1);
  // The catch had left 0 lives; the fresh run is back at the 3 of Low.
  EXPECT_EQ(state_->Lifes(), 3);
}

TEST_F(EndOfRunTest, AnExtraLifeComesOnlyForAWatchedVideo) {
  MakeRun(true);
  CatchEnds(0);
  variants_->OnLifeAdded().Subscribe([&] {
    // Records what a listener sees at the moment of the event: whether the game still counts as
    // ended and whether the reward has already been logged.
    log.Add(std::string("OnLifeAdded, ended ") + (variants_->GameEnded ? "yes" : "no") + ", logged " +
            (log_->Contains("Add life reward") ? "yes" : "no"));
  });
  // With the answer "0" no life is granted. The player stays on the same view and can ask again,
  // as the second click does.
  sdk_->rewardCode = "0";
  gameOver_->OnAddLifeClick.Raise();
  Engine().Step();
  EXPECT_EQ(log.Take(), "");
  EXPECT_TRUE(variants_->GameEnded);
  EXPECT_TRUE(ViewShown("AddLife"));

  sdk_->rewardCode = "1";
  gameOver_->OnAddLifeClick.Raise();
  EXPECT_EQ(log.Take(), "") << "the video is still on screen";
  Engine().Step();
  // The order matters: the ended flag is cleared and the reward logged before the listeners run,
  // and the abduction follows them.
  EXPECT_EQ(log.Take(), "OnLifeAdded, ended no, logged yes, Abduct");
  EXPECT_EQ(pages_->pageChanger->CurrentPage(), GamePageType::Game);
  EXPECT_EQ(pages_->Page(GamePageType::Pause).CurrentAlpha(), 0);  // its view goes with the page
}

TEST_F(EndOfRunTest, ARewardReportedAfterTheSceneEndedGrantsNothing) {
  MakeRun(true);
  CatchEnds(0);
  // The fake SDK holds back its answer, so the test can end the scene first and send the answer by
  // hand later.
  sdk_->answers = false;
  gameOver_->OnAddLifeClick.Raise();
  // The scene ends: its objects go, then its services.
  pages_.reset();  // the objects go at the end of the frame, after the services
  variants_->Dispose();
  variants_.reset();
  Engine().RunFrames(1);
  // The same "1" that granted a life in the test before, now arriving when the variants are gone.
  sdk_->Send(7, "1");
  Engine().Step();
  EXPECT_EQ(log.Take(), "");
  EXPECT_TRUE(log_->Contains(LogLevel::Error, "Add life reward came after the scene ended"));
  // The line break is needed: "Add life reward" is also the start of the error text checked above,
  // and without the break this would match it.
  EXPECT_FALSE(log_->Contains("Add life reward\n"));
}

TEST_F(EndOfRunTest, ACompletedRunStoresItsDifficultyAndRecordThenClears) {
  MakeRun(false);
  CompleteGameSerializer complete;
  Records records;
  ClearTimeCounter counter;
  counter.GameTime = 3600;
  bool storedBeforeClear = false;
  ender_->OnRestart.Subscribe([] {});
  // Stands in for the run's files. When it is cleared it notes whether the completion and the
  // record are already on disk, which proves the order and not just the final result.
  struct Watch : IProgressSerializer {
    bool* seen;
    explicit Watch(bool* s) : seen(s) {}
    bool Save() override { return true; }
    bool TryLoad() override { return true; }
    void Clear() override {
      *seen = engine::Files::Exists("CompleteGame/CompleteGame.gd") && engine::Files::Exists("Records/Records.gd");
    }
  } watch(&storedBeforeClear);
  // A separate progress whose one serializer is the watch, so completing the run clears the watch
  // and not the fixture's files.
  GameProgress progress({&watch}, *state_, *transfer_, Asset<ScenesData>("ScenesData"), *ender_);
  CompleteGame(*settings_, complete, progress, records, counter).Complete();
  progress.Dispose();
  EXPECT_TRUE(storedBeforeClear);
  EXPECT_TRUE(complete.IsComplete(Difficulty::Low));
  ASSERT_TRUE(records.TryGetValue(Difficulty::Low));
  EXPECT_EQ(records.TryGetValue(Difficulty::Low)->CleanTime, 3600);
}

// Reads the file back as text. A missing file and one that cannot be decoded give different
// markers, so a failed comparison shows which it was.
std::string RecordsFile() {
  auto bytes = engine::Files::ReadAll("Records/Records.gd");
  if (!bytes) return "(none)";
  std::string_view text;
  std::string error;
  return DecodeSaveFile(*bytes, text, error) ? std::string(text) : "(damaged)";
}

TEST_F(EndOfRunTest, ARecordIsKeptOnlyWhenLower) {
  struct Case {
    float before;  // < 0: no row
    float time;
    const char* file;  // nullptr: the bytes stay as they were
  };
  const std::vector<Case> cases = {
      {-1, 3600, R"({"Data":[{"CleanTime":3600,"Difficulty":1}]})"},
      {4000, 3600, R"({"Data":[{"CleanTime":3600,"Difficulty":1}]})"},
      {4000, 4100, nullptr},
      {4000, 4000, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // Each row starts without a file, so a negative `before` really means no record.
    engine::Files::Delete("Records/Records.gd");
    // The old record is written by a temporary object and read by a new one, so the comparison is
    // made with the stored time and not one still in memory.
    if (c.before >= 0) Records().SetRecord(c.before, Difficulty::Low);
    const std::string before = FileBytes("Records/Records.gd");
    Records records;
    records.SetRecord(c.time, Difficulty::Low);
    // 3600 replaces 4000, while 4100 does not, and neither does an equal 4000. In the last two
    // rows the file must stay the same byte for byte.
    if (c.file)
      EXPECT_EQ(RecordsFile(), c.file);
    else
      EXPECT_EQ(FileBytes("Records/Records.gd"), before);
  }
}

TEST_F(EndOfRunTest, ARecordsFileWithRepeatedOrUnknownDifficultiesKeepsTheBestKnownTimes) {
  // Five rows: difficulty 3 and difficulty 1 appear twice each, and 7 is not a known one. That
  // matches the two warnings and the one error below.
  engine::Files::CreateDirectory("Records");
  engine::Files::WriteAtomic("Records/Records.gd",
                             EncodeSaveFile(R"({"Data":[{"CleanTime":5000,"Difficulty":3},{"CleanTime":4000,"Difficulty":1},)"
                                            R"({"CleanTime":100,"Difficulty":7},{"CleanTime":4500,"Difficulty":3},)"
                                            R"({"CleanTime":4200,"Difficulty":1}]})"));
  Records records;
  EXPECT_EQ(log_->Count(LogLevel::Warning), 2);
  EXPECT_EQ(log_->Count(LogLevel::Error), 1);
  // The lower time wins wherever it stands: for Hard the second row (4500 against 5000), for Low
  // the first (4000 against 4200).
  EXPECT_EQ(records.TryGetValue(Difficulty::Hard)->CleanTime, 4500);
  EXPECT_EQ(records.TryGetValue(Difficulty::Low)->CleanTime, 4000);
  EXPECT_FALSE(records.TryGetValue(Difficulty::Medium));
  // Saving writes the cleaned rows: the repeated ones are merged, difficulty 7 is gone, and the
  // new Medium row comes last.
  records.SetRecord(1000, Difficulty::Medium);  // rows in the order first read
  EXPECT_EQ(RecordsFile(),
            R"({"Data":[{"CleanTime":4500,"Difficulty":3},{"CleanTime":4000,"Difficulty":1},{"CleanTime":1000,"Difficulty":2}]})");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The counter shows whether an advert was played. Each call changes one condition, and the count
// goes up only for the abduction, once adverts are initialised and allowed.
TEST_F(EndOfRunTest, TheEndOfSceneAdvertPlaysForEveryEndingButACompletedRunWhenOneMayPlay) {
  MakeRun(true);
  ads_->EndGame(EndGameType::Menu).Forget();  // not initialised: no ads
  advertisement_.Initialize();
  ads_->EndGame(EndGameType::Menu).Forget();  // the no-ads state of this edition
  EXPECT_EQ(advertisement_.InterstitialCounter(), 0);
  advertisement_.SetNoAdsState(false);
  // A completed run shows no advert even though one may play now; the next call, with another
  // ending, proves that it was ready.
  ads_->EndGame(EndGameType::EndGame).Forget();
  EXPECT_EQ(advertisement_.InterstitialCounter(), 0);
  ads_->EndGame(EndGameType::Abduct).Forget();
  EXPECT_EQ(advertisement_.InterstitialCounter(), 1);
  ads_->EndGame(EndGameType::Restart).Forget();  // not ready again yet
  EXPECT_EQ(advertisement_.InterstitialCounter(), 1);
  advertisement_.Dispose();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(EndOfRunTest, AnAbductionShowsTheWarningThenTheAdvertAndAPauseCancelsIt) {
  MakeRun(true);
  // Known values for the text and the waiting time, so the test can recognise the warning and
  // outlast it.
  testing_support::SetField(adsSettings_, "_adsMessage", std::string("Ads/Warning"));
  testing_support::SetField(adsSettings_, "_adsMessageTime", 0.5f);
  advertisement_.Initialize();
  advertisement_.SetNoAdsState(false);
  int plays = 0;
  ads_->OnAdsPlay.Subscribe([&] { ++plays; });
  abduction_.abduct.Raise(AbductionType::Cage);
  EXPECT_EQ(messenger_.SystemLine(), "Ads/Warning");
  // The pause comes while the warning is still up, so the advert has not started yet.
  state_->SetIsPause(true);  // hides the warning and cancels the advert
  EXPECT_FALSE(messenger_.SystemLine().has_value());
  state_->SetIsPause(false);  // a timed attempt, which this difficulty does not allow
  // The same 60 frames are enough for the advert in the second half of the test, so a count of 0
  // here means that it was cancelled and not merely late.
  Engine().RunFrames(60);
  EXPECT_EQ(plays, 0);
  EXPECT_EQ(advertisement_.InterstitialCounter(), 0);

  // A second abduction without a pause: the earlier cancel does not block it, and the warning is
  // gone by the time the advert has played.
  abduction_.abduct.Raise(AbductionType::Cage);
  Engine().RunFrames(60);
  EXPECT_FALSE(messenger_.SystemLine().has_value());
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(advertisement_.InterstitialCounter(), 1);
  advertisement_.Dispose();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(EndOfRunTest, AProviderVideoThatFailsShowsTheFailurePopUp) {
  MakeRun(true);
  testing_support::SetField(adsSettings_, "_rewardedFailed", std::string("Ads/RewardedFailed"));
  // Raised directly on the advertisement, as if the provider had reported the failure; no video is
  // requested.
  advertisement_.OnRewardCanceled.Raise();
  EXPECT_EQ(popUp_.terms, std::vector<std::string>{"Ads/RewardedFailed"});
  // TearDown disposes the same object again, so Dispose has to stand a second call.
  ads_->Dispose();
  advertisement_.OnRewardCanceled.Raise();
  EXPECT_EQ(popUp_.terms.size(), 1u) << "no listener after the presenter is gone";
}

}  // namespace
}  // namespace game
