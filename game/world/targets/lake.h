#pragma once
// Lake: the fishing spot, a one-shot target of the fishing rod. The rod leaves
// the hands for its mock-up, which glides from the hand's pose to the rod point;
// the fishing animation plays with the fish mock-up shown; then a fish item is
// spawned at the fish point and the end list runs. The sequence is not awaited
// by the interaction and is not cancelled. Restored as used, the rod mock-up rests
// at the rod point and no fish is made (a fish already made is a saved item).
#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/presentation/animations/base_animation.h"
#include "game/world/doors/opening_states.h"
#include "game/world/items_spawner.h"

namespace game {

class Lake : public DisposeInteraction {
public:
  void Construct(ISpawner<Item>& spawner) { _spawner = &spawner; }

  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_fishTemplate", _fishTemplate);
    v("_fishPoint", _fishPoint);
    v("_rodPoint", _rodPoint);
    v("_rodMockup", _rodMockup);
    v("_fishMockup", _fishMockup);
    v("_fishing", _fishing);
    v("_rodPlacingDuration", _rodPlacingDuration);
    v("_startInteraction", _startInteraction);
    v("_invalidInteraction", _invalidInteraction);
    v("_fishingEnd", _fishingEnd);
  }

protected:
  void OnInteract(Player& player) override;
  void OnDisposeInitialize() override;

private:
  engine::Task<> Fishing();
  void SpawnFish();

  engine::TemplateRef<Item> _fishTemplate;
  engine::Ref<engine::Transform> _fishPoint;
  engine::Ref<engine::Transform> _rodPoint;
  engine::Ref<engine::Transform> _rodMockup;
  engine::Ref<engine::GameObject> _fishMockup;
  engine::Ref<BaseAnimation> _fishing;
  float _rodPlacingDuration = 1;
  SceneEvents _startInteraction, _invalidInteraction, _fishingEnd;
  ISpawner<Item>* _spawner = nullptr;
};

}  // namespace game
