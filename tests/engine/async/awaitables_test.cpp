/*
 * Checks when each engine wait resumes, by driving a clock and a scheduler by hand and noting the
 * frame and phase. A task starts running as soon as it is created, so a wait made in a phase's
 * game code already exists when that phase's continuations run. Frames last 20 ms, and the clock
 * advances before the first phase. Bad arguments, a throwing condition and a missing scheduler are
 * expected to reach the awaiting task as exceptions.
 */
#include "engine/async/awaitables.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/async/async_fixture.h"

namespace engine {
namespace {

using testing::AsyncTest;
using testing::MainLoop;
using testing::Outcome;
using testing::Steps;

class AwaitablesTest : public AsyncTest {};

// Awaits what `make` gives, then notes when it resumed.
Task<> ResumeAt(std::function<Task<>()> make, const MainLoop* loop, std::string* at) {
  // The wait is made here, inside the task, so it begins at the moment ResumeAt is called. `make`
  // is held by value and lives as long as the coroutine.
  co_await make();
  *at = loop->Now();
}

// Wraps an awaitable in a Task<>, so that one table can hold waits of different types.
template <class Wait>
Task<> Await(Wait wait) {
  co_await std::move(wait);
}

// Frame 1 stands at 20 ms, so Delay(40) is due at 60 ms, in frame 3, while Delay(41) has to wait
// for the 80 ms of frame 4. From a fixed step, DelayFrame(0) and Delay(0) can still use the Update
// of frame 1, but NextFrame passes it over for frame 2.
TEST_F(AwaitablesTest, EachWaitResumesAtTheFirstMatchingPhaseAfterTheCall) {
  using Make = std::function<Task<>()>;
  struct Case {
    const char* name;
    Phase calledIn;  // during frame 1
    Make wait;
    const char* resumes;
  } cases[] = {
      {"yield to the phase now running", Phase::Update, [] { return Await(Yield(Phase::Update)); }, "2:Update"},
      {"yield to a later phase", Phase::Update, [] { return Await(Yield(Phase::LateUpdate)); }, "1:LateUpdate"},
      {"yield to an earlier phase", Phase::LateUpdate, [] { return Await(Yield(Phase::Update)); }, "2:Update"},
      {"fixed update from a fixed step", Phase::FixedUpdate, [] { return Await(WaitForFixedUpdate()); },
       "2:FixedUpdate"},
      {"fixed update from update", Phase::Update, [] { return Await(WaitForFixedUpdate()); }, "2:FixedUpdate"},
      {"end of frame", Phase::Update, [] { return Await(WaitForEndOfFrame()); }, "1:EndOfFrame"},
      {"end of frame from end of frame", Phase::EndOfFrame, [] { return Await(WaitForEndOfFrame()); },
       "2:EndOfFrame"},
      {"next frame", Phase::Update, [] { return Await(NextFrame()); }, "2:Update"},
      {"next frame from a fixed step", Phase::FixedUpdate, [] { return Await(NextFrame()); }, "2:Update"},
      {"zero frames from a fixed step", Phase::FixedUpdate, [] { return Await(DelayFrame(0)); }, "1:Update"},
      {"zero frames from update", Phase::Update, [] { return Await(DelayFrame(0)); }, "2:Update"},
      {"two frames", Phase::LateUpdate, [] { return Await(DelayFrame(2)); }, "3:Update"},
      {"zero delay from update", Phase::Update, [] { return Await(Delay(0)); }, "2:Update"},
      {"zero delay from a fixed step", Phase::FixedUpdate, [] { return Await(Delay(0)); }, "1:Update"},
      {"delay of exactly two frames", Phase::Update, [] { return Await(Delay(40)); }, "3:Update"},
      {"delay between frames", Phase::Update, [] { return Await(Delay(41)); }, "4:Update"},
      {"condition already true", Phase::Update, [] { return Await(WaitUntil([] { return true; })); },
       "2:Update"},
      {"condition while false", Phase::LateUpdate, [] { return Await(WaitWhile([] { return false; })); },
       "2:Update"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainLoop loop;  // a fresh one per case
    std::string at;
    // Declared after `loop` and `at`, so it is destroyed before them; its coroutine holds pointers
    // to both.
    Task<> task;
    loop.Frame([&](Phase phase) {
      if (phase == c.calledIn) task = ResumeAt(c.wait, &loop, &at);
    });
    // The limit makes a wait that never resumes fail on an empty string instead of hanging the
    // test.
    for (int i = 0; i < 4 && at.empty(); ++i) loop.Frame();
    EXPECT_EQ(at, c.resumes);
  }
}

// Each wait is 30 ms. Unscaled time has moved 20 ms in frame 1 and 40 ms in frame 2, so it resumes
// in frame 2.
TEST_F(AwaitablesTest, DelaysCountOnTheirOwnClock) {
  struct Case {
    DelayType type;
    const char* resumes;
  } cases[] = {
      {DelayType::Scaled, ""},  // time scale 0: scaled time stands still
      {DelayType::Unscaled, "2:Update"},
      {DelayType::Realtime, "1:Update"},  // a time in the background advanced real time only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.type));
    MainLoop loop;
    loop.clock.timeScale = 0;
    std::string at;
    Task<> task = ResumeAt([&] { return Await(Delay(30, {}, c.type)); }, &loop, &at);
    // Added once the wait has begun, so it counts as elapsed: with frame 1 that makes 50 ms of
    // real time.
    loop.clock.realUs += 30000;
    for (int i = 0; i < 3 && at.empty(); ++i) loop.Frame();
    EXPECT_EQ(at, c.resumes);
  }
}

TEST_F(AwaitablesTest, AConditionIsPolledOnlyInUpdateRuns) {
  Steps polls;
  auto condition = [&] {
    polls.push_back(Now());
    return polls.size() == 2;
  };
  std::string at;
  Task<> task = ResumeAt([&] { return Await(WaitUntil(condition)); }, this, &at);
  Frames(3);
  // A third Update runs too, but polling ends with the first true.
  EXPECT_EQ(polls, (Steps{"1:Update", "2:Update"}));
  EXPECT_EQ(at, "2:Update");
}

TEST_F(AwaitablesTest, AThrowingConditionEndsTheWaitWithItsException) {
  std::string outcome;
  Task<> task = Outcome(WaitUntil([]() -> bool { throw std::runtime_error("no light"); }), &outcome);
  // The condition throws during the scheduler's run, yet the exception surfaces in the awaiting
  // task and not from Frame().
  Frame();
  EXPECT_EQ(outcome, "no light");
}

TEST_F(AwaitablesTest, BadArgumentsThrowWhereTheWaitIsMade) {
  std::string negativeDelay, negativeFrames;
  // No frame is needed, as the exception is stored before Outcome returns. The lambda captures
  // nothing, because its closure is gone after this statement while the coroutine may remain.
  Task<> a = Outcome([]() -> Task<> { co_await Delay(-1); }(), &negativeDelay);
  Task<> b = Outcome([]() -> Task<> { co_await DelayFrame(-2); }(), &negativeFrames);
  EXPECT_EQ(negativeDelay, "Delay: the duration must be 0 ms or more.");
  EXPECT_EQ(negativeFrames, "DelayFrame: the frame count must be 0 or more.");
}

// A plain TEST, because the AsyncTest fixture would install a scheduler.
TEST(AwaitablesWithoutLoop, ThrowWhenNoSchedulerIsCurrent) {
  std::string outcome;
  Task<> task = Outcome([]() -> Task<> { co_await NextFrame(); }(), &outcome);
  EXPECT_EQ(outcome,
            "No scheduler is current: engine waits run on the main loop (install one with "
            "Scheduler::ScopedCurrent).");
}

}  // namespace
}  // namespace engine
