#pragma once
// WeakFence: planks that the first thrown item entering the fence's volume
// breaks. It is never used by hand. Breaking disposes it, frees every plank and
// pushes it along world z (0, 0, 1) with _pushForce, whichever way the fence
// faces, and takes the fence off the targeting layers. The standing poses are
// recorded when the scene container constructs it; moved back to Available
// from outside (the barn abduction), the planks stand kinematic at those poses
// again and the fence is on "Interaction", ready to break again. Before the
// poses are recorded nothing is put back. Restored broken, each plank lies at
// its broken-pose transform, free.
#include <vector>

#include "game/base/utils/poses.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/world/doors/opening_states.h"
#include "game/world/scene_actions.h"

namespace game {

class WeakFence : public DisposeInteraction {
public:
  // Injected: records the standing poses.
  void Construct();
  bool HasStartPoints() const { return _hasStartPoints; }

  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_pushForce", _pushForce);
    v("_rigidbodies", _rigidbodies);
    v("_startInteraction", _startInteraction);
  }

protected:
  void OnAvailableChange() override {}
  bool InteractionCondition() const override { return false; }
  void OnDisposeInitialize() override;
  void OnAvailableInitialize() override {}
  void OnMoveToState() override;
  void OnTriggerEnter(engine::Collider& other) override;

private:
  void SetLayer(const char* layer);

  float _pushForce = 0;
  std::vector<RigidbodyPosition> _rigidbodies;
  std::vector<TransformPoint> _startPoints;
  bool _hasStartPoints = false;
  SceneEvents _startInteraction;
};

}  // namespace game
