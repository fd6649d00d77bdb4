#pragma once
// A hand-driven main loop for the async tests: a clock, a scheduler installed as the
// current one, and frames run phase by phase.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/awaitables.h"
#include "engine/async/task.h"
#include "engine/core/clock.h"

namespace engine::testing {

inline constexpr Phase kPhases[] = {Phase::FixedUpdate, Phase::Update, Phase::LateUpdate, Phase::EndOfFrame};

struct MainLoop {
  MainLoop() { clock.phase = Phase::EndOfFrame; }

  // One frame of `deltaUs` with one fixed step. `inPhase` runs as the game code of each
  // phase, before that phase's continuations.
  void Frame(const std::function<void(Phase)>& inPhase = {}, std::int64_t deltaUs = 20000) {
    ++clock.frameCount;
    clock.deltaUnscaledUs = deltaUs;
    clock.deltaScaledUs = static_cast<std::int64_t>(deltaUs * clock.timeScale);
    clock.unscaledUs += deltaUs;
    clock.scaledUs += clock.deltaScaledUs;
    clock.realUs += deltaUs;
    for (Phase phase : kPhases) {
      clock.phase = phase;
      if (inPhase) inPhase(phase);
      scheduler.Run(phase);
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // "frame:Phase", the moment a continuation runs.
  std::string Now() const { return std::to_string(clock.frameCount) + ":" + EnumName(clock.phase); }

  Clock clock;
  Scheduler scheduler{clock};
  Scheduler::ScopedCurrent current{scheduler};
};

class AsyncTest : public ::testing::Test, public MainLoop {};

template <class A>
A&& Awaited(A& awaitable) {
  return std::move(awaitable);
}
template <class T>
Task<T>& Awaited(Task<T>* task) {
  return *task;
}

// How an await ended: "done", "cancelled" or the exception's message. Pass a task by
// pointer to await it where it stays.
template <class Awaitable>
Task<> Outcome(Awaitable awaitable, std::string* out) {
  try {
    co_await Awaited(awaitable);
    *out = "done";
  } catch (const CancelledException&) {
    *out = "cancelled";
  } catch (const std::exception& e) {
    *out = e.what();
  }
}

using Steps = std::vector<std::string>;

// Notes its destruction: shows that a coroutine frame was destroyed, and when.
struct Probe {
  Steps* steps;
  std::string name;
  ~Probe() { steps->push_back(name + " destroyed"); }
};

}  // namespace engine::testing
