#include "engine/async/owner.h"

#include "engine/async/task.h"

namespace engine {

void AsyncOwner::KillTasks() {
  detail::AwaiterList orphans;
  // Destructors of the killed coroutines' locals may start new coroutines on this owner:
  // keep going until none is left, then resume the awaiters of all of them.
  while (!tasks_.Empty()) {
    detail::IntrusiveList<detail::PromiseBase, detail::OwnerTag> dying;
    dying.Splice(tasks_);
    while (detail::PromiseBase* promise = dying.PopFront()) {
      promise->Disown();
      if (promise->IsRunning())
        promise->RequestKill();
      else
        promise->Kill(orphans);
    }
  }
  detail::PromiseBase::ResumeAll(orphans);
}

AsyncOwner::~AsyncOwner() {
  while (!tasks_.Empty()) KillTasks();
}

}  // namespace engine
