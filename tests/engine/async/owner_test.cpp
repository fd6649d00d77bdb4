/*
 * Checks what becomes of coroutines tied to an AsyncOwner when KillTasks runs or the owner is
 * destroyed. Guard's coroutines and their Probe locals write into one Steps log, so the log shows
 * which frames ran on and which were destroyed. The tests start coroutines, which run at once to
 * their first wait, then kill the owner and compare the log. Outcome awaits a task and records the
 * ending its awaiter sees.
 */
#include "engine/async/owner.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/async/awaitables.h"
#include "tests/engine/async/async_fixture.h"

namespace engine {
namespace {

using testing::AsyncTest;
using testing::Outcome;
using testing::Probe;
using testing::Steps;

class OwnerTest : public AsyncTest {};

struct Guard : AsyncOwner {
  // Borrowed. It must outlive the guard, because frames destroyed by the guard's destructor still
  // log here, so tests declare Steps first.
  Steps* steps;
  explicit Guard(Steps* s) : steps(s) {}

  Task<> Patrol(CancellationToken token) {
    Probe probe{steps, "patrol"};
    steps->push_back("patrol waits");
    co_await Delay(100, token);
    steps->push_back("patrol resumed");
  }
  // Kills its own owner while it runs.
  Task<> Retire() {
    Probe probe{steps, "retire"};
    co_await NextFrame();
    // The running frame cannot be destroyed under its own feet: the body carries on to the next
    // co_await and ends there.
    KillTasks();
    steps->push_back("retire runs on");
    co_await NextFrame();
    steps->push_back("retire resumed");
  }
  Task<> RetireAtOnce() {
    Probe probe{steps, "retire"};
    // Here the kill comes before any suspension, while the caller has not yet received the Task.
    KillTasks();
    co_await NextFrame();
    steps->push_back("retire resumed");
  }
  Task<> Lead() {
    try {
      // Patrol belongs to the same owner. If its cancellation were delivered here, the handler
      // would log "lead resumed", so the kill has to take both frames without resuming this one.
      co_await Patrol({});
    } catch (const CancelledException&) {
      steps->push_back("lead resumed");
    }
  }
};

// Takes no owner, so KillTasks must leave it alone.
Task<> Unowned(Steps* steps) {
  co_await NextFrame();
  steps->push_back("unowned resumed");
}

TEST_F(OwnerTest, KilledCoroutinesAreDestroyedWithoutResumingAndTheirAwaitersSeeCancellation) {
  Steps steps;
  Guard guard(&steps);
  CancellationTokenSource source;
  Task<> patrol = guard.Patrol(source.Token());
  std::string outcome;
  Task<> watcher = Outcome(&patrol, &outcome);
  Task<> unowned = Unowned(&steps);

  guard.KillTasks();
  EXPECT_EQ(steps, (Steps{"patrol waits", "patrol destroyed"}));
  // The awaiter is told inside KillTasks; no frame has run yet.
  EXPECT_EQ(outcome, "cancelled");
  EXPECT_TRUE(patrol.IsCanceled());

  source.Cancel();  // the wait left the token with the frame
  Frames(10);       // and the scheduler
  EXPECT_EQ(steps, (Steps{"patrol waits", "patrol destroyed", "unowned resumed"}));
}

TEST_F(OwnerTest, ACoroutineThatKillsItsOwnerIsDestroyedAtItsNextSuspension) {
  Steps steps;
  Guard guard(&steps);
  Task<> patrol = guard.Patrol({});
  Task<> retire = guard.Retire();
  std::string outcome;
  Task<> watcher = Outcome(&retire, &outcome);
  // Within this one frame retire resumes, kills patrol, logs "retire runs on" and is destroyed on
  // reaching its second NextFrame.
  Frame();
  EXPECT_EQ(steps, (Steps{"patrol waits", "patrol destroyed", "retire runs on", "retire destroyed"}));
  EXPECT_EQ(outcome, "cancelled");
  EXPECT_TRUE(retire.IsCanceled());
  Frame();
  EXPECT_EQ(steps.back(), "retire destroyed");
}

TEST_F(OwnerTest, AKillBeforeTheFirstSuspensionEndsTheTaskBeforeItIsReturned) {
  Steps steps;
  Guard guard(&steps);
  Task<> retire = guard.RetireAtOnce();
  EXPECT_EQ(steps, Steps{"retire destroyed"});
  EXPECT_TRUE(retire.IsCanceled());
}

TEST_F(OwnerTest, CoroutinesOfOneOwnerAwaitingEachOtherAreAllDestroyed) {
  Steps steps;
  Guard guard(&steps);
  Task<> lead = guard.Lead();
  std::string outcome;
  Task<> watcher = Outcome(&lead, &outcome);
  guard.KillTasks();
  EXPECT_EQ(steps, (Steps{"patrol waits", "patrol destroyed"}));  // no "lead resumed"
  EXPECT_EQ(outcome, "cancelled");
}

TEST_F(OwnerTest, TheDestructorKillsWhatIsLeft) {
  Steps steps;
  std::string outcome;
  // Declared outside the block, like outcome, so that the awaiter is still there when the guard's
  // destructor ends patrol.
  Task<> watcher;
  {
    Guard guard(&steps);
    watcher = Outcome(guard.Patrol({}), &outcome);
  }
  EXPECT_EQ(steps, (Steps{"patrol waits", "patrol destroyed"}));
  EXPECT_EQ(outcome, "cancelled");
}

// The two bodies do the same; just the position of the Guard parameter differs, and that alone
// decides ownership.
Task<> WithOwnerFirst(Guard&, Steps* steps) { co_await Unowned(steps); }
Task<> WithOwnerSecond(Steps* steps, Guard&) { co_await Unowned(steps); }

TEST_F(OwnerTest, TheFirstParameterOrTheObjectOwnsTheCoroutine) {
  // The lambda case has neither an owner object nor an owner as first parameter, so its task
  // survives the kill.
  struct Case {
    const char* name;
    std::function<Task<>(Guard&, Steps*)> start;
    bool owned;
  } cases[] = {
      {"member function", [](Guard& g, Steps*) { return g.Patrol({}); }, true},
      {"owner as first parameter", [](Guard& g, Steps* s) { return WithOwnerFirst(g, s); }, true},
      {"owner as second parameter", [](Guard& g, Steps* s) { return WithOwnerSecond(s, g); }, false},
      {"lambda", [](Guard&, Steps* s) { return [](Steps* s) -> Task<> { co_await Unowned(s); }(s); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Steps steps;
    Guard guard(&steps);
    Task<> task = c.start(guard, &steps);
    guard.KillTasks();
    EXPECT_EQ(task.IsCanceled(), c.owned);
    // Unowned needs a single frame, so a task that survived the kill has finished by now.
    Frames(10);
    EXPECT_EQ(task.IsCompletedSuccessfully(), !c.owned);
  }
}

}  // namespace
}  // namespace engine
