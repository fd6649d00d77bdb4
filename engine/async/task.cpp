/*
 * Ends coroutines and frees their frames, by one of two paths. One that runs to its end records
 * its outcome, leaves its owner and resumes its awaiters; its frame then stays until the Task
 * handle lets go. A killed one is destroyed where it is suspended, and its awaiters go to the
 * caller to resume. Handle and promise point at each other, so whichever goes first clears the
 * other's pointer.
 */
#include "engine/async/task.h"

#include "engine/core/log.h"

namespace engine {
namespace detail {

void PromiseBase::Adopt(AsyncOwner& owner) {
  owner_ = &owner;
  owner.tasks_.PushBack(*this);
}

void PromiseBase::unhandled_exception() noexcept {
  error_ = std::current_exception();
  try {
    throw;
  } catch (const CancelledException&) {
    status_ = TaskStatus::Canceled;
  } catch (...) {
    status_ = TaskStatus::Faulted;
    if (owner_) {
      try {
        // Copied now because the owner may be gone when the fault is logged; if this throws, the
        // log line goes without a name.
        faultOwner_ = std::make_unique<std::string>(owner_->AsyncOwnerName());
      } catch (...) {
      }
    }
  }
}

void PromiseBase::Complete() noexcept {
  running_ = false;
  done_ = true;
  // Done before any awaiter resumes, so a KillTasks() called from one cannot destroy this finished
  // frame.
  Disown();
  // An awaiter may drop the Task while the others wait their turn: completing_ keeps
  // the frame (and the result they read) alive until the last one has run.
  completing_ = true;
  AwaiterList resuming;
  resuming.Splice(awaiters_);
  ResumeAll(resuming);
  completing_ = false;
  if (!task_) Release();
}

void PromiseBase::Release() noexcept {
  if (status_ == TaskStatus::Faulted && !observed_) LogFault();
  handle_.destroy();
}

void PromiseBase::LogFault() const noexcept {
  std::string what = "unknown exception";
  try {
    std::rethrow_exception(error_);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  if (faultOwner_)
    Log::Error("Unhandled exception in a task of {0}: {1}", *faultOwner_, what);
  else
    Log::Error("Unhandled exception in a task: {0}", what);
}

void PromiseBase::Kill(AwaiterList& orphans) noexcept {
  Disown();
  if (task_) {
    task_->promise_ = nullptr;
    task_->killed_ = true;
    task_ = nullptr;
  }
  // Awaiters are marked and moved out before destroy(), which frees this promise and awaiters_
  // with it.
  awaiters_.ForEach([](AwaiterNode& node) { node.killed = true; });
  orphans.Splice(awaiters_);
  handle_.destroy();
}

void PromiseBase::KillNow(PromiseBase& promise) noexcept {
  AwaiterList orphans;
  promise.Kill(orphans);
  ResumeAll(orphans);
}

void PromiseBase::ResumeAll(AwaiterList& awaiters) noexcept {
  // Each awaiter leaves the list before it resumes; one destroyed meanwhile unlinks itself.
  while (AwaiterNode* node = awaiters.PopFront()) node->waiter.resume();
}

void TaskBase::Detach() noexcept {
  killed_ = false;
  PromiseBase* promise = std::exchange(promise_, nullptr);
  if (!promise) return;
  promise->task_ = nullptr;
  // During completion the frame is left to Complete(), which then finds task_ null and releases
  // it.
  if (promise->done_ && !promise->completing_) promise->Release();
}

}  // namespace detail

Task<> WhenAll(std::vector<Task<>> tasks) {
  std::exception_ptr fault;
  bool cancelled = false;
  for (auto& task : tasks) {
    try {
      co_await task;
    } catch (const CancelledException&) {
      cancelled = true;
    } catch (...) {
      // If tasks 0 and 2 fault, the fault of 0 is kept and 2 is still awaited.
      if (!fault) fault = std::current_exception();
    }
  }
  if (fault) std::rethrow_exception(fault);
  if (cancelled) throw CancelledException();
}

}  // namespace engine
