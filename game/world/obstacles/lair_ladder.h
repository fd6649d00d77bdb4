#pragma once
// LairLadder: a ladder the player sets up in the lair. A use disposes it and
// moves the ladder in two legs (to _firstPoint's world pose, then to
// _secondPoint's); in place, the climbable ladder and the antagonist's climbing
// link come on and the end actions run. Restored used, the ladder stands at
// _secondPoint with both on. The climbing link is named by its off-mesh link:
// the object carrying both is what comes on.
#include <memory>

#include "engine/async/task.h"
#include "engine/navigation/off_mesh_link.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/presentation/tweens/transform_movement.h"
#include "game/world/doors/opening_states.h"

namespace game {

class LairLadder : public DisposeInteraction {
public:
  // Kept for the scene editor's buttons; they do nothing.
  void SetStartPostion() {}
  void SetLastPostion() {}
  void SaveStartPosition() {}

  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_movingTransform", _movingTransform);
    v("_firstPoint", _firstPoint);
    v("_firstMovingDuration", _firstMovingDuration);
    v("_secondPoint", _secondPoint);
    v("_secondMovingDuration", _secondMovingDuration);
    v("_ladderClimbingLink", _ladderClimbingLink);
    v("_ladderClimbing", _ladderClimbing);
    v("_startInteraction", _startInteraction);
    v("_endAnimation", _endAnimation);
  }

protected:
  void Awake() override;
  void OnInteract(Player&) override;
  void OnDisposeInitialize() override;

private:
  engine::Task<> SetUp();
  void ShowClimbing();

  engine::Ref<engine::Transform> _movingTransform, _firstPoint;
  float _firstMovingDuration = 0;
  engine::Ref<engine::Transform> _secondPoint;
  float _secondMovingDuration = 0;
  engine::Ref<engine::OffMeshLink> _ladderClimbingLink;
  engine::Ref<engine::GameObject> _ladderClimbing;
  SceneEvents _startInteraction, _endAnimation;
  std::unique_ptr<TransformMovement> _movement;
};

}  // namespace game
