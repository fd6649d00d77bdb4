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
    while (detail::WaitNode* wait = queue.Front()) {
      if (wait->promise)
        detail::PromiseBase::KillNow(*wait->promise);  // the wait unlinks with the frame
      else
        static_cast<detail::Hook<detail::SchedTag>*>(wait)->Unlink();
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
  queues_[Index(phase)].PushBack(wait);
}

void Scheduler::Run(Phase phase) {
  if (end_.IsLinked()) throw std::logic_error("Scheduler::Run was called while it runs.");
  Queue& queue = queues_[Index(phase)];
  // Two markers of our own in the queue: `end_` stops the walk before waits queued during
  // it, and `cursor_` sits before the next wait to look at, so that waits may be removed
  // anywhere while a resumed coroutine runs.
  queue.PushBack(end_);
  queue.Head().InsertAfter(cursor_);
  while (cursor_.next != &end_) {
    Link* link = cursor_.next;
    cursor_.Unlink();
    link->InsertAfter(cursor_);
    auto& wait = static_cast<detail::WaitNode&>(*link);
    if (wait.minFrame > clock_.frameCount) continue;
    detail::WaitResult outcome = detail::WaitResult::Done;
    try {
      if (!wait.Ready(clock_)) continue;
    } catch (...) {
      wait.error = std::current_exception();
      outcome = detail::WaitResult::Faulted;
    }
    wait.Finish(outcome);
  }
  cursor_.Unlink();
  end_.Unlink();
}

}  // namespace engine
