#pragma once
// The lair's objects the abduction places use. Stand-ins until the world's
// mechanisms are built:
//   Cage: the hanging cage, a saved one-shot object that receives the
//     movement axes (this build does not swing it); its normal and broken
//     models are always opposite.
//   CageTrigger: raises OnCageEnter when its target collider enters it.
//   WeakFence, LairCurbstone: saved one-shot interactions; made available
//     again, they are targetable again.
// The barn's dispenser is ItemGiver (item_giver.h).
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/player/input/movable.h"
#include "game/player/interaction/dispose_interaction.h"

namespace engine {
class Collider;
}

namespace game {

class Cage : public DisposableBehaviour, public IMovable {
public:
  using Interfaces = engine::di::Interfaces<IInteractableSwitcher<DisposableState>, IStateSwitcher<DisposableState>,
                                            IEnvironmentDisposable, IMovable>;

  // Unless spent: the player is inside.
  void EnterCage() {
    if (!IsDisposed()) _isInside = true;
  }
  bool IsInside() const { return _isInside; }
  // True shows the normal model, false the broken one.
  void SetActive(bool active);
  bool IsShown() const { return _isShown; }
  void Move(float, float) override {}

  template <class V>
  void Fields(V& v) {
    DisposableBehaviour::Fields(v);
    v("_normal", _normal);
    v("_broken", _broken);
  }

protected:
  void OnAvailableInitialize() override { SetActive(true); }
  void OnDispose() override { _isInside = false; }

private:
  engine::Ref<engine::GameObject> _normal, _broken;
  bool _isInside = false;
  bool _isShown = true;
};

class CageTrigger : public engine::Component {
public:
  engine::Event<> OnCageEnter;

  template <class V>
  void Fields(V& v) {
    v("_target", _target);
  }

protected:
  void OnTriggerEnter(engine::Collider& other) override;

private:
  engine::Ref<engine::Collider> _target;
};

class WeakFence : public DisposeInteraction {
protected:
  void OnMoveToState() override { Initialize(); }
};

class LairCurbstone : public DisposeInteraction {
protected:
  void OnMoveToState() override { Initialize(); }
};

}  // namespace game
