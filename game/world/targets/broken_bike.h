#pragma once
// BrokenBike: the bike with its wheel off. While available (broken) it holds its
// broken pose (local _startRotation and _startPosition) with the wheel hidden; the
// basket shows exactly while it is unavailable (repaired). A wheel applied to it
// repairs it: the start list runs, it becomes unavailable and OnRepair is raised;
// anything else runs the invalid list.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/interaction/environment_interaction.h"
#include "game/world/doors/opening_states.h"

namespace game {

class BrokenBike : public EnvironmentInteraction {
public:
  engine::Event<> OnRepair;

  template <class V>
  void Fields(V& v) {
    EnvironmentInteraction::Fields(v);
    v("_bikeTransform", _bikeTransform);
    v("_wheelTransform", _wheelTransform);
    v("_basket", _basket);
    v("_startRotation", _startRotation);
    v("_startPosition", _startPosition);
    v("_startInteraction", _startInteraction);
    v("_invalidInteraction", _invalidInteraction);
  }

protected:
  void OnInteract(Player& player) override;
  void OnAvailableChange() override;

private:
  engine::Ref<engine::Transform> _bikeTransform;
  engine::Ref<engine::Transform> _wheelTransform;
  engine::Ref<engine::GameObject> _basket;
  engine::Vector3 _startRotation{0, 0, 0};
  engine::Vector3 _startPosition{0, 0, 0};
  SceneEvents _startInteraction, _invalidInteraction;
};

}  // namespace game
