// The shelter's point of interest: the chance to pull a hidden player out.
#include <gtest/gtest.h>

#include <string>

#include "engine/async/cancellation.h"
#include "game/antagonist/agent_animator.h"
#include "game/antagonist/antagonist_stats.h"
#include "game/antagonist/points_of_interest.h"
#include "game/base/settings/difficulty_data.h"
#include "tests/support/game/fake_continuous.h"
#include "tests/support/game/farm_antagonist.h"

namespace game {
namespace {

struct ShelterRow {
  const char* name;
  bool inside, canSee;
  int chance;  // the difficulty's percent
  // `cancelled` is an input, the other two are expectations. A cancelled search neither catches
  // nor cools down.
  bool cancelled, caught, coolsDown;
};

class ShelterSearch : public FarmAntagonist, public ::testing::WithParamInterface<ShelterRow> {
protected:
  void TestBody() override {}
};

// The row's chance is written into the difficulty, then one search runs to its end and the
// resulting state and cooldown are read.
TEST_P(ShelterSearch, CatchesOrLooksAroundAsTheRowSays) {
  const ShelterRow& row = GetParam();
  PlaceAntagonist({0, 0, 10});
  PlacePlayer({0, 0, 19});
  HoldStill();  // holds still; the search moves it when it catches
  // Held by reference, so the row's chance goes into the loaded asset and not into a copy.
  auto& difficulty = engine_->Content().LoadAsset<DifficultySettings>("Settings/Difficulty/Low");
  engine::Json fields = {{"_getFromShelterChance", row.chance}};
  engine::ContentContext context{engine_->Content(), "test", "Low", nullptr};
  engine::ContentReader reader(context, fields);
  difficulty.Fields(reader);
  SceneService<GameState>().SetCanSeePlayer(row.canSee);
  // A known state other than CatchPlayer, so that reaching CatchPlayer can only be the search's
  // doing.
  Machine().MoveToState(EnemyState::LookAround);

  player_test::FakeShelter shelter;
  ShelterInterest interest(shelter, SceneService<AgentAnimator>(), Body(), SceneService<AntagonistStats>(), Machine(),
                           {0, 0, 9}, engine::math::Identity(), 1, 0.2f, 0.5f);
  // Raised after the interest is built, since an event reaches only those already subscribed.
  if (row.inside) shelter.enter.Raise();
  engine::CancellationTokenSource source;
  // Cancelled before the search starts, so it meets a token that is already cancelled.
  if (row.cancelled) source.Cancel();
  interest.Interact(source.Token()).Forget();
  // The two waits add up to 0.7 s, about 42 frames at 60 a second, which leaves a few to spare.
  engine_->RunFrames(50);  // the turn (0.2 s) and the delay (0.5 s)
  // Comparing two booleans checks both directions: a catch the row does not expect fails as well.
  EXPECT_EQ(State() == EnemyState::CatchPlayer, row.caught);
  EXPECT_EQ(!interest.Available(), row.coolsDown);
  interest.Dispose();
}

// Chances of 100 and 0 make the roll certain, so no row depends on the random numbers.
INSTANTIATE_TEST_SUITE_P(
    Table, ShelterSearch,
    ::testing::Values(ShelterRow{"inside, sure roll", true, true, 100, false, true, false},
                      ShelterRow{"inside, no chance", true, true, 0, false, false, true},
                      ShelterRow{"elsewhere", false, true, 100, false, false, true},
                      ShelterRow{"inside, unseeable", true, false, 100, false, false, true},
                      ShelterRow{"cancelled", true, true, 100, true, false, false}),
    [](const ::testing::TestParamInfo<ShelterRow>& info) {
      std::string name = info.param.name;
      // The comma and the space are each replaced: "inside, no chance" becomes
      // "inside__no_chance".
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace game
