#pragma once
// SwitchButtons<T>: a component that shows one of several button variants, one
// per value of an enumeration. MoveToState stores CurrentState, then calls
// OnMoveToState, which a derived switch implements.
#include "engine/scene/component.h"
#include "game/base/contracts/state_switchers.h"

namespace game {

template <class T>
class SwitchButtons : public engine::Component, public IStateSwitcher<T> {
public:
  T CurrentState() const { return _currentState; }

  virtual void MoveToState(T state) override {
    _currentState = state;
    OnMoveToState(state);
  }

protected:
  virtual void OnMoveToState(T state) = 0;

private:
  T _currentState{};
};

}  // namespace game
