#pragma once
// ProjectileEvent: a thrown-item detector that runs its actions on every hit
// it admits, before the hit is announced.
#include <vector>

#include "engine/scene/content_refs.h"
#include "game/antagonist/projectile_trigger.h"
#include "game/base/contracts/scene_event.h"

namespace game {

class ProjectileEvent : public ProjectileTrigger {
public:
  template <class V>
  void Fields(V& v) {
    ProjectileTrigger::Fields(v);
    v("_onEnter", _onEnter);
  }

protected:
  void ProjectileEnter() override;

private:
  std::vector<engine::InterfaceRef<IEvent>> _onEnter;
};

}  // namespace game
