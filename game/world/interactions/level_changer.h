#pragma once
// LevelChanger: a level exit played as a scripted animation. It refuses during
// a chase (its chase actions) and, after that, while the player holds an item
// (its invalid actions); otherwise the animation runs as the base's.
#include <vector>

#include "game/base/contracts/projectile_hits.h"
#include "game/world/interactions/modal_interactions.h"

namespace game {

class LevelChanger : public AnimatableInteraction {
public:
  void Construct(IChaseStatus& chase) { _chase = &chase; }

  template <class V>
  void Fields(V& v) {
    AnimatableInteraction::Fields(v);
    v("_invalidInteraction", _invalidInteraction);
    v("_chaseInteraction", _chaseInteraction);
  }

protected:
  void OnInteract(Player& player) override;

private:
  std::vector<engine::InterfaceRef<IEvent>> _invalidInteraction;
  std::vector<engine::InterfaceRef<IEvent>> _chaseInteraction;
  IChaseStatus* _chase = nullptr;
};

}  // namespace game
