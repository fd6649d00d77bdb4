#pragma once
// SchoolLadder: a folded ladder that the first thrown item entering its volume
// knocks down. The fall plays the legacy animation's default clip; when it has
// played, the climbable ladder and its climbing link come on and the end actions
// run. Used, it is disposed and leaves the targeting layers ("Ignore Raycast");
// its layer does not follow its availability. Restored used, its two moving
// parts sit at their end local positions with the ladder and link on.
#include "engine/animation/legacy_animation.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/world/doors/opening_states.h"

namespace game {

class SchoolLadder : public DisposeInteraction {
public:
  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_animation", _animation);
    v("_ladder", _ladder);
    v("_ladderClimbPointsLink", _ladderClimbPointsLink);
    v("_ladderPartB", _ladderPartB);
    v("_ladderPartC", _ladderPartC);
    v("_movingVecB", _movingVecB);
    v("_movingVecC", _movingVecC);
    v("_startInteraction", _startInteraction);
    v("_endAnimation", _endAnimation);
  }

protected:
  void OnAvailableChange() override {}
  void OnDisposeInitialize() override;
  void OnAvailableInitialize() override {}
  void OnTriggerEnter(engine::Collider& other) override;

private:
  engine::Task<> Fall();
  void ShowLadder();

  engine::Ref<engine::LegacyAnimation> _animation;
  engine::Ref<engine::GameObject> _ladder;
  engine::Ref<engine::GameObject> _ladderClimbPointsLink;
  engine::Ref<engine::Transform> _ladderPartB, _ladderPartC;
  engine::Vector3 _movingVecB{0, 0, 0}, _movingVecC{0, 0, 0};
  SceneEvents _startInteraction, _endAnimation;
};

}  // namespace game
