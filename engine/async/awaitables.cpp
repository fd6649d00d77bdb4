/*
 * Builds the wait objects behind the public delay, frame, condition and phase functions. Those
 * functions check their arguments first, so a bad value throws at the call and no wait is created.
 * Delay, frame and condition waits are tied to the update phase, while Yield takes its phase from
 * the caller.
 */
#include "engine/async/awaitables.h"

#include <stdexcept>

namespace engine {
namespace detail {

DelayWait::DelayWait(std::int64_t microseconds, DelayType type, CancellationToken token)
    : SchedulerWait(Phase::Update, std::move(token)), duration_(microseconds), type_(type) {}

std::int64_t DelayWait::Now(const Clock& clock) const {
  switch (type_) {
    case DelayType::Unscaled: return clock.unscaledUs;
    case DelayType::Realtime: return clock.realUs;
    // Scaled leaves the switch and shares the final return, which also covers a value outside the
    // enum.
    case DelayType::Scaled: break;
  }
  return clock.scaledUs;
}

FrameWait::FrameWait(int frames, CancellationToken token)
    : SchedulerWait(Phase::Update, std::move(token)), frames_(frames) {}

ConditionWait::ConditionWait(std::function<bool()> predicate, bool until, CancellationToken token)
    : SchedulerWait(Phase::Update, std::move(token)), predicate_(std::move(predicate)), until_(until) {}

}  // namespace detail

detail::DelayWait Delay(int milliseconds, CancellationToken token, DelayType type) {
  if (milliseconds < 0) throw std::invalid_argument("Delay: the duration must be 0 ms or more.");
  // Widened before multiplying, because 3000000 ms is 3000000000 microseconds, more than a 32-bit
  // int can hold.
  return detail::DelayWait(std::int64_t{milliseconds} * 1000, type, std::move(token));
}

detail::FrameWait DelayFrame(int frames, CancellationToken token) {
  if (frames < 0) throw std::invalid_argument("DelayFrame: the frame count must be 0 or more.");
  return detail::FrameWait(frames, std::move(token));
}

detail::FrameWait NextFrame(CancellationToken token) { return detail::FrameWait(1, std::move(token)); }

detail::ConditionWait WaitUntil(std::function<bool()> predicate, CancellationToken token) {
  // The flag alone separates this from WaitWhile, which passes false with the same kind of
  // predicate.
  return detail::ConditionWait(std::move(predicate), true, std::move(token));
}

detail::ConditionWait WaitWhile(std::function<bool()> predicate, CancellationToken token) {
  return detail::ConditionWait(std::move(predicate), false, std::move(token));
}

detail::PhaseWait Yield(Phase phase, CancellationToken token) {
  // Refused up front, since a wait for that phase would never resume. WaitForEndOfFrame and
  // WaitForFixedUpdate go through here too.
  if (phase == Phase::Input) throw std::invalid_argument("Yield: no continuation runs in the input phase.");
  return detail::PhaseWait(phase, std::move(token));
}

detail::PhaseWait WaitForEndOfFrame(CancellationToken token) { return Yield(Phase::EndOfFrame, std::move(token)); }

detail::PhaseWait WaitForFixedUpdate(CancellationToken token) { return Yield(Phase::FixedUpdate, std::move(token)); }

detail::CancelWait WaitUntilCanceled(CancellationToken token) { return detail::CancelWait(std::move(token)); }

}  // namespace engine
