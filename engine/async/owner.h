#pragma once
// Ownership of coroutines. A coroutine whose first parameter (for a member function,
// the object it is called on) derives from AsyncOwner belongs to that object for as
// long as it runs. Killing the owner's tasks destroys each suspended coroutine at
// its suspension point without resuming it; the tasks' awaiters see a cancellation.
#include <cstddef>
#include <string>

#include "engine/async/intrusive_list.h"

namespace engine {

namespace detail {
class PromiseBase;
struct OwnerTag;
}  // namespace detail

// Base of every object that owns coroutines (components, container-made services).
class AsyncOwner {
public:
  // A copy owns none of the original's coroutines.
  AsyncOwner(const AsyncOwner&) {}
  AsyncOwner& operator=(const AsyncOwner&) { return *this; }

  // Destroys every suspended coroutine this object owns, without resuming it. One that
  // is running now (the call comes from inside it) is destroyed at its next suspension.
  // Awaiters of the killed tasks resume with CancelledException once all are destroyed.
  void KillTasks();

  // Names the owner in log lines about its tasks.
  virtual std::string AsyncOwnerName() const { return "object"; }

  // The coroutines this object owns that have not ended.
  std::size_t OwnedTaskCount() const { return tasks_.Size(); }

protected:
  AsyncOwner() = default;
  // A last resort: the destructors of derived classes have already run, so an owner
  // should be killed explicitly before it is destroyed.
  virtual ~AsyncOwner();

private:
  friend class detail::PromiseBase;
  detail::IntrusiveList<detail::PromiseBase, detail::OwnerTag> tasks_;
};

}  // namespace engine
