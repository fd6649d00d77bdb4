#pragma once
// BoardBridge: a board the player drops across a gap. A use disposes it, opens
// the antagonist's way (its link object on, its carving obstacle on: whether
// that opens or blocks a way is the content's), plays the drop cut-scene and
// then runs the end actions. Restored used, the board lies at its dropped
// rotation (world, from _rotationVec) and the way is open, without the
// cut-scene.
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/presentation/animations/base_animation.h"
#include "game/world/doors/opening_states.h"

namespace game {

class BoardBridge : public DisposeInteraction {
public:
  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_rotationPoint", _rotationPoint);
    v("_obstacle", _obstacle);
    v("_link", _link);
    v("_rotationVec", _rotationVec);
    v("_bridgeDropCutscene", _bridgeDropCutscene);
    v("_startInteraction", _startInteraction);
    v("_endAnimation", _endAnimation);
  }

protected:
  void OnInteract(Player&) override;
  void OnDisposeInitialize() override;

private:
  engine::Task<> Drop();
  void OpenWay();

  engine::Ref<engine::Transform> _rotationPoint;
  engine::Ref<engine::NavMeshObstacle> _obstacle;
  engine::Ref<engine::GameObject> _link;
  engine::Vector3 _rotationVec{0, 0, 0};
  engine::Ref<BaseAnimation> _bridgeDropCutscene;
  SceneEvents _startInteraction, _endAnimation;
};

}  // namespace game
