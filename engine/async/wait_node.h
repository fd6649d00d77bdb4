#pragma once
// One suspended coroutine waiting on the main loop: queued on the scheduler for a
// phase and, when its token can be cancelled, on the token's state as well. It
// lives in the waiting coroutine's frame, so destroying the frame unlinks it.
#include <coroutine>
#include <cstdint>
#include <exception>

#include "engine/async/cancellation.h"
#include "engine/async/intrusive_list.h"
#include "engine/core/clock.h"

namespace engine::detail {

struct SchedTag;
class PromiseBase;

enum class WaitResult { Pending, Done, Cancelled, Faulted };

struct WaitNode : Hook<SchedTag>, Hook<TokenTag> {
  WaitNode() = default;
  // Only before it is queued: the copy's hooks start unlinked.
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
    Hook<SchedTag>::Unlink();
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
};

}  // namespace engine::detail
