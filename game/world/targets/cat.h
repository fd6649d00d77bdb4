#pragma once
// Cat: the cat guarding its spot, a one-shot target of the fish. While enabled it
// turns aggressive while the player is inside its trigger volume. Fed a fish, it
// calms down: the fish leaves the hands for its copy, shown at the hand's pose,
// which glides back to its resting pose; the cut-scene plays, then the end list
// runs (not awaited by the interaction, not cancelled). Anything else makes it hit
// out, then runs the invalid list. Restored as fed, the cat is hidden.
#include <memory>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/cutscenes/default_cut_scene.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/player/triggers/player_trigger.h"
#include "game/presentation/tweens/transform_movement.h"
#include "game/world/doors/opening_states.h"
#include "game/world/targets/cat_behaviour.h"

namespace game {

class Cat : public DisposeInteraction {
public:
  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_catBehaviour", _catBehaviour);
    v("_playerTrigger", _playerTrigger);
    v("_fishMovePoint", _fishMovePoint);
    v("_duration", _duration);
    v("_cutScene", _cutScene);
    v("_cat", _cat);
    v("_startInteraction", _startInteraction);
    v("_invalidInteraction", _invalidInteraction);
    v("_endAnimation", _endAnimation);
  }

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnInteract(Player& player) override;
  void OnDisposeInitialize() override;

private:
  engine::Task<> Feed();

  engine::Ref<CatBehaviour> _catBehaviour;
  engine::Ref<PlayerTrigger> _playerTrigger;
  engine::Ref<engine::Transform> _fishMovePoint;
  float _duration = 1;
  engine::Ref<DefaultCutScene> _cutScene;
  engine::Ref<engine::Transform> _cat;
  SceneEvents _startInteraction, _invalidInteraction, _endAnimation;
  std::unique_ptr<TransformMovement> _transformMovement;
  engine::Vector3 _fishMovePosition{0, 0, 0};
  engine::Quaternion _fishMoveRotation{1, 0, 0, 0};
  engine::EventToken _enterToken{}, _exitToken{};
};

}  // namespace game
