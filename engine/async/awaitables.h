#pragma once
// The engine's waits, awaited from a Task on the main loop. Each takes an optional
// token. Delays, frame waits and condition waits resume in the Update phase; phase
// yields in their phase. A wait resumes at the first matching run after it is awaited,
// and one awaited during the phase it waits for resumes in the next frame.
//
// Cancellation: a wait whose token is cancelled ends with CancelledException inside
// Cancel(); one awaited with a cancelled token ends so at once, without suspending.
// WaitUntilCanceled instead ends normally, polled once a frame at Update timing.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/async/cancellation.h"
#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/async/wait_node.h"
#include "engine/core/clock.h"
#include "engine/core/enum_names.h"

namespace engine {

// The clock a delay is measured on: scaled game time, unscaled game time, or real time.
enum class DelayType { Scaled, Unscaled, Realtime };
ENGINE_ENUM(DelayType, Scaled, Unscaled, Realtime)

// The base of a wait on the main loop, and the way other modules add their own: derive,
// override Ready (and Start to note the clock when the wait is queued) and return it
// from a function. It is bound to the current scheduler where it is made, queued when
// awaited, and checked at each eligible run of its phase until Ready returns true.
class [[nodiscard]] SchedulerWait : public detail::WaitNode {
public:
  bool await_ready() noexcept {
    if (!token_.IsCancellationRequested()) return false;
    result = endsOnCancel_ ? detail::WaitResult::Cancelled : detail::WaitResult::Done;
    return true;
  }
  template <class P>
  void await_suspend(std::coroutine_handle<P> self) {
    handle = self;
    if constexpr (std::is_base_of_v<detail::PromiseBase, P>) promise = &self.promise();
    Start(scheduler_->GetClock());
    scheduler_->Enqueue(*this, phase_);
    if (endsOnCancel_) BindToken(token_);
  }
  void await_resume() const { ThrowIfFailed(); }

protected:
  // With `endsOnCancel`, cancelling the token ends the wait with CancelledException inside
  // Cancel(). Without, a token cancelled before the await ends it normally at once, and
  // later only Ready decides.
  SchedulerWait(Phase phase, CancellationToken token, bool endsOnCancel = true)
      : scheduler_(&Scheduler::RequireCurrent()), phase_(phase), token_(std::move(token)),
        endsOnCancel_(endsOnCancel) {}
  virtual void Start(const Clock&) {}
  const CancellationToken& Token() const { return token_; }

private:
  Scheduler* scheduler_;
  Phase phase_;
  CancellationToken token_;
  bool endsOnCancel_;
};

namespace detail {

class PhaseWait final : public SchedulerWait {
public:
  PhaseWait(Phase phase, CancellationToken token) : SchedulerWait(phase, std::move(token)) {}
  bool Ready(const Clock&) override { return true; }
};

class DelayWait final : public SchedulerWait {
public:
  DelayWait(std::int64_t microseconds, DelayType type, CancellationToken token);
  bool Ready(const Clock& clock) override { return Now(clock) - start_ >= duration_; }

private:
  void Start(const Clock& clock) override { start_ = Now(clock); }
  std::int64_t Now(const Clock& clock) const;
  std::int64_t duration_;
  std::int64_t start_ = 0;
  DelayType type_;
};

class FrameWait final : public SchedulerWait {
public:
  FrameWait(int frames, CancellationToken token);
  bool Ready(const Clock& clock) override { return clock.frameCount >= target_; }

private:
  void Start(const Clock& clock) override { target_ = clock.frameCount + frames_; }
  int frames_;
  std::int64_t target_ = 0;
};

class ConditionWait final : public SchedulerWait {
public:
  ConditionWait(std::function<bool()> predicate, bool until, CancellationToken token);
  bool Ready(const Clock&) override { return predicate_() == until_; }

private:
  std::function<bool()> predicate_;
  bool until_;
};

class CancelWait final : public SchedulerWait {
public:
  explicit CancelWait(CancellationToken token) : SchedulerWait(Phase::Update, std::move(token), false) {}
  bool Ready(const Clock&) override { return Token().IsCancellationRequested(); }
};

}  // namespace detail

// Resumes once `milliseconds` have passed on the delay's clock (0 or more).
detail::DelayWait Delay(int milliseconds, CancellationToken token = {}, DelayType type = DelayType::Scaled);
// Resumes at the first Update with a frame count at least `frames` (0 or more) past today's.
detail::FrameWait DelayFrame(int frames, CancellationToken token = {});
// DelayFrame(1).
detail::FrameWait NextFrame(CancellationToken token = {});
// Resumes at the first Update at which `predicate` returns true (first checked in the
// next Update run). An exception from the predicate ends the wait with it.
detail::ConditionWait WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
// Resumes at the first Update at which `predicate` returns false.
detail::ConditionWait WaitWhile(std::function<bool()> predicate, CancellationToken token = {});
// Resumes at the next run of `phase`. Phase::LastUpdate resumes after every Update and
// update continuation of the frame, before LateTick: in the same frame from a Tick, an
// Update or an update continuation, in the next frame from later on.
detail::PhaseWait Yield(Phase phase, CancellationToken token = {});
detail::PhaseWait WaitForEndOfFrame(CancellationToken token = {});
detail::PhaseWait WaitForFixedUpdate(CancellationToken token = {});
// Ends normally once `token` is cancelled: at once when it already is, else at the first
// Update run that sees it cancelled. Never ends for a token that cannot be cancelled.
detail::CancelWait WaitUntilCanceled(CancellationToken token);

}  // namespace engine
