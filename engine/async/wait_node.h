#pragma once
// One suspended coroutine waiting on the main loop: queued on the scheduler for a
// phase and, when its token can be cancelled, on the token's state as well. It
// lives in the waiting coroutine's frame, so destroying the frame unqueues it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/intrusive_list.h"
#include "engine/core/clock.h"

namespace engine::detail {

class PromiseBase;
struct WaitNode;
class WaitQueue;

enum class WaitResult { Pending, Done, Cancelled, Faulted };

// A wait's place in a WaitQueue. Like a list hook it leaves the queue when
// destroyed, and a copy starts unqueued.
struct QueueLink {
  WaitQueue* queue = nullptr;
  std::uint64_t ticket = 0;  // the wait's position plus the queue's base

  QueueLink() = default;
  QueueLink(const QueueLink&) noexcept {}
  QueueLink& operator=(const QueueLink&) noexcept { return *this; }
  inline ~QueueLink();
  bool IsQueued() const { return queue != nullptr; }
  inline void Leave() noexcept;
};

// The waits of one phase in queue order, as an array: the scheduler walks it by
// index and touches nothing but the wait it resumes, where a list threaded
// through the frames makes every resume, unlink and queueing write to the
// neighbouring frames too, and each step wait for the last one's memory. A wait
// that leaves clears its slot; the scheduler closes the gaps after each run.
class WaitQueue {
public:
  inline void Push(WaitNode& wait);
  void Remove(QueueLink& link) noexcept {
    slots_[static_cast<std::size_t>(link.ticket - base_)] = nullptr;
    link.queue = nullptr;
  }
  std::size_t Size() const { return slots_.size(); }
  WaitNode* At(std::size_t i) const { return slots_[i]; }
  // Drops the cleared slots among the first `walked`, keeping the order.
  void Compact(std::size_t walked);

private:
  std::vector<WaitNode*> slots_;
  std::uint64_t base_ = 0;  // the ticket of slots_[0]
};

struct WaitNode : Hook<TokenTag> {
  WaitNode() = default;
  // Only before it is queued: the copy starts unqueued and unlinked.
  WaitNode(const WaitNode&) = default;
  WaitNode(WaitNode&&) = default;
  virtual ~WaitNode() = default;

  // Whether the wait is over at this run of its phase; frame and phase gating is done by
  // the scheduler. An exception ends the wait faulted.
  virtual bool Ready(const Clock& clock) = 0;

  // Binds the wait to `token`'s state, so that Cancel() ends it.
  void BindToken(const CancellationToken& token) {
    if (token.state_ && !token.state_->disposed) token.state_->waits.PushBack(static_cast<Hook<TokenTag>&>(*this));
  }
  // Ends the wait and resumes its coroutine.
  void Finish(WaitResult outcome) {
    result = outcome;
    queueLink.Leave();
    Hook<TokenTag>::Unlink();
    handle.resume();
  }
  void ThrowIfFailed() const {
    if (result == WaitResult::Cancelled) throw CancelledException();
    if (result == WaitResult::Faulted) std::rethrow_exception(error);
  }

  std::coroutine_handle<> handle;
  PromiseBase* promise = nullptr;  // the waiting task, so a dying scheduler can end it
  std::int64_t minFrame = 0;       // first frame whose run of the phase may end the wait
  WaitResult result = WaitResult::Pending;
  std::exception_ptr error;
  QueueLink queueLink;
};

QueueLink::~QueueLink() { Leave(); }

void QueueLink::Leave() noexcept {
  if (queue) queue->Remove(*this);
}

void WaitQueue::Push(WaitNode& wait) {
  wait.queueLink.queue = this;
  wait.queueLink.ticket = base_ + slots_.size();
  slots_.push_back(&wait);
}

}  // namespace engine::detail
