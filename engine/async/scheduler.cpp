#include "engine/async/scheduler.h"

#include <stdexcept>

#include "engine/async/task.h"

namespace engine {
namespace {
thread_local Scheduler* current = nullptr;

std::size_t Index(Phase phase) { return static_cast<std::size_t>(phase); }
}  // namespace

Scheduler::~Scheduler() {
  if (current == this) current = nullptr;
  for (auto& queue : queues_) {
    // Killing a task resumes its awaiters, which may queue more waits here.
    for (std::size_t i = 0; i < queue.Size(); ++i) {
      detail::WaitNode* wait = queue.At(i);
      if (!wait) continue;
      if (wait->promise)
        detail::PromiseBase::KillNow(*wait->promise);  // the wait leaves with the frame
      else
        wait->queueLink.Leave();
    }
  }
}

Scheduler* Scheduler::Current() { return current; }

Scheduler& Scheduler::RequireCurrent() {
  if (!current)
    throw std::logic_error(
        "No scheduler is current: engine waits run on the main loop (install one with Scheduler::ScopedCurrent).");
  return *current;
}

Scheduler::ScopedCurrent::ScopedCurrent(Scheduler& scheduler) : previous_(current) { current = &scheduler; }

Scheduler::ScopedCurrent::~ScopedCurrent() { current = previous_; }

void Scheduler::Enqueue(detail::WaitNode& wait, Phase phase) {
  wait.minFrame = clock_.frameCount + (clock_.phase == phase ? 1 : 0);
  queues_[Index(phase)].Push(wait);
}

void Scheduler::Run(Phase phase) {
  if (running_) throw std::logic_error("Scheduler::Run was called while it runs.");
  running_ = true;
  detail::WaitQueue& queue = queues_[Index(phase)];
  // Waits queued during the walk go after `count` and wait for a later run; a
  // resumed coroutine may clear any slot, so each one is read when it is reached.
  const std::size_t count = queue.Size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::WaitNode* wait = queue.At(i);
    if (!wait || wait->minFrame > clock_.frameCount) continue;
    detail::WaitResult outcome = detail::WaitResult::Done;
    try {
      if (!wait->Ready(clock_)) continue;
    } catch (...) {
      wait->error = std::current_exception();
      outcome = detail::WaitResult::Faulted;
    }
    wait->Finish(outcome);
  }
  queue.Compact(count);
  running_ = false;
}

void detail::WaitQueue::Compact(std::size_t walked) {
  // The waits after the last gap, and those queued during the run, move down by
  // the number of cleared slots: shifting the base keeps their tickets right
  // without touching them. Only the waits before the last gap get new tickets.
  std::size_t lastGap = walked;
  while (lastGap > 0 && slots_[lastGap - 1]) --lastGap;
  if (lastGap == 0) return;
  std::size_t write = lastGap;
  for (std::size_t r = lastGap; r-- > 0;)
    if (slots_[r]) slots_[--write] = slots_[r];
  slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(write));
  base_ += write;
  for (std::size_t i = 0; i < lastGap - write; ++i) slots_[i]->queueLink.ticket = base_ + i;
}

}  // namespace engine
