#pragma once
// Runs the continuations of engine waits from the main loop. The loop calls Run(phase)
// at the end of each phase of a frame: after each fixed step (FixedUpdate), after the
// components' Update (Update, then LastUpdate), after LateUpdate (LateUpdate) and at the
// end of the frame (EndOfFrame). A wait queued while the clock is in the phase it waits
// for resumes no earlier than that phase's run in the next frame.
#include <array>

#include "engine/async/wait_node.h"
#include "engine/core/clock.h"

namespace engine {

class Scheduler {
public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  // Destroys the coroutines still waiting here; they could never resume. Their awaiters
  // see a cancellation.
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The scheduler installed by the main loop, or null.
  static Scheduler* Current();
  // The current scheduler; throws std::logic_error when there is none.
  static Scheduler& RequireCurrent();

  // Installs a scheduler as the current one for its lifetime.
  class ScopedCurrent {
  public:
    explicit ScopedCurrent(Scheduler& scheduler);
    ~ScopedCurrent();
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

  private:
    Scheduler* previous_;
  };

  // Resumes every wait of `phase` that is due. Waits queued meanwhile wait for a later run;
  // a resumed coroutine may queue, end or destroy any other wait, but not call Run.
  void Run(Phase phase);

  const Clock& GetClock() const { return clock_; }

  // Queues `wait` for `phase`; it is checked from the next eligible run of that phase on.
  void Enqueue(detail::WaitNode& wait, Phase phase);

private:
  static constexpr std::size_t kPhases = static_cast<std::size_t>(Phase::EndOfFrame) + 1;

  const Clock& clock_;
  std::array<detail::WaitQueue, kPhases> queues_;
  bool running_ = false;
};

}  // namespace engine
