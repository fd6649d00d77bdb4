/*
 * Checks a source that ends its tasks from outside. The first setter wins and resumes the waiting
 * readers before it returns, and later setters return false. Read awaits one task and turns its
 * ending into one log line, whether a value, a cancellation or an exception text.
 */
#include "engine/async/task_completion_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/engine/async/async_fixture.h"

namespace engine {
namespace {

using testing::AsyncTest;
using testing::Outcome;
using testing::Steps;

class TaskCompletionSourceTest : public AsyncTest {};

Task<> Read(Task<int> task, Steps* steps) {
  // The cancellation handler stands first so that the general one cannot take a
  // CancelledException.
  try {
    steps->push_back("read " + std::to_string(co_await std::move(task)));
  } catch (const CancelledException&) {
    steps->push_back("cancelled");
  } catch (const std::exception& e) {
    steps->push_back(e.what());
  }
}

TEST_F(TaskCompletionSourceTest, TheFirstSetterWinsAndResumesEveryTaskInsideTheCall) {
  using Set = std::function<bool(TaskCompletionSource<int>&)>;
  struct Case {
    const char* name;
    Set set;
    const char* read;
  } cases[] = {
      {"result", [](auto& s) { return s.TrySetResult(7); }, "read 7"},
      {"canceled", [](auto& s) { return s.TrySetCanceled(); }, "cancelled"},
      {"exception",
       [](auto& s) { return s.TrySetException(std::make_exception_ptr(std::runtime_error("jammed"))); }, "jammed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaskCompletionSource<int> source;
    Steps steps;
    Task<> first = Read(source.GetTask(), &steps);
    Task<> second = Read(source.GetTask(), &steps);
    EXPECT_TRUE(c.set(source));
    // A marker: the two reads logged before it prove that the setter resumed both readers within
    // its own call.
    steps.push_back("set returned");
    EXPECT_FALSE(source.TrySetResult(8));
    EXPECT_FALSE(source.TrySetCanceled());
    Task<> late = Read(source.GetTask(), &steps);  // made after the end: ends at once
    EXPECT_EQ(steps, (Steps{c.read, c.read, "set returned", c.read}));
  }
}

TEST_F(TaskCompletionSourceTest, ASourceDestroyedWhilePendingCancelsItsTasks) {
  std::string outcome;
  Task<> watcher;
  {
    TaskCompletionSource<> source;
    // The temporary task is handed to Outcome, so the awaiter outlives the source and hears of its
    // end.
    watcher = Outcome(source.GetTask(), &outcome);
  }
  EXPECT_EQ(outcome, "cancelled");
}

TEST_F(TaskCompletionSourceTest, AMoveOnlyResultGoesToItsTask) {
  TaskCompletionSource<std::unique_ptr<int>> source;
  Task<std::unique_ptr<int>> task = source.GetTask();
  source.TrySetResult(std::make_unique<int>(3));
  int value = 0;
  // A unique_ptr cannot be copied, so the task is awaited as an rvalue and its result moved out.
  // The lambda captures nothing and takes pointers, because a coroutine frame does not keep its
  // closure alive.
  Task<> reader = [](Task<std::unique_ptr<int>>* t, int* out) -> Task<> { *out = *co_await std::move(*t); }(&task, &value);
  EXPECT_EQ(value, 3);
}

TEST_F(TaskCompletionSourceTest, ANullExceptionIsRefused) {
  TaskCompletionSource<> source;
  // Refusal is an exception, not a false return, and it leaves the source open.
  EXPECT_THROW(source.TrySetException(nullptr), std::invalid_argument);
  EXPECT_FALSE(source.IsCompleted());
}

}  // namespace
}  // namespace engine
