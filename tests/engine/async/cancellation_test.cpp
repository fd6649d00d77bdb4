/*
 * Checks what cancelling a source does to the waits, callbacks and linked sources attached through
 * its tokens. Cancel() works synchronously: it runs the callbacks, then ends the pending waits
 * with CancelledException before it returns, so outcomes can be read right after the call without
 * running a frame. WaitUntilCanceled differs, as it ends normally and only in the next Update run.
 * Disposing a source instead of cancelling it leaves its waits to finish by themselves.
 */
#include "engine/async/cancellation.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/async/awaitables.h"
#include "tests/engine/async/async_fixture.h"

namespace engine {
namespace {

using testing::AsyncTest;
using testing::Outcome;
using testing::Steps;

class CancellationTest : public AsyncTest {};

// Gives the different awaitables the one return type that the table's function signature asks for.
template <class Wait>
Task<> Await(Wait wait) {
  co_await std::move(wait);
}

// Each case runs twice: cancelled while waiting, then started on a token that is cancelled
// already. For WaitUntilCanceled the cancellation is the awaited event, so it ends as "done" in
// both runs.
TEST_F(CancellationTest, EveryWaitEndsAsItsKindDoesWhenItsTokenIsCancelled) {
  using Make = std::function<Task<>(CancellationToken)>;
  struct Case {
    const char* name;
    Make wait;
    const char* inCancel;    // the outcome right after Cancel() returns; "" while still waiting
    const char* nextUpdate;  // the outcome after the next Update run
  } cases[] = {
      {"delay", [](auto t) { return Await(Delay(500, t)); }, "cancelled", "cancelled"},
      {"unscaled delay", [](auto t) { return Await(Delay(500, t, DelayType::Unscaled)); }, "cancelled", "cancelled"},
      {"frame delay", [](auto t) { return Await(DelayFrame(5, t)); }, "cancelled", "cancelled"},
      {"next frame", [](auto t) { return Await(NextFrame(t)); }, "cancelled", "cancelled"},
      {"wait until", [](auto t) { return Await(WaitUntil([] { return false; }, t)); }, "cancelled", "cancelled"},
      {"wait while", [](auto t) { return Await(WaitWhile([] { return true; }, t)); }, "cancelled", "cancelled"},
      {"yield", [](auto t) { return Await(Yield(Phase::LateUpdate, t)); }, "cancelled", "cancelled"},
      {"end of frame", [](auto t) { return Await(WaitForEndOfFrame(t)); }, "cancelled", "cancelled"},
      {"fixed update", [](auto t) { return Await(WaitForFixedUpdate(t)); }, "cancelled", "cancelled"},
      {"wait until cancelled", [](auto t) { return Await(WaitUntilCanceled(t)); }, "", "done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      CancellationTokenSource source;
      std::string outcome;
      // Declared last, so it is destroyed before the source and the string its coroutine writes
      // to.
      Task<> watcher = Outcome(c.wait(source.Token()), &outcome);
      EXPECT_EQ(outcome, "");
      source.Cancel();
      EXPECT_EQ(outcome, c.inCancel);
      // The one-frame waits would have finished in this frame, so it also shows that a cancelled
      // wait does not resume a second time.
      Frame();
      EXPECT_EQ(outcome, c.nextUpdate);
    }
    {
      CancellationTokenSource source;
      source.Cancel();
      std::string outcome;
      Task<> watcher = Outcome(c.wait(source.Token()), &outcome);
      EXPECT_EQ(outcome, c.nextUpdate);  // at once, without suspending
    }
  }
}

// Owns the wait and notes its cancellation. A wait that ends normally adds no step, and another
// exception leaves through the returned task.
Task<> NoteCancel(Task<> wait, Steps* steps, std::string name) {
  try {
    co_await std::move(wait);
  } catch (const CancelledException&) {
    steps->push_back(name + " cancelled");
  }
}

TEST_F(CancellationTest, CancelRunsCallbacksInOrderThenEndsTheWaits) {
  CancellationTokenSource source;
  CancellationToken token = source.Token();
  Steps steps;
  // The handle has to be kept in a variable, because its destruction unregisters the callback.
  auto first = token.Register([&] { steps.push_back("callback 1"); });
  Task<> wait = NoteCancel(Await(Delay(100, token)), &steps, "delay");
  Task<> frame = NoteCancel(Await(NextFrame(token)), &steps, "frame");
  // Registered after both waits began, yet it runs before they end: callbacks go first as a group,
  // then the waits in the order they started.
  auto second = token.Register([&] { steps.push_back("callback 2"); });
  source.Cancel();
  steps.push_back("Cancel returned");
  source.Cancel();  // nothing the second time
  auto late = token.Register([&] { steps.push_back("late callback"); });  // runs at once
  EXPECT_EQ(steps,
            (Steps{"callback 1", "callback 2", "delay cancelled", "frame cancelled", "Cancel returned", "late callback"}));
  EXPECT_TRUE(token.IsCancellationRequested());
  EXPECT_THROW(token.ThrowIfCancellationRequested(), CancelledException);
}

TEST_F(CancellationTest, AnUnregisteredCallbackNeverRuns) {
  CancellationTokenSource source;
  Steps steps;
  auto kept = source.Token().Register([&] { steps.push_back("kept"); });
  auto dropped = source.Token().Register([&] { steps.push_back("dropped"); });
  // True only for the call that takes out a callback still pending; the repeat below finds nothing
  // to remove.
  EXPECT_TRUE(dropped.Unregister());
  EXPECT_FALSE(dropped.Unregister());
  { auto scoped = source.Token().Register([&] { steps.push_back("scoped"); }); }
  // The handle in the inner block has gone out of scope by now and taken its callback with it.
  source.Cancel();
  EXPECT_EQ(steps, Steps{"kept"});
  EXPECT_FALSE(kept.Unregister());  // it has run
}

// Cancel() holds back the first exception until the other callbacks and the waits are done, then
// throws it. The second exception does not reach the caller.
TEST_F(CancellationTest, AThrowingCallbackStopsNothingAndItsExceptionLeavesCancel) {
  CancellationTokenSource source;
  Steps steps;
  auto a = source.Token().Register([] { throw std::runtime_error("first"); });
  auto b = source.Token().Register([] { throw std::runtime_error("second"); });
  auto c = source.Token().Register([&] { steps.push_back("callback"); });
  Task<> wait = NoteCancel(Await(NextFrame(source.Token())), &steps, "wait");
  try {
    source.Cancel();
    // Reached only if Cancel() returns normally, which would mean the callback's exception was
    // lost.
    ADD_FAILURE() << "Cancel should rethrow";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "first");
  }
  EXPECT_EQ(steps, (Steps{"callback", "wait cancelled"}));
}

TEST_F(CancellationTest, ALinkedSourceFollowsItsParents) {
  CancellationTokenSource a, b;
  CancellationTokenSource linked = CancellationTokenSource::CreateLinked(a.Token(), b.Token());
  std::string outcome;
  Task<> watcher = Outcome(NextFrame(linked.Token()), &outcome);
  // One cancelled parent is enough. It reaches the linked source and its wait within this call,
  // but does not spread to the other parent.
  b.Cancel();
  EXPECT_TRUE(linked.IsCancellationRequested());
  EXPECT_EQ(outcome, "cancelled");
  EXPECT_FALSE(a.IsCancellationRequested());

  // `b` is cancelled already, so a source linked to it now starts out cancelled.
  EXPECT_TRUE(CancellationTokenSource::CreateLinked(a.Token(), b.Token()).IsCancellationRequested());

  CancellationTokenSource later;
  // The linked source is a temporary that ends with this statement, yet cancelling its parent
  // still reaches the token.
  CancellationToken dropped = CancellationTokenSource::CreateLinked(later.Token()).Token();
  later.Cancel();
  EXPECT_TRUE(dropped.IsCancellationRequested());  // the token outlives its source

  CancellationTokenSource parent;
  CancellationTokenSource disposed = CancellationTokenSource::CreateLinked(parent.Token());
  // Unlike the destruction above, Dispose() cuts the link, so the parent's cancellation no longer
  // arrives.
  disposed.Dispose();
  parent.Cancel();
  EXPECT_FALSE(disposed.IsCancellationRequested());
}

TEST_F(CancellationTest, ADisposedSource) {
  CancellationTokenSource source;
  CancellationToken token = source.Token();
  std::string outcome;
  Task<> watcher = Outcome(Delay(20, token), &outcome);
  source.Dispose();
  // Disposing twice is allowed and changes nothing.
  source.Dispose();
  EXPECT_TRUE(source.IsDisposed());
  // A source disposed without having been cancelled refuses both calls with a logic_error, while a
  // token handed out earlier can still be queried.
  EXPECT_THROW(source.Token(), std::logic_error);
  EXPECT_THROW(source.Cancel(), std::logic_error);
  EXPECT_FALSE(token.IsCancellationRequested());
  // Two frames are 40 ms, enough for the 20 ms delay.
  Frames(2);
  EXPECT_EQ(outcome, "done");  // its waits carry on as plain waits

  CancellationTokenSource cancelled;  // cancel-and-dispose, twice
  cancelled.Cancel();
  cancelled.Dispose();
  // Does not throw here, because the source was cancelled before it was disposed.
  cancelled.Cancel();
  EXPECT_TRUE(cancelled.IsCancellationRequested());
}

TEST_F(CancellationTest, TheNoneTokenIsNeverCancelled) {
  CancellationToken none = CancellationToken::None();
  EXPECT_FALSE(none.CanBeCanceled());
  EXPECT_FALSE(none.IsCancellationRequested());
  bool ran = false;
  // Registering on this token is allowed but keeps no callback, so there is nothing to unregister.
  auto registration = none.Register([&] { ran = true; });
  EXPECT_FALSE(registration.Unregister());
  EXPECT_FALSE(ran);
  EXPECT_TRUE(CancellationTokenSource().Token().CanBeCanceled());
}

}  // namespace
}  // namespace engine
