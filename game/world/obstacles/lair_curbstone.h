#pragma once
// LairCurbstone: the stone over the cellar passage that the player pushes
// aside. A use disposes it, hides the dark backdrop behind it and slides the
// stone to _movingPoint (its rotation kept), then runs the end actions.
// Whenever its state is set from outside (a restore, the cellar abduction) it
// is available exactly when not disposed, stands at _movingPoint's pose when
// disposed and at _startPoint's when available, and shows the backdrop only
// when available; available again, it can be pushed again.
#include <memory>

#include "engine/async/task.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/presentation/tweens/transform_movement.h"
#include "game/world/doors/opening_states.h"

namespace game {

class LairCurbstone : public DisposeInteraction {
public:
  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_movingTransform", _movingTransform);
    v("_movingPoint", _movingPoint);
    v("_startPoint", _startPoint);
    v("_movingDuration", _movingDuration);
    v("_blackBack", _blackBack);
    v("_startInteraction", _startInteraction);
    v("_endAnimation", _endAnimation);
  }

protected:
  void Awake() override;
  void OnInteract(Player&) override;
  void OnMoveToState() override;

private:
  engine::Task<> Push();
  void ShowBackdrop(bool shown);

  engine::Ref<engine::Transform> _movingTransform, _movingPoint, _startPoint;
  float _movingDuration = 0;
  engine::Ref<engine::Transform> _blackBack;
  SceneEvents _startInteraction, _endAnimation;
  std::unique_ptr<TransformMovement> _movement;
};

}  // namespace game
