#pragma once
// Task<T>: a coroutine on the main loop. It starts eagerly, running synchronously
// up to its first real suspension. `co_await task` gives its result or rethrows
// its exception (CancelledException when it was cancelled or killed). When a task
// ends, its awaiters resume at once, inside the call that ended it; awaiting a
// finished task does not suspend. Dropping a Task never stops the coroutine: it
// runs on detached, as after Forget().
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/intrusive_list.h"
#include "engine/async/owner.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

struct OwnerTag;
struct AwaitTag;
class PromiseBase;
class TaskBase;

// A coroutine suspended in `co_await task`, queued on the task's promise.
struct AwaiterNode : Hook<AwaitTag> {
  std::coroutine_handle<> waiter;
  bool killed = false;  // the task was destroyed by its owner: resume with a cancellation
};
using AwaiterList = IntrusiveList<AwaiterNode, AwaitTag>;

enum class TaskStatus : unsigned char { Running, Succeeded, Faulted, Canceled };

template <class A>
decltype(auto) GetAwaiter(A&& awaitable) {
  if constexpr (requires { std::forward<A>(awaitable).operator co_await(); })
    return std::forward<A>(awaitable).operator co_await();
  else
    return std::forward<A>(awaitable);
}

// Wraps every co_await of a task so the promise knows whether its coroutine is running:
// a coroutine killed while running is destroyed at its next suspension instead.
template <class Inner>
struct TrackedAwaiter {
  Inner inner;
  PromiseBase* promise;

  bool await_ready() { return inner.await_ready(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self);
  decltype(auto) await_resume();
};

class PromiseBase : public Hook<OwnerTag> {
public:
  PromiseBase() = default;
  // The first parameter of the coroutine (the object, for a member function) owns it
  // when it is an AsyncOwner.
  template <class Self, class... Args>
  explicit PromiseBase(Self& self, Args&...) {
    if constexpr (std::is_convertible_v<std::remove_cv_t<Self>*, AsyncOwner*>)
      Adopt(const_cast<std::remove_cv_t<Self>&>(self));
  }
  PromiseBase(const PromiseBase&) = delete;
  PromiseBase& operator=(const PromiseBase&) = delete;

  std::suspend_never initial_suspend() noexcept { return {}; }
  auto final_suspend() noexcept {
    struct Final {
      bool await_ready() noexcept { return false; }
      // May free the frame, this awaiter with it.
      void await_suspend(std::coroutine_handle<>) noexcept { promise->Complete(); }
      void await_resume() noexcept {}
      PromiseBase* promise;
    };
    return Final{this};
  }
  void unhandled_exception() noexcept;

  template <class A>
  auto await_transform(A&& awaitable) {
    using Inner = decltype(GetAwaiter(std::forward<A>(awaitable)));
    // Awaiters given as temporaries move into the wrapper; named ones are used in place.
    using Stored = std::conditional_t<std::is_rvalue_reference_v<Inner>, std::remove_cvref_t<Inner>, Inner>;
    return TrackedAwaiter<Stored>{GetAwaiter(std::forward<A>(awaitable)), this};
  }

  // Ends the coroutine now: its frame is destroyed without resuming and its awaiters
  // are moved to `orphans`, marked killed, to be resumed by the caller.
  void Kill(AwaiterList& orphans) noexcept;
  // Kills a suspended coroutine and resumes its awaiters.
  static void KillNow(PromiseBase& promise) noexcept;
  static void ResumeAll(AwaiterList& awaiters) noexcept;

  bool IsRunning() const { return running_; }
  void RequestKill() { killPending_ = true; }
  void Disown() {
    Hook<OwnerTag>::Unlink();
    owner_ = nullptr;
  }

protected:
  std::coroutine_handle<> handle_;
  TaskStatus status_ = TaskStatus::Running;
  std::exception_ptr error_;

private:
  friend class TaskBase;
  template <class U, bool M>
  friend class TaskAwaiter;
  template <class Inner>
  friend struct TrackedAwaiter;

  void Adopt(AsyncOwner& owner);
  void Complete() noexcept;
  // Frees the frame of a finished task nobody holds, logging a fault nobody saw.
  void Release() noexcept;
  void LogFault() const noexcept;

  AsyncOwner* owner_ = nullptr;
  TaskBase* task_ = nullptr;  // the Task handle, null once detached
  AwaiterList awaiters_;
  std::unique_ptr<std::string> faultOwner_;  // the owner's name, taken when the fault happened
  bool running_ = true;                      // executing now rather than suspended
  bool killPending_ = false;                 // killed while running
  bool done_ = false;
  bool observed_ = false;                    // an awaiter has seen the outcome
  bool completing_ = false;                  // resuming awaiters at the end
};

template <class T>
class Promise : public PromiseBase {
public:
  using PromiseBase::PromiseBase;
  Task<T> get_return_object() noexcept;
  void return_value(T value) {
    value_.emplace(std::move(value));
    status_ = TaskStatus::Succeeded;
  }

private:
  template <class U, bool M>
  friend class TaskAwaiter;
  std::optional<T> value_;
};

template <>
class Promise<void> : public PromiseBase {
public:
  using PromiseBase::PromiseBase;
  Task<void> get_return_object() noexcept;
  void return_void() noexcept { status_ = TaskStatus::Succeeded; }
};

// The handle part of Task<T>, shared by every result type.
class TaskBase {
public:
  bool IsCompleted() const noexcept { return killed_ || (promise_ && promise_->done_); }
  bool IsCompletedSuccessfully() const noexcept { return Ended(TaskStatus::Succeeded); }
  bool IsFaulted() const noexcept { return Ended(TaskStatus::Faulted); }
  bool IsCanceled() const noexcept { return killed_ || Ended(TaskStatus::Canceled); }
  // False for a default-constructed or moved-from task.
  bool IsValid() const noexcept { return promise_ || killed_; }
  // Lets the coroutine run on unobserved: a cancellation is swallowed, any other
  // exception is logged as an error naming the owner. The task becomes empty.
  void Forget() noexcept { Detach(); }

protected:
  TaskBase() = default;
  explicit TaskBase(PromiseBase& promise) noexcept : promise_(&promise) { promise.task_ = this; }
  TaskBase(TaskBase&& other) noexcept { Take(other); }
  TaskBase& operator=(TaskBase&& other) noexcept {
    if (this != &other) {
      Detach();
      Take(other);
    }
    return *this;
  }
  ~TaskBase() { Detach(); }

