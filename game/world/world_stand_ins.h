#pragma once
// What the sounds need of the world's one-shot player triggers. A stand-in
// until those are built: DisposablePlayerTrigger is the saved one-shot trigger
// without its kinds.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "game/player/interaction/dispose_interaction.h"

namespace engine {
class Collider;
}

namespace game {

// A saved one-shot trigger: once armed (TryActivate, or `_isActive` in the
// editor), the first entry of the player's body disposes it.
class DisposablePlayerTrigger : public DisposableBehaviour {
public:
  void TryActivate() { _isActive = true; }
  bool IsActive() const { return _isActive; }

  template <class V>
  void Fields(V& v) {
    DisposableBehaviour::Fields(v);
    v("_isActive", _isActive);
  }

protected:
  void OnTriggerEnter(engine::Collider& other) override;

private:
  bool _isActive = false;
};

}  // namespace game
