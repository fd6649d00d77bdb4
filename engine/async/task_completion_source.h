#pragma once
// A task completed by hand. Other modules (tweens, scene loads) build their awaitables
// on it: each GetTask() is a Task that ends when the source is set, and its awaiters
// resume inline inside the setter. A source destroyed while still pending cancels its
// tasks, so that nothing waits on it forever.
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/async/intrusive_list.h"
#include "engine/async/task.h"

namespace engine {

namespace detail {

struct SourceTag;

template <class T>
struct SourceState {
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  struct Waiter : Hook<SourceTag> {
    explicit Waiter(SourceState& state) : state(state) {}
    bool await_ready() const noexcept { return state.status != TaskStatus::Running; }
    void await_suspend(std::coroutine_handle<> self) {
      handle = self;
      state.waiters.PushBack(*this);
    }
    void await_resume() const {
      if (state.error) std::rethrow_exception(state.error);
    }
    SourceState& state;
    std::coroutine_handle<> handle;
  };

  // Sets the outcome once and resumes the waiting tasks in the order they were made.
  template <class Set>
  bool Finish(TaskStatus outcome, Set&& set) {
    if (status != TaskStatus::Running) return false;
    status = outcome;
    set(*this);
    while (Waiter* waiter = waiters.PopFront()) waiter->handle.resume();
    return true;
  }

  TaskStatus status = TaskStatus::Running;
  std::optional<Value> value;
  std::exception_ptr error;
  IntrusiveList<Waiter, SourceTag> waiters;
};

// The coroutine behind each GetTask(); it shares the state, so it outlives the source.
template <class T>
Task<T> AwaitSource(std::shared_ptr<SourceState<T>> state) {
  co_await typename SourceState<T>::Waiter(*state);
  if constexpr (std::is_void_v<T>)
    co_return;
  else if constexpr (std::is_copy_constructible_v<T>)
    co_return *state->value;
  else
    co_return std::move(*state->value);  // a move-only result goes to one task only
}

}  // namespace detail

template <class T = void>
class TaskCompletionSource {
  using State = detail::SourceState<T>;

public:
  TaskCompletionSource() : state_(std::make_shared<State>()) {}
  TaskCompletionSource(TaskCompletionSource&&) noexcept = default;
  TaskCompletionSource& operator=(TaskCompletionSource&& other) noexcept {
    if (this != &other) {
      TrySetCanceled();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~TaskCompletionSource() { TrySetCanceled(); }

  // A new task each call; every one of them ends with the source's outcome.
  Task<T> GetTask() const { return detail::AwaitSource<T>(state_); }

  bool TrySetResult()
    requires std::is_void_v<T>
  {
    return Finish(detail::TaskStatus::Succeeded, [](State& s) { s.value.emplace(); });
  }
  bool TrySetResult(typename State::Value value)
    requires(!std::is_void_v<T>)
  {
    return Finish(detail::TaskStatus::Succeeded, [&](State& s) { s.value.emplace(std::move(value)); });
  }
  bool TrySetCanceled() {
    return Finish(detail::TaskStatus::Canceled,
                  [](State& s) { s.error = std::make_exception_ptr(CancelledException()); });
  }
  // Throws std::invalid_argument for a null exception.
  bool TrySetException(std::exception_ptr error) {
    if (!error) throw std::invalid_argument("TrySetException needs an exception.");
    return Finish(detail::TaskStatus::Faulted, [&](State& s) { s.error = std::move(error); });
  }

  bool IsCompleted() const { return state_ && state_->status != detail::TaskStatus::Running; }

private:
  template <class Set>
  bool Finish(detail::TaskStatus outcome, Set&& set) {
    if (!state_) return false;
    auto state = state_;  // a resumed awaiter may destroy this source
    return state->Finish(outcome, set);
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
