#include "engine/async/cancellation.h"

#include <stdexcept>

#include "engine/async/wait_node.h"

namespace engine {
namespace {
constexpr const char* kDisposed = "The cancellation token source has been disposed.";
}

bool CancellationTokenRegistration::Unregister() {
  if (!node_) return false;
  bool pending = node_->IsLinked();
  node_.reset();
  return pending;
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!state_ || state_->disposed) return {};
  if (state_->cancelled) {
    callback();
    return {};
  }
  auto node = std::make_unique<detail::CallbackNode>();
  node->callback = std::move(callback);
  state_->callbacks.PushBack(*node);
  return CancellationTokenRegistration(std::move(node));
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}

CancellationToken CancellationTokenSource::Token() const {
  if (IsDisposed()) throw std::logic_error(kDisposed);
  return CancellationToken(state_);
}

void CancellationTokenSource::Cancel() {
  if (IsCancellationRequested()) return;
  if (IsDisposed()) throw std::logic_error(kDisposed);
  // A callback may destroy this source; the state stays alive until Cancel returns.
  auto state = state_;
  state->Cancel();
}

bool CancellationTokenSource::IsCancellationRequested() const { return state_ && state_->cancelled; }

void CancellationTokenSource::Dispose() {
  if (state_) state_->Dispose();
}

bool CancellationTokenSource::IsDisposed() const { return !state_ || state_->disposed; }

void CancellationTokenSource::LinkTo(const CancellationToken& token) {
  if (token.IsCancellationRequested()) {
    Cancel();
    return;
  }
  if (!token.CanBeCanceled()) return;
  std::weak_ptr<detail::CancelState> weak = state_;
  state_->links.push_back(token.Register([weak] {
    if (auto state = weak.lock()) state->Cancel();
  }));
}

namespace detail {

void CancelState::Cancel() {
  if (cancelled) return;
  cancelled = true;
  links.clear();
  // Each element leaves its list before it runs, so a callback or a resumed coroutine
  // may unregister, destroy or add anything without breaking the walk.
  std::exception_ptr first;
  while (CallbackNode* node = callbacks.PopFront()) {
    auto callback = std::move(node->callback);  // the node may be freed by its own callback
    try {
      callback();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  while (WaitNode* wait = waits.PopFront()) wait->Finish(WaitResult::Cancelled);
  if (first) std::rethrow_exception(first);
}

void CancelState::Dispose() {
  if (disposed) return;
  disposed = true;
  links.clear();
  callbacks.Clear();
  waits.Clear();
}

}  // namespace detail
}  // namespace engine