  PromiseBase* promise_ = nullptr;
  bool killed_ = false;  // the owner destroyed the coroutine: the task reads as cancelled

private:
  friend class PromiseBase;
  bool Ended(TaskStatus status) const noexcept {
    return promise_ && promise_->done_ && promise_->status_ == status;
  }
  void Take(TaskBase& other) noexcept {
    promise_ = std::exchange(other.promise_, nullptr);
    killed_ = std::exchange(other.killed_, false);
    if (promise_) promise_->task_ = this;
  }
  void Detach() noexcept;
};

template <class T, bool Move>
class TaskAwaiter : AwaiterNode {
public:
  explicit TaskAwaiter(Promise<T>* promise) noexcept : promise_(promise) {}
  bool await_ready() const noexcept { return !promise_ || promise_->done_; }
  void await_suspend(std::coroutine_handle<> self) noexcept {
    waiter = self;
    promise_->awaiters_.PushBack(*this);
  }
  T await_resume() {
    if (!promise_ || killed) throw CancelledException();
    promise_->observed_ = true;
    if (promise_->error_) std::rethrow_exception(promise_->error_);
    if constexpr (!std::is_void_v<T>) {
      if constexpr (Move)
        return std::move(*promise_->value_);
      else
        return *promise_->value_;
    }
  }

private:
  Promise<T>* promise_;  // null: the task was killed before this await began
};

}  // namespace detail

template <class T>
class Task : public detail::TaskBase {
  static_assert(!std::is_reference_v<T>, "Task results are values");

public:
  using promise_type = detail::Promise<T>;

  Task() = default;
  Task(Task&&) noexcept = default;
  Task& operator=(Task&&) noexcept = default;
  ~Task() = default;

  // Awaiting a named task copies its result, so several awaiters may share it;
  // awaiting a temporary (or std::move(task)) moves the result out.
  auto operator co_await() & { return detail::TaskAwaiter<T, false>(Awaited()); }
  auto operator co_await() && { return detail::TaskAwaiter<T, true>(Awaited()); }

  template <class U>
    requires(!std::is_void_v<T> && std::convertible_to<U, T>)
  static Task FromResult(U value) {
    co_return T(std::move(value));
  }
  static Task CompletedTask()
    requires std::is_void_v<T>
  {
    co_return;
  }
  static Task FromException(std::exception_ptr error) {
    co_await std::suspend_never{};
    std::rethrow_exception(error);
  }
  static Task FromCanceled() { return FromException(std::make_exception_ptr(CancelledException())); }

private:
  friend promise_type;
  explicit Task(promise_type& promise) noexcept : TaskBase(promise) {}
  promise_type* Awaited() const {
    if (!IsValid()) throw std::logic_error("Cannot await an empty task.");
    return static_cast<promise_type*>(promise_);
  }
};

// Ends once every task has ended: faulted with the first fault in list order if any
// task faulted, else cancelled if any was, else normally.
Task<> WhenAll(std::vector<Task<>> tasks);

template <std::same_as<Task<>>... Rest>
Task<> WhenAll(Task<> first, Rest... rest) {
  std::vector<Task<>> tasks;
  tasks.reserve(1 + sizeof...(rest));
  tasks.push_back(std::move(first));
  (tasks.push_back(std::move(rest)), ...);
  return WhenAll(std::move(tasks));
}

namespace detail {

template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
  handle_ = std::coroutine_handle<Promise>::from_promise(*this);
  return Task<T>(*this);
}

inline Task<void> Promise<void>::get_return_object() noexcept {
  handle_ = std::coroutine_handle<Promise>::from_promise(*this);
  return Task<void>(*this);
}

template <class Inner>
template <class P>
std::coroutine_handle<> TrackedAwaiter<Inner>::await_suspend(std::coroutine_handle<P> self) {
  if (promise->killPending_) {
    PromiseBase::KillNow(*promise);  // destroys this awaiter too: touch nothing after
    return std::noop_coroutine();
  }
  promise->running_ = false;
  // Once the inner awaiter has suspended us, the frame may already have been resumed and
  // destroyed elsewhere: nothing below reads the frame after the call.
  using R = decltype(inner.await_suspend(self));
  try {
    if constexpr (std::is_void_v<R>) {
      inner.await_suspend(self);
      return std::noop_coroutine();
    } else if constexpr (std::is_same_v<R, bool>) {
      return inner.await_suspend(self) ? std::noop_coroutine() : std::coroutine_handle<>(self);
    } else {
      return inner.await_suspend(self);
    }
  } catch (...) {
    promise->running_ = true;
    throw;
  }
}

template <class Inner>
decltype(auto) TrackedAwaiter<Inner>::await_resume() {
  promise->running_ = true;
  return inner.await_resume();
}

}  // namespace detail
}  // namespace engine
