#pragma once
// SetOpenableState: a scene action that moves its openable to its state at once,
// without the door's opening or closing events; it always acts.
// Stand-in until the scene actions are built.
#include "engine/di/inject.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"
#include "game/world/doors/open_interaction.h"

namespace game {

class SetOpenableState : public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;

  bool TryInvoke() override {
    if (OpenInteraction* openable = _openable.Get()) openable->MoveToState(_state);
    return true;
  }

  template <class V>
  void Fields(V& v) {
    v("_openable", _openable);
    v("_state", _state);
  }

private:
  engine::Ref<OpenInteraction> _openable;
  OpeningState _state = OpeningState::Open;
};

}  // namespace game
