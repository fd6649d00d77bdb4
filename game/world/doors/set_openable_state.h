#pragma once
// SetOpenableState: a scene action that moves its openable to its state without
// the opening or closing events; it always acts (with no openable, it does
// nothing). Any saved openable will do
// (its state switcher).
#include "engine/di/inject.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"
#include "game/base/contracts/state_switchers.h"

namespace game {

class SetOpenableState : public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;

  bool TryInvoke() override {
    if (IInteractableSwitcher<OpeningState>* openable = _openable.Get()) openable->MoveToState(_state);
    return true;
  }

  template <class V>
  void Fields(V& v) {
    v("_openable", _openable);
    v("_state", _state);
  }

private:
  engine::Ref<IInteractableSwitcher<OpeningState>> _openable;
  OpeningState _state = OpeningState::Open;
};

}  // namespace game
