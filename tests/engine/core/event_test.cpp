/*
 * Checks how Event treats its handlers when it is raised, above all when the handler list changes
 * or a handler throws during the call. The handlers capture the local event by reference, so they
 * can subscribe and unsubscribe from inside Raise, using the tokens Subscribe returned.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Event, HandlersRunInSubscriptionOrder) {
  Event<int> e;
  std::vector<std::string> calls;
  e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Event, HandlerAddedDuringRaiseIsNotCalledInIt) {
  Event<> e;
  int late = 0;
  // The outer handler adds one more handler on each raise, so after two raises two were added but
  // only the first of them has run.
  e.Subscribe([&] { e.Subscribe([&] { ++late; }); });
  e.Raise();
  EXPECT_EQ(late, 0);
  e.Raise();
  EXPECT_EQ(late, 1);
}

TEST(Event, HandlerRemovedDuringRaiseIsSkippedIfNotYetRun) {
  Event<> e;
  std::vector<int> calls;
  EventToken second;
  // The lambda captures second by reference, so it sees the token assigned below, not the default
  // one.
  EventToken first = e.Subscribe([&] {
    calls.push_back(1);
    e.Unsubscribe(second);
  });
  second = e.Subscribe([&] { calls.push_back(2); });
  e.Raise();
  EXPECT_EQ(calls, std::vector<int>{1});
  EXPECT_TRUE(e.Unsubscribe(first));
  EXPECT_TRUE(e.Empty());
}

TEST(Event, HandlerMayRemoveItselfWhileRunning) {
  Event<> e;
  int calls = 0;
  EventToken self;
  self = e.Subscribe([&] {
    ++calls;
    e.Unsubscribe(self);
  });
  e.Raise();
  e.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(Event, ExceptionLeavesTheRaiseAtOnce) {
  Event<> e;
  int after = 0;
  e.Subscribe([] { throw std::runtime_error("boom"); });
  e.Subscribe([&] { ++after; });
  EXPECT_THROW(e.Raise(), std::runtime_error);
  EXPECT_EQ(after, 0);
  // The event stays usable.
  EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, SameCallableTwiceIsCalledTwice) {
  Event<> e;
  int calls = 0;
  auto handler = [&] { ++calls; };
  e.Subscribe(handler);
  e.Subscribe(handler);
  e.Raise();
  EXPECT_EQ(calls, 2);
}

TEST(Event, UnknownTokenIsNotRemoved) {
  Event<> e;
  EXPECT_FALSE(e.Unsubscribe(EventToken{42}));
}

}  // namespace
}  // namespace engine
