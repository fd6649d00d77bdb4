#pragma once
// PhysicsListeners: which colliders of a physics world have listeners, that is
// a component on the collider's object or its body's object that may take the
// world's trigger and collision callbacks. Both physics worlds keep one, so that
// pairs are tracked only where someone hears them.
#include <cstddef>
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

class PhysicsListeners {
public:
  // `twoD`: listeners of the 2D callbacks, else of the 3D ones.
  explicit PhysicsListeners(bool twoD) : twoD_(twoD) {}

  // Colliders came or went: the next Refresh reads them all again.
  void Invalidate() { known_ = false; }

  // Brings each collider state's `listens` up to date when a component that may
  // take physics callbacks joined an object since, or after Invalidate; false
  // when no collider listens. A state names its `collider` component and its
  // `body` state (null without one), whose `body` is the body component. A
  // listener that leaves is noticed at the next re-read only: meanwhile a pair
  // may be tracked that nobody hears.
  template <class States>
  bool Refresh(const States& colliders) {
    const std::uint64_t stamp = ComponentCallbacks::PhysicsListenersStamp();
    if (known_ && stamp == stamp_) return listening_ > 0;
    listening_ = 0;
    for (auto* s : colliders) {
      s->listens = ComponentCallbacks::ColliderListens(s->collider->gameObject(),
                                                       s->body ? &s->body->body->gameObject() : nullptr, twoD_);
      if (s->listens) ++listening_;
    }
    known_ = true;
    stamp_ = stamp;
    return listening_ > 0;
  }

private:
  bool twoD_;
  bool known_ = false;
  std::uint64_t stamp_ = 0;
  std::size_t listening_ = 0;
};

}  // namespace engine
