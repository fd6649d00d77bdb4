/*
 * Checks how GameProgress drives a list of IProgressSerializer participants through save, load and
 * clear, and when it reports that a saved run can be continued. Participant doubles append their
 * calls to one shared list, so a single comparison shows both who was called and in which order;
 * other tests pass the real GameState and work on its record on disk. The fixture builds the
 * services before each test but leaves the GameProgress to Make, because its constructor already
 * reacts to the saved record and the current scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "game/base/serialization/save_file_format.h"
#include "game/core/end/game_ender.h"
#include "game/core/progress/game_progress.h"
#include "game/core/run/game_state.h"
#include "tests/support/game/core_fixture.h"

namespace game {
namespace {

// Shared by the participants of a test, which keeps calls to different objects in one sequence.
// SetUp empties it, and tests empty it again to drop calls made while arranging.
std::vector<std::string> g_calls;

class Participant : public IProgressSerializer {
public:
  explicit Participant(std::string name) : name_(std::move(name)) {}
  bool Save() override {
    g_calls.push_back(name_ + ".Save");
    return writes;
  }
  bool TryLoad() override {
    g_calls.push_back(name_ + ".TryLoad");
    return loads;
  }
  void Clear() override { g_calls.push_back(name_ + ".Clear"); }
  // Results that Save and TryLoad report. A test sets one to false to play a failing participant;
  // the call is recorded either way.
  bool writes = true;
  bool loads = true;

private:
  std::string name_;
};

class GameProgressTest : public core_test::CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    g_calls.clear();
    settings_ = std::make_unique<GameSettings>(Asset<DifficultyData>("DifficultyData"), Asset<GraphicsData>("GraphicsData"),
                                               Asset<PlatformSettings>("Mobile"));
    transfer_ = std::make_unique<SceneTransfer>(Asset<ScenesData>("ScenesData"), nullptr);
    state_ = std::make_unique<GameState>(*settings_, *transfer_, Asset<ScenesData>("ScenesData"));
    ender_ = std::make_unique<GameEnder>(Asset<ScenesData>("ScenesData"), *transfer_);
  }
  // Disposal runs against the order of construction. progress_ is null where a test has reset it,
  // and ARestartClearsTheRun has already disposed its own, so Dispose has to bear a second call.
  void TearDown() override {
    if (progress_) progress_->Dispose();
    state_->Dispose();
    transfer_->Dispose();
    CoreTest::TearDown();
  }
  // Call it once the record and the current scene are in place. An earlier instance is destroyed
  // only after the new one has been constructed, so a test that makes several resets progress_ in
  // between.
  GameProgress& Make(std::vector<IProgressSerializer*> participants) {
    progress_ = std::make_unique<GameProgress>(std::move(participants), *state_, *transfer_, Asset<ScenesData>("ScenesData"), *ender_);
    return *progress_;
  }
  // Puts a record on disk without GameState, so a test can choose a life count such as 0 before
  // any progress exists.
  void WriteRunRecord(int lifes) {
    engine::Files::CreateDirectory("GameProgress");
    engine::Files::WriteAtomic("GameProgress/GameState.gd",
                               EncodeSaveFile(R"({"Data":{"Lifes":)" + std::to_string(lifes) +
                                              R"(,"Scene":"Scenes/Game","Difficulty":1}})"));
  }

  std::unique_ptr<GameSettings> settings_;
  std::unique_ptr<SceneTransfer> transfer_;
  std::unique_ptr<GameState> state_;
  std::unique_ptr<GameEnder> ender_;
  std::unique_ptr<GameProgress> progress_;
};

TEST_F(GameProgressTest, ParticipantsSaveLoadAndClearInTheirOrder) {
  Participant a("A"), b("B"), c("C");
  GameProgress& progress = Make({&a, &b, &c});
  int savings = 0;
  progress.OnSaving.Subscribe([&] { ++savings; });
  g_calls.clear();
  state_->Clear();
  progress.Save();
  progress.Load();
  progress.Clear();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Save", "B.Save", "C.Save", "A.TryLoad", "B.TryLoad", "C.TryLoad",
                                               "A.Clear", "B.Clear", "C.Clear"}));
  EXPECT_EQ(savings, 1);
}

TEST_F(GameProgressTest, AFailingParticipantClearsTheWholeRunAndStopsReading) {
  Participant a("A"), b("B"), c("C");
  b.loads = false;
  GameProgress& progress = Make({&a, &b, &c});
  // The state is not among the participants, so the test gives it its starting lives itself.
  state_->Clear();
  progress.Save();
  ASSERT_TRUE(progress.CanContinue);
  // Extra.gd belongs to no participant but lies directly in GameProgress, so the clearing must
  // remove it; the files in Inner and in Records mark how far it may reach.
  engine::Files::WriteAtomic("GameProgress/Extra.gd", "x");
  engine::Files::CreateDirectory("GameProgress/Inner");
  engine::Files::WriteAtomic("GameProgress/Inner/Kept.gd", "x");
  engine::Files::CreateDirectory("Records");
  engine::Files::WriteAtomic("Records/Records.gd", "x");
  g_calls.clear();

  progress.Load();
  // B fails, so C is never asked to load, yet all three are cleared, including A, which had
  // loaded.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.TryLoad", "B.TryLoad", "A.Clear", "B.Clear", "C.Clear"}));
  EXPECT_FALSE(progress.CanContinue);
  EXPECT_FALSE(progress.SavesExsits());
  EXPECT_TRUE(log_->Contains("Load game progress"));
  // The logged type name contains the unnamed namespace, so renaming or moving Participant changes
  // this text.
  EXPECT_TRUE(log_->Contains("Success loaded game::(anonymous namespace)::Participant"));
  EXPECT_TRUE(log_->Contains("Cannot load game::(anonymous namespace)::Participant"));
  EXPECT_FALSE(engine::Files::Exists("GameProgress/Extra.gd"));
  EXPECT_TRUE(engine::Files::Exists("GameProgress/Inner/Kept.gd"));  // files directly inside only
  EXPECT_TRUE(engine::Files::Exists("Records/Records.gd"));
}

TEST_F(GameProgressTest, TheRunRecordDecidesWhetherASaveCanBeContinued) {
  GameProgress& progress = Make({state_.get()});
  state_->Clear();
  progress.Save();
  EXPECT_TRUE(progress.SavesExsits());
  EXPECT_TRUE(progress.CanContinue);
  state_->SetLifes(0);
  progress.Save();
  EXPECT_FALSE(progress.CanContinue);  // the files exist, but no life is left
}

TEST_F(GameProgressTest, ASaveWithAFileNotWrittenIsNotReportedAsDone) {
  Participant a("A"), b("B"), c("C");
  b.writes = false;
  GameProgress& progress = Make({&a, &b, &c});
  int savings = 0;
  progress.OnSaving.Subscribe([&] { ++savings; });
  state_->Clear();
  g_calls.clear();
  progress.Save();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Save", "B.Save", "C.Save"}));  // the others are still written
  // One false result is enough to withhold the event and both flags, although A and C reported
  // success.
  EXPECT_EQ(savings, 0);
  EXPECT_FALSE(progress.SavesExsits());
  EXPECT_FALSE(progress.CanContinue);
}

TEST_F(GameProgressTest, MadeInTheMenuItChecksTheSavedRunRecord) {
  struct Case {
    int savedLifes;  // -1: no file
    bool canContinue;
  };
  for (const Case& c : {Case{2, true}, Case{0, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.savedLifes);
    // Removes the record of the pass before, which the -1 case needs in order to find none.
    engine::Files::DeleteFilesIn("GameProgress");
    if (c.savedLifes >= 0) WriteRunRecord(c.savedLifes);
    GameProgress& progress = Make({state_.get()});
    EXPECT_EQ(progress.CanContinue, c.canContinue);
    // False in each case, also where CanContinue is true: a record found at construction is not
    // enough for it.
    EXPECT_FALSE(progress.SavesExsits());
    progress.Dispose();
    progress_.reset();
  }
  EXPECT_FALSE(log_->Contains("Loading not from menu"));
}

TEST_F(GameProgressTest, MadeOutsideTheMenuItClearsTheRunOnce) {
  WriteRunRecord(2);
  // Has to come before Make, because the constructor looks at the current scene and with this one
  // clears the run instead of checking its record.
  transfer_->SetCurrentScene("Scenes/Game");
  Participant a("A");
  GameProgress& progress = Make({&a, state_.get()});
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Clear"}));
  EXPECT_TRUE(log_->Contains("Loading not from menu"));
  EXPECT_FALSE(engine::Files::Exists("GameProgress/GameState.gd"));
  EXPECT_FALSE(progress.CanContinue);
  EXPECT_EQ(state_->Lifes(), 3);  // the run record starts over on the current difficulty
}

TEST_F(GameProgressTest, ARestartClearsTheRun) {
  Participant a("A");
  GameProgress& progress = Make({&a});
  g_calls.clear();
  ender_->RestartGame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Clear"}));
  progress.Dispose();
  // From here the list must stay empty; a Clear would mean that the disposed progress still
  // listens to the ender.
  g_calls.clear();
  Engine().RunFrames(5);
  ender_->RestartGame();
  EXPECT_TRUE(g_calls.empty());
}

}  // namespace
}  // namespace game
