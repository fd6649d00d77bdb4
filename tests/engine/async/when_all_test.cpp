/*
 * Checks when WhenAll ends and with which outcome. The children are TaskCompletionSources, so a
 * test can end them one at a time in any order while Outcome watches the combined task. A fault
 * outranks a cancellation, and among several faults the place in the list counts, not the time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/async/task_completion_source.h"
#include "tests/engine/async/async_fixture.h"

namespace engine {
namespace {

using testing::AsyncTest;
using testing::Outcome;

class WhenAllTest : public AsyncTest {};

// Sets one child: "ok", "cancel" or a fault message.
void End(TaskCompletionSource<>& child, const std::string& how) {
  if (how == "ok")
    child.TrySetResult();
  else if (how == "cancel")
    child.TrySetCanceled();
  else
    child.TrySetException(std::make_exception_ptr(std::runtime_error(how)));
}

TEST_F(WhenAllTest, EndsAfterAllChildrenWithTheFirstFaultElseCancellation) {
  struct Case {
    std::vector<std::string> children;  // in list order
    // With {2, 1, 0} "fault B" ends first and "fault A" last, yet "fault A" is the outcome because
    // its index is lower.
    std::vector<int> endOrder;          // indexes, in the order the children end
    const char* outcome;
  } cases[] = {
      {{}, {}, "done"},
      {{"ok", "ok"}, {1, 0}, "done"},
      {{"ok", "cancel"}, {0, 1}, "cancelled"},
      {{"cancel", "late fault"}, {1, 0}, "late fault"},
      {{"fault A", "cancel", "fault B"}, {2, 1, 0}, "fault A"},  // first in list order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    std::vector<TaskCompletionSource<>> children(c.children.size());
    std::vector<Task<>> tasks;
    for (auto& child : children) tasks.push_back(child.GetTask());
    std::string outcome;
    Task<> watcher = Outcome(WhenAll(std::move(tasks)), &outcome);
    // An empty list skips this loop, so WhenAll of nothing must already have ended as "done".
    for (int i : c.endOrder) {
      EXPECT_EQ(outcome, "");  // a child is still running
      End(children[i], c.children[i]);
    }
    EXPECT_EQ(outcome, c.outcome);
  }
}

TEST_F(WhenAllTest, TakesTasksAsArguments) {
  TaskCompletionSource<> a, b;
  std::string outcome;
  // The third task is complete from the start, so just a and b hold up the result.
  Task<> watcher = Outcome(WhenAll(a.GetTask(), b.GetTask(), Task<>::CompletedTask()), &outcome);
  b.TrySetResult();
  EXPECT_EQ(outcome, "");
  a.TrySetResult();
  EXPECT_EQ(outcome, "done");
}

}  // namespace
}  // namespace engine
