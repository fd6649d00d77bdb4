#pragma once
// DisposableEvent: a saved one-shot scene action. While available, each run asks
// its condition, which runs the actions; when the condition says so the action
// is used up (Disposed, OnDisposed raised) and that run answers true. Used up,
// it runs nothing and answers false, also after the scene comes back. A refused
// run keeps it available for the next pass of the list that holds it (a
// narrator phrase refused during a radio call plays later).
//
// The conditions:
//   AllTrue: runs the actions in order while each answers true; the first false
//     stops the run (the later ones are not run) and answers false. All true, or
//     none, answers true. A retry runs the earlier actions again.
//   AllTrueNotDisposed: false at once, running nothing, when its watched one-shot
//     object is used up; otherwise (also without one) as AllTrue.
#include <vector>

#include "engine/di/inject.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"
#include "game/player/interaction/dispose_interaction.h"

namespace game {

class AllTrue : public IDisposeEventCondition {
public:
  using Interfaces = engine::di::Interfaces<IDisposeEventCondition>;

  bool TryDispose(const std::vector<engine::InterfaceRef<IEvent>>& events) override;

  template <class V>
  void Fields(V&) {}
};

class AllTrueNotDisposed : public AllTrue {
public:
  bool TryDispose(const std::vector<engine::InterfaceRef<IEvent>>& events) override;

  template <class V>
  void Fields(V& v) {
    v("_disposable", _disposable);
  }

private:
  engine::Ref<IEnvironmentDisposable> _disposable;
};

class DisposableEvent : public DisposableBehaviour, public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent, IInteractableSwitcher<DisposableState>,
                                            IStateSwitcher<DisposableState>, IEnvironmentDisposable>;

  bool TryInvoke() override;

  template <class V>
  void Fields(V& v) {
    DisposableBehaviour::Fields(v);
    v("_condition", _condition);
    v("_events", _events);
  }

private:
  engine::InterfaceRef<IDisposeEventCondition> _condition;
  std::vector<engine::InterfaceRef<IEvent>> _events;
};

}  // namespace game
