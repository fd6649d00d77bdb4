/*
 * Checks how a Task starts, resumes its awaiters, ends, and reports a fault. Small coroutines end
 * in known ways, after a frame or when a TaskCompletionSource is set, and Outcome turns what an
 * awaiter gets into text. The fault tests also capture the log: a fault that was awaited must stay
 * out of it, while one that was forgotten or dropped unawaited must appear there.
 */
#include "engine/async/task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/task_completion_source.h"
#include "engine/core/log.h"
#include "tests/engine/async/async_fixture.h"

namespace engine {
namespace {

using testing::AsyncTest;
using testing::Outcome;
using testing::Steps;

class TaskTest : public AsyncTest {};

// Takes the task by reference so that several coroutines can await the same one. The caller must
// keep that task alive until this coroutine is past its await.
Task<int> Twice(Task<int>& source, Steps* steps) {
  steps->push_back("start");
  int value = co_await source;
  steps->push_back("got " + std::to_string(value));
  co_return value * 2;
}

TEST_F(TaskTest, StartsEagerlyAndResumesInsideTheCallThatEndsTheAwaitedTask) {
  TaskCompletionSource<int> source;
  Task<int> inner = source.GetTask();
  Steps steps;
  Task<int> outer = Twice(inner, &steps);
  EXPECT_EQ(steps, Steps{"start"});  // ran up to its first real suspension
  EXPECT_FALSE(outer.IsCompleted());

  source.TrySetResult(21);
  // A marker that separates work done inside TrySetResult from anything that would run later.
  steps.push_back("after set");
  EXPECT_EQ(steps, (Steps{"start", "got 21", "after set"}));
  EXPECT_TRUE(outer.IsCompletedSuccessfully());
}

TEST_F(TaskTest, AwaitingAFinishedTaskDoesNotSuspend) {
  Task<int> done = Task<int>::FromResult(4);
  Steps steps;
  Task<int> outer = Twice(done, &steps);
  EXPECT_EQ(steps, (Steps{"start", "got 4"}));
  EXPECT_TRUE(outer.IsCompletedSuccessfully());
}

// Waits a frame before throwing, so that the caller gets a pending task and can attach an awaiter
// or call Forget first. The pointer must not be null, as rethrow_exception requires.
Task<> Throws(std::exception_ptr error) {
  co_await NextFrame();
  std::rethrow_exception(error);
}

Task<> EndsNextFrame() { co_await NextFrame(); }

TEST_F(TaskTest, OutcomeStatesAndWhatAwaitingGives) {
  struct Case {
    const char* name;
    std::exception_ptr error;  // null: ends normally
    const char* awaited;
    bool faulted, canceled;
  } cases[] = {
      {"normal", nullptr, "done", false, false},
      {"cancelled", std::make_exception_ptr(CancelledException()), "cancelled", false, true},
      {"faulted", std::make_exception_ptr(std::runtime_error("boom")), "boom", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    // A null error has nothing to rethrow, so the normal case uses a coroutine of its own.
    Task<> task = c.error ? Throws(c.error) : EndsNextFrame();
    std::string awaited;
    // Passed by pointer, which leaves the task here for the state checks below.
    Task<> watcher = Outcome(&task, &awaited);
    EXPECT_FALSE(task.IsCompleted());
    Frame();
    EXPECT_EQ(awaited, c.awaited);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.IsCompletedSuccessfully(), !c.error);
    EXPECT_EQ(task.IsFaulted(), c.faulted);
    EXPECT_EQ(task.IsCanceled(), c.canceled);
    // Letting go of the ended task is the moment at which an unawaited fault would be logged, so
    // the log is checked after it.
    task = Task<>();
    EXPECT_TRUE(log->Lines().empty());  // an awaited fault is the awaiter's to handle
  }
}

TEST_F(TaskTest, SeveralAwaitersResumeInTheOrderTheyAwaited) {
  TaskCompletionSource<int> source;
  Task<int> shared = source.GetTask();
  Steps steps;
  Task<int> first = Twice(shared, &steps);
  Task<int> second = Twice(shared, &steps);
  source.TrySetResult(5);
  EXPECT_EQ(steps, (Steps{"start", "start", "got 5", "got 5"}));
  std::string a, b;
  Task<> wa = Outcome(std::move(first), &a);
  Task<> wb = Outcome(std::move(second), &b);
  // Both tasks had already ended, so each Outcome finished at once without a frame.
  EXPECT_EQ(a + b, "donedone");
}

// The counter must outlive the coroutine, which keeps writing to it even when nobody holds the
// Task.
Task<> CountFrames(int frames, int* counter) {
  for (int i = 0; i < frames; ++i) {
    co_await NextFrame();
    ++*counter;
  }
}

TEST_F(TaskTest, ADroppedTaskRunsOn) {
  int counter = 0;
  CountFrames(3, &counter);  // the Task is dropped at once
  Frames(3);
  EXPECT_EQ(counter, 3);
}

struct Door : AsyncOwner {
  // This name ends up in the log line, "in a task of Door"; a fault without an owner is logged as
  // "in a task" alone.
  std::string AsyncOwnerName() const override { return "Door"; }
  Task<> Fail(std::exception_ptr error) {
    co_await NextFrame();
    std::rethrow_exception(error);
  }
};

TEST_F(TaskTest, ForgetLogsAFaultNamingTheOwnerAndSwallowsCancellation) {
  struct Case {
    const char* name;
    std::exception_ptr error;
    // Forget has two paths: on a pending task the fault is logged when it comes, on an ended one
    // the stored fault is logged by the call itself.
    bool forgetAfterEnd;
    const char* line;  // null: nothing logged
  } cases[] = {
      {"fault", std::make_exception_ptr(std::runtime_error("stuck")), false,
       "Unhandled exception in a task of Door: stuck"},
      {"fault, forgotten after it ended", std::make_exception_ptr(std::runtime_error("stuck")), true,
       "Unhandled exception in a task of Door: stuck"},
      {"cancellation", std::make_exception_ptr(CancelledException()), false, nullptr},
      {"cancellation, forgotten after it ended", std::make_exception_ptr(CancelledException()), true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    // Has to live past the Frame below, since its destructor would kill the task before it could
    // throw.
    Door door;
    Task<> task = door.Fail(c.error);
    if (!c.forgetAfterEnd) task.Forget();
    Frame();
    if (c.forgetAfterEnd) task.Forget();
    // Forget gives up the handle in both orders of events.
    EXPECT_FALSE(task.IsValid());
    if (c.line) {
      // Must be an ASSERT, because the next lines read the first entry.
      ASSERT_EQ(log->Lines().size(), 1u);
      EXPECT_EQ(log->Lines()[0].level, LogLevel::Error);
      EXPECT_EQ(log->Lines()[0].text, c.line);
    } else {
      EXPECT_TRUE(log->Lines().empty());
    }
  }
}

TEST_F(TaskTest, ADroppedFaultedTaskThatNobodyAwaitedLogs) {
  ScopedLogCapture log;
  {
    // The block's end drops the task, and with nobody having awaited it the fault is logged there.
    Task<> task = Throws(std::make_exception_ptr(std::runtime_error("lost")));
    Frame();
    EXPECT_TRUE(log->Lines().empty());  // held: someone may still await it
  }
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Unhandled exception in a task: lost"));
}

TEST_F(TaskTest, HelpersMakeFinishedTasks) {
  std::string completed, canceled, faulted;
  Task<> a = Outcome(Task<>::CompletedTask(), &completed);
  Task<> b = Outcome(Task<>::FromCanceled(), &canceled);
  Task<> c = Outcome(Task<int>::FromException(std::make_exception_ptr(std::runtime_error("bad"))), &faulted);
  EXPECT_EQ(completed, "done");
  EXPECT_EQ(canceled, "cancelled");
  EXPECT_EQ(faulted, "bad");
  EXPECT_TRUE(Task<int>::FromCanceled().IsCanceled());
}

TEST_F(TaskTest, AwaitingAnEmptyTaskThrows) {
  std::string outcome;
  // A default-made Task has nothing that could ever end it, so awaiting it must throw instead of
  // waiting.
  Task<> watcher = Outcome(Task<>(), &outcome);
  EXPECT_EQ(outcome, "Cannot await an empty task.");
}

}  // namespace
}  // namespace engine
