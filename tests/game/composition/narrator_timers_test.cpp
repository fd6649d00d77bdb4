/*
 * Checks how GameplayTimersUpdate drives the tasks timer: it counts scaled game time while hints
 * remain, starts over when one is completed and raises OnTasksTimeOver at the limit. The fixture
 * owns both Timer objects, the hints model and the voices, and the object under test is built over
 * them. A test therefore sets up its hints first, then calls Timers(), then lets time pass with
 * Seconds().
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/engine.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/utils/timer.h"
#include "game/composition/narrator/gameplay_timers_update.h"
#include "game/composition/scenes/level_starter.h"
#include "tests/support/game/audio_fixture.h"
#include "tests/support/game/hints_model.h"

namespace game {
namespace {

class TasksTimerTest : public audio_test::AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    voices_ = std::make_unique<Voices>(*this);
    auto& go = Engine().GetWorld().CreateGameObject("Starter");
    go.SetActive(false);  // only its event is used
    starter_ = &go.AddComponent<LevelStarter>();
    model_ = std::make_unique<hints_test::HintsModel>();
  }
  // A run of `count` hints, "H0", "H1"...
  void Hints(int count) {
    for (int i = 0; i < count; ++i) model_->Add("H" + std::to_string(i));
    model_->system->Clear();
  }
  void Complete(int index) { model_->system->SetCompleted("H" + std::to_string(index)); }
  void TearDown() override {
    // Null if the test never called Timers(). It goes before voices_ and model_ because it was
    // built over both.
    if (timers_) {
      timers_->Dispose();
      timers_->KillTasks();
    }
    timers_.reset();
    voices_.reset();
    model_.reset();
    AudioTest::TearDown();
  }
  // The previous instance is destroyed here, so a reference from an earlier call must not be used
  // afterwards.
  GameplayTimersUpdate& Timers() {
    timers_ = std::make_unique<GameplayTimersUpdate>(
        engine::di::Id<Timer&, StringKeys::PauseTimerInject>(pauseTimer_),
        engine::di::Id<Timer&, StringKeys::TasksTimerInject>(tasksTimer_), voices_->pause, settings_, *model_->system, *starter_);
    timers_->Initialize();
    return *timers_;
  }

  Timer pauseTimer_{15000};
  Timer tasksTimer_{5000};
  OtherGameSettings settings_;  // a tick of 1000 ms
  std::unique_ptr<hints_test::HintsModel> model_;
  LevelStarter* starter_ = nullptr;
  std::unique_ptr<Voices> voices_;
  std::unique_ptr<GameplayTimersUpdate> timers_;
};

TEST_F(TasksTimerTest, CountsGameTimeWhileHintsRemainAndStopsWithTheLast) {
  Hints(2);
  GameplayTimersUpdate& timers = Timers();
  int over = 0;
  timers.OnTasksTimeOver.Subscribe([&] { ++over; });
  Seconds(3.05);
  EXPECT_FLOAT_EQ(tasksTimer_.CurrentTime(), 3000);
  engine::Time::SetTimeScale(0);  // the pause holds it
  Seconds(4);
  EXPECT_FLOAT_EQ(tasksTimer_.CurrentTime(), 3000);
  engine::Time::SetTimeScale(1);
  Complete(0);  // the count starts again
  EXPECT_FLOAT_EQ(tasksTimer_.CurrentTime(), 0);
  Seconds(2.05);
  EXPECT_FLOAT_EQ(tasksTimer_.CurrentTime(), 2000);
  Complete(1);  // the last one: the loop ends for good
  // Twice the 5000 ms limit, so a loop that was still running would show up in over.
  Seconds(10);
  EXPECT_FLOAT_EQ(tasksTimer_.CurrentTime(), 0);
  EXPECT_EQ(over, 0);
}

TEST_F(TasksTimerTest, FiresOnceAndDoesNotStartWhenAllHintsAreDone) {
  Hints(1);
  GameplayTimersUpdate& timers = Timers();
  int over = 0;
  timers.OnTasksTimeOver.Subscribe([&] { ++over; });
  Seconds(6.05);
  EXPECT_EQ(over, 1);
  EXPECT_TRUE(timers.IsTasksTimeOver());
  Seconds(6);
  EXPECT_EQ(over, 1);

  timers.Dispose();
  timers_.reset();
  // The timer belongs to the fixture and outlives the instance, so its flag and count are cleared
  // by hand before the next one is made.
  tasksTimer_.SetTimeOver(false);
  tasksTimer_.DropTimer();
  Complete(0);
  Timers();
  Seconds(6.05);
  EXPECT_FLOAT_EQ(tasksTimer_.CurrentTime(), 0);
}

}  // namespace
}  // namespace game
