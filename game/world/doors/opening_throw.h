#pragma once
// OpeningThrow: a lock that a thrown item breaks. A hit on its projectile
// trigger disposes it: the openable it held becomes Closed (no opening or
// closing events), its lock's body falls and its own object leaves the
// targeting rays. Restored disposed: the openable Closed the same way, the
// lock's object off.
#include "engine/di/inject.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/projectile_hits.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/world/doors/open_interaction.h"

namespace game {

class OpeningThrow : public DisposableBehaviour {
public:
  template <class V>
  void Fields(V& v) {
    DisposableBehaviour::Fields(v);
    v("_trigger", _trigger);
    v("_open", _open);
    v("_lock", _lock);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDispose() override;
  void OnDisposeInitialize() override;

private:
  void CloseOpenable();

  engine::Ref<IProjectileTrigger> _trigger;
  engine::Ref<OpenInteraction> _open;
  engine::Ref<engine::Rigidbody> _lock;
  engine::EventToken _token{};
};

}  // namespace game
