#pragma once
// Cooperative cancellation. A CancellationTokenSource owns the shared state; its
// tokens are cheap copies that observe it. Cancel() runs the registered callbacks
// in registration order, then ends every engine wait bound to the token; both
// happen inside the Cancel() call, so the waiting coroutines resume inline.
#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/intrusive_list.h"

namespace engine {

// The engine's cancellation exception: what awaiting a cancelled wait or task throws.
class CancelledException : public std::exception {
public:
  const char* what() const noexcept override { return "The operation was canceled."; }
};

namespace detail {
struct WaitNode;
struct TokenTag;
struct CallbackTag;

struct CallbackNode : Hook<CallbackTag> {
  std::function<void()> callback;
};

class CancelState;
}  // namespace detail

// Keeps a callback registered on a token; destroying or disposing it unregisters.
class [[nodiscard]] CancellationTokenRegistration {
public:
  CancellationTokenRegistration() = default;
  CancellationTokenRegistration(CancellationTokenRegistration&&) noexcept = default;
  CancellationTokenRegistration& operator=(CancellationTokenRegistration&&) noexcept = default;
  ~CancellationTokenRegistration() = default;

  // True when the callback was still waiting to run; it never runs after this.
  bool Unregister();
  void Dispose() { Unregister(); }

private:
  friend class CancellationToken;
  explicit CancellationTokenRegistration(std::unique_ptr<detail::CallbackNode> node) : node_(std::move(node)) {}
  std::unique_ptr<detail::CallbackNode> node_;
};

class CancellationToken {
public:
  // The token that is never cancelled.
  CancellationToken() = default;
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const;
  bool CanBeCanceled() const { return state_ != nullptr; }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw CancelledException();
  }
  // Runs `callback` when the token is cancelled, or at once when it already is.
  CancellationTokenRegistration Register(std::function<void()> callback) const;

  bool operator==(const CancellationToken&) const = default;

private:
  friend class CancellationTokenSource;
  friend struct detail::WaitNode;
  explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::CancelState> state_;
};

class CancellationTokenSource {
public:
  CancellationTokenSource();
  // Dropping a source does not dispose it: a linked source's tokens go on following
  // the parents for as long as any of them exists.
  CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
  CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
  ~CancellationTokenSource() = default;

  // A source that is cancelled when any of the given tokens is (at once if one already is).
  template <std::same_as<CancellationToken>... Tokens>
  static CancellationTokenSource CreateLinked(const Tokens&... tokens) {
    CancellationTokenSource source;
    (source.LinkTo(tokens), ...);
    return source;
  }

  // Throws std::logic_error once the source is disposed.
  CancellationToken Token() const;
  // Callbacks first, then the token's waits; a second call does nothing. An exception
  // from a callback does not stop the others: the first one is rethrown at the end.
  // Throws std::logic_error when the source is disposed and not yet cancelled.
  void Cancel();
  bool IsCancellationRequested() const;
  // Drops the callbacks and the links to parent tokens; the tokens can no longer be
  // cancelled and their waits go on as plain waits. Idempotent.
  void Dispose();
  bool IsDisposed() const;

private:
  void LinkTo(const CancellationToken& token);
  std::shared_ptr<detail::CancelState> state_;
};

namespace detail {

class CancelState {
public:
  CancelState() = default;
  CancelState(const CancelState&) = delete;
  CancelState& operator=(const CancelState&) = delete;

  void Cancel();
  void Dispose();

  bool cancelled = false;
  bool disposed = false;
  IntrusiveList<CallbackNode, CallbackTag> callbacks;
  IntrusiveList<WaitNode, TokenTag> waits;
  std::vector<CancellationTokenRegistration> links;  // on the parents of a linked source
};

}  // namespace detail

inline bool CancellationToken::IsCancellationRequested() const { return state_ && state_->cancelled; }

}  // namespace engine
