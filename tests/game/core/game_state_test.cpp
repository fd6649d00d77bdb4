/*
 * Pins down GameState, the record of a run, from its rules in memory to the file it writes and
 * reads. Its limits come from the difficulty in the settings, so tests change the difficulty, call
 * Clear and then read. Saving takes the scene from the SceneTransfer, and loading pushes the saved
 * difficulty back into the settings, which is why the fixture keeps both at hand. Load tests write
 * encoded JSON directly to the file rather than through Save, which lets them store records the
 * game would not produce.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "game/base/serialization/save_file_format.h"
#include "game/core/run/game_state.h"
#include "tests/support/game/core_fixture.h"

namespace game {
namespace {

class GameStateTest : public core_test::CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    settings_ = std::make_unique<GameSettings>(Asset<DifficultyData>("DifficultyData"), Asset<GraphicsData>("GraphicsData"),
                                               Asset<PlatformSettings>("Mobile"));
    transfer_ = std::make_unique<SceneTransfer>(Asset<ScenesData>("ScenesData"), nullptr);
    state_ = std::make_unique<GameState>(*settings_, *transfer_, Asset<ScenesData>("ScenesData"));
  }
  // The state goes first because it was built on the transfer. Both are destroyed here, before the
  // base fixture is torn down, and not later with the other members.
  void TearDown() override {
    state_->Dispose();
    state_.reset();
    transfer_->Dispose();
    transfer_.reset();
    CoreTest::TearDown();
  }
  void WriteRecord(const std::string& json) {
    // A failing ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(engine::Files::CreateDirectory("GameProgress"));
    ASSERT_TRUE(engine::Files::WriteAtomic("GameProgress/GameState.gd", EncodeSaveFile(json)));
  }
  // An empty result means that the file could not be read or could not be decoded. The text is
  // copied into a string before bytes, which the view may point into, goes out of scope.
  std::string FileText() {
    auto bytes = engine::Files::ReadAll("GameProgress/GameState.gd");
    std::string_view text;
    std::string error;
    return bytes && DecodeSaveFile(*bytes, text, error) ? std::string(text) : std::string();
  }

  std::unique_ptr<GameSettings> settings_;
  std::unique_ptr<SceneTransfer> transfer_;
  std::unique_ptr<GameState> state_;
};

TEST_F(GameStateTest, LivesExtraLivesAndSightFollowTheDifficulty) {
  struct Case {
    Difficulty difficulty;
    int additionalLifes;
    bool storedCanSee;
    int maxLifes;
    bool canAddLife;
    bool canSeePlayer;
  };
  // The first row stores true for sight but reads false, while Medium shows that a stored false
  // stays false. The two Low rows differ only in the extra lives: with 0 one can be added, with 1
  // no more, and the maximum stays 3 in both.
  const Case cases[] = {
      {Difficulty::Ghost, 0, true, 2, false, false},  // Ghost never lets the antagonist see
      {Difficulty::Low, 0, true, 3, true, true},
      {Difficulty::Low, 1, true, 3, false, true},
      {Difficulty::Medium, 0, false, 2, true, false},
      {Difficulty::Hard, 0, true, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.difficulty) + " +" + std::to_string(c.additionalLifes));
    // Clear has to follow the change, since it fills the lives from the difficulty that is current
    // at that moment.
    settings_->ChangeDifficulty(c.difficulty);
    state_->Clear();
    EXPECT_EQ(state_->Lifes(), c.maxLifes);
    EXPECT_EQ(state_->MaxLifes(), c.maxLifes);
    state_->SetAdditionalLifes(c.additionalLifes);
    state_->SetCanSeePlayer(c.storedCanSee);
    EXPECT_EQ(state_->CanAddLife(), c.canAddLife);
    EXPECT_EQ(state_->CanSeePlayer(), c.canSeePlayer);
  }
}

TEST_F(GameStateTest, SettersStoreFirstAndRaiseAfter) {
  state_->Clear();
  int lifesSeen = -1;
  bool abductedSeen = false, pauseSeen = false;
  // Each handler reads the state back instead of counting calls. If SetLifes raised its event
  // before storing, lifesSeen would hold the old life count and not 1; if it raised none, it would
  // stay at -1.
  state_->OnLifesChanged.Subscribe([&] { lifesSeen = state_->Lifes(); });
  state_->OnAbductedChanged.Subscribe([&] { abductedSeen = state_->IsAbducted(); });
  state_->OnPauseChanged.Subscribe([&] { pauseSeen = state_->IsPause(); });
  state_->SetLifes(1);
  state_->SetIsAbducted(true);
  state_->SetIsPause(true);
  EXPECT_EQ(lifesSeen, 1);
  EXPECT_TRUE(abductedSeen);
  EXPECT_TRUE(pauseSeen);
}

TEST_F(GameStateTest, ClearTakesTheCurrentDifficultyAndTheStartScene) {
  settings_->ChangeDifficulty(Difficulty::Medium);
  state_->Clear();
  state_->SetAdditionalLifes(1);
  state_->SetIsAbducted(true);
  state_->SetAbductionType(AbductionType::Barn);
  // Medium gives 2 lives and Low gives 3, so the 3 expected below shows that the second Clear read
  // the new difficulty.
  settings_->ChangeDifficulty(Difficulty::Low);
  int events = 0;
  state_->OnLifesChanged.Subscribe([&] { ++events; });
  state_->Clear();
  EXPECT_EQ(state_->Lifes(), 3);
  EXPECT_EQ(state_->AdditionalLifes(), 0);
  EXPECT_FALSE(state_->IsAbducted());
  EXPECT_EQ(state_->SerializedScene(), "Scenes/Game");
  EXPECT_EQ(state_->AbductionType(), AbductionType::Barn);  // kept
  EXPECT_EQ(events, 0);  // written directly
}

TEST_F(GameStateTest, SavesItsMembersInTheirOrderWithTheCurrentSceneAndDifficulty) {
  settings_->ChangeDifficulty(Difficulty::Hard);
  state_->Clear();
  state_->SetAbductionType(AbductionType::Cellar);
  // Clear has stored the start scene, so finding this one in the file shows that Save asks the
  // transfer for it.
  transfer_->SetCurrentScene("Scenes/Other");
  ASSERT_TRUE(state_->Save());
  // Compared as one string, so a renamed, added or reordered member fails. Enumerators are written
  // as numbers, here 3 for Hard and 2 for Cellar.
  EXPECT_EQ(FileText(),
            R"({"Data":{"Lifes":1,"AdditionalLifes":0,"CanSeePlayer":true,"IsAbducted":false,"Scene":"Scenes/Other","Difficulty":3,"AbductionType":2}})");
  EXPECT_TRUE(log_->Contains("Save game state in file"));
}

TEST_F(GameStateTest, LoadingSwitchesTheSettingsToTheSavedDifficultyAndKeepsTheSavedLives) {
  WriteRecord(R"({"Data":{"Lifes":1,"AdditionalLifes":0,"CanSeePlayer":false,"IsAbducted":true,"Scene":"Scenes/Other","Difficulty":3,"AbductionType":1}})");
  // The settings must start on another difficulty than the record's, or the switch would not show.
  ASSERT_EQ(settings_->Difficulty(), Difficulty::Low);
  ASSERT_TRUE(state_->TryLoad());
  EXPECT_EQ(settings_->Difficulty(), Difficulty::Hard);
  // The loaded difficulty also reaches the stored preference, by name and not by number.
  EXPECT_EQ(engine::Prefs::GetString("Difficulty"), "Hard");
  EXPECT_EQ(state_->Lifes(), 1);
  EXPECT_TRUE(state_->IsAbducted());
  EXPECT_FALSE(state_->CanSeePlayer());
  EXPECT_EQ(state_->SerializedScene(), "Scenes/Other");
  EXPECT_EQ(state_->AbductionType(), AbductionType::Barn);
}

TEST_F(GameStateTest, ARecordTheBuildCannotUseIsAFailedLoad) {
  struct Case {
    const char* json;  // nullptr: no file
    const char* error;
  };
  const Case cases[] = {
      {nullptr, nullptr},
      {R"({"Data":{"Lifes":2,"Scene":"Scenes/Game","Difficulty":7}})", "the difficulty 7 is no difficulty"},
      {R"({"Data":{"Lifes":2,"Scene":"Scenes/Gone","Difficulty":2}})", "the scene \"Scenes/Gone\" is no scene of this build"},
      {R"({"Data":{"Lifes":"two","Scene":"Scenes/Game","Difficulty":2}})", "member \"Lifes\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json ? c.json : "no file");
    engine::Files::Delete("GameProgress/GameState.gd");
    if (c.json) WriteRecord(c.json);
    settings_->ChangeDifficulty(Difficulty::Low);
    // Arranging ends here: the handler and the emptied log come after it, so both show only what
    // TryLoad does.
    state_->Clear();
    int difficultyChanges = 0;
    auto token = settings_->OnDifficultyChanged.Subscribe([&] { ++difficultyChanges; });
    log_->Clear();
    EXPECT_FALSE(state_->TryLoad());
    // The record falls back to its defaults as a whole. Members that could be read, such as the 2
    // lives beside the difficulty 7, are not kept.
    EXPECT_EQ(state_->Record(), GameStateSerialized{});
    EXPECT_EQ(difficultyChanges, 0);
    EXPECT_EQ(settings_->Difficulty(), Difficulty::Low);
    if (c.error) {
      EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, c.error)) << c.error;
    }
    // The handler refers to a counter that ends with this pass, so it must be gone before the next
    // row changes the difficulty.
    settings_->OnDifficultyChanged.Unsubscribe(token);
  }
}

TEST_F(GameStateTest, TuningIsUnavailableBeforeTheFirstLoadOrClear) {
  // Construction alone selects no tuning, which is why the other tests call Clear or TryLoad
  // before they ask for anything that depends on the difficulty.
  EXPECT_THROW(state_->MaxLifes(), std::logic_error);
  state_->Clear();
  EXPECT_EQ(state_->MaxLifes(), 3);
}

}  // namespace
}  // namespace game
