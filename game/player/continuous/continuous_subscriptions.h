#pragma once
// Ties one modal interaction's events to a set of handlers: enter (OnEnter),
// exit (OnExit), change (its permission record's OnChanged) and interrupt
// (OnInterrupted), each optional. Made subscribed; Unsubscribe removes them in
// the same order (nothing when the interaction is gone).
#include <functional>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "game/base/utils/subscriptions.h"
#include "game/player/continuous/continuous.h"

namespace game {

class ContinuousSubscriptions : public ISubscription {
public:
  using Action = std::function<void()>;

  ContinuousSubscriptions(IContinuous& continuous, Action enter, Action exit, Action changePermissions,
                          Action interrupt)
      : _continuous(continuous) {
    if (enter) _enter = continuous.OnEnter().Subscribe(std::move(enter));
    if (exit) _exit = continuous.OnExit().Subscribe(std::move(exit));
    if (changePermissions) _change = continuous.Permessions().OnChanged.Subscribe(std::move(changePermissions));
    if (interrupt) _interrupt = continuous.OnInterrupted().Subscribe(std::move(interrupt));
  }

  void Unsubscribe() override {
    if (IContinuous* c = _continuous.Get()) {
      if (_enter) c->OnEnter().Unsubscribe(_enter);
      if (_exit) c->OnExit().Unsubscribe(_exit);
      if (_change) c->Permessions().OnChanged.Unsubscribe(_change);
      if (_interrupt) c->OnInterrupted().Unsubscribe(_interrupt);
    }
    _enter = _exit = _change = _interrupt = {};
  }

private:
  engine::Ref<IContinuous> _continuous;
  engine::EventToken _enter, _exit, _change, _interrupt;
};

}  // namespace game
