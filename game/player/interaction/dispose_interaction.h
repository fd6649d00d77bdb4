/*
 * Two separate bases keep a DisposableState and drive it through the same calls: MoveToState
 * writes it, Initialize picks a hook by it, and Dispose makes it final and raises OnDisposed. In
 * the interactable base the default hooks go through SetIsAvailable, which also updates the icon
 * and the layer. In the plain component the hooks are empty. Restoring therefore takes MoveToState
 * first and Initialize second, and raises no OnDisposed.
 */
#pragma once
// One-shot objects whose saved state is Available or Disposed.
//
// DisposeInteraction: an interactable usable while not disposed (and while its
// InteractionCondition holds); Dispose makes it unavailable and puts it on
// "Ignore Raycast". MoveToState only stores a restored state; Initialize applies
// it. DisposeFakeInteraction disposes itself when its condition, running its
// actions, says so. DisposableBehaviour is the same state without interaction.
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "game/base/contracts/scene_event.h"
#include "game/base/contracts/state_switchers.h"
#include "game/player/interaction/environment_interaction.h"

namespace game {

class DisposeInteraction : public EnvironmentInteraction,
                           public IInteractableSwitcher<DisposableState>,
                           public IEnvironmentDisposable {
public:
  using Interfaces = engine::di::Interfaces<IInteractable, IInteractableSwitcher<DisposableState>,
                                            IStateSwitcher<DisposableState>, IEnvironmentDisposable>;

  DisposableState StateTitle() const override { return _stateTitle; }
  void Initialize() override;
  void MoveToState(DisposableState state) override;
  engine::Event<>& OnDisposed() override { return _onDisposed; }
  bool IsDisposed() const override { return _stateTitle == DisposableState::Disposed; }
  void Dispose() override;

protected:
  // SetIsAvailable calls this on each use, even when the value is unchanged, so the layer is
  // brought into line every time.
  void OnAvailableChange() override { SetInteractionLayer(IsAvailable()); }
  // Replaces the inherited availability test: the stored state and the extra condition decide, not
  // the availability flag.
  bool CanInteract() const override { return !IsDisposed() && InteractionCondition(); }
  // Derived classes add their own requirement here and keep the disposed check above.
  virtual bool InteractionCondition() const { return true; }
  // An override that skips SetIsAvailable leaves the icon, visibility and layer as they were.
  virtual void OnDisposeInitialize() { SetIsAvailable(false); }
  virtual void OnAvailableInitialize() { SetIsAvailable(true); }
  virtual void OnInitialize() {}
  // Runs after the new state is stored, so an override can read it through StateTitle.
  virtual void OnMoveToState() {}

private:
  engine::Event<> _onDisposed;
  // An object with no restored state takes the available branch in Initialize.
  DisposableState _stateTitle = DisposableState::Available;
};

class DisposeFakeInteraction : public DisposeInteraction {
public:
  template <class V>
  void Fields(V& v) {
    // The base fields have to be visited too, or the icon, data and availability settings would be
    // left out.
    DisposeInteraction::Fields(v);
    v("_startInteraction", _startInteraction);
    v("_condition", _condition);
  }

protected:
  void OnInteract(Player&) override;

private:
  // Handed to the condition's TryDispose, not run by this class itself.
  std::vector<engine::InterfaceRef<IEvent>> _startInteraction;
  engine::InterfaceRef<IDisposeEventCondition> _condition;
};

// Shares no code with DisposeInteraction: it has no availability, icon or layer, so derived
// classes supply the visible effect through the hooks.
class DisposableBehaviour : public engine::Component,
                            public IInteractableSwitcher<DisposableState>,
                            public IEnvironmentDisposable {
public:
  using Interfaces = engine::di::Interfaces<IInteractableSwitcher<DisposableState>, IStateSwitcher<DisposableState>,
                                            IEnvironmentDisposable>;

  DisposableState StateTitle() const override { return _stateTitle; }
  void Initialize() override;
  // Changes nothing but the stored state; the hooks wait for Initialize.
  void MoveToState(DisposableState state) override { _stateTitle = state; }
  engine::Event<>& OnDisposed() override { return _onDisposed; }
  bool IsDisposed() const override { return _stateTitle == DisposableState::Disposed; }
  void Dispose() override;

  template <class V>
  void Fields(V&) {}

protected:
  virtual void OnDisposeInitialize() {}
  virtual void OnAvailableInitialize() {}
  // Called by Dispose only, not when a disposed state is restored; OnDisposeInitialize covers that
  // case.
  virtual void OnDispose() {}
  // Called last in Initialize, whichever state was found.
  virtual void OnInitialize() {}

private:
  engine::Event<> _onDisposed;
  DisposableState _stateTitle = DisposableState::Available;
};

}  // namespace game
