#pragma once
// OpenEggsBox: the farm's open egg box, filled with egg stacks. A stack applied
// to it is counted (PickUp, from the stack) and destroyed; the first egg objects,
// one per egg place, show the eggs held, and _addEggs runs while the count does
// not exceed the places. Once the count reaches the places, the box closes: it
// leaves the targeting layers, plays its close animation, raises OnClose, runs
// its close list, spawns a closed box item at _closedSpawnPoint and becomes
// unavailable, which hides it. Anything else applied to it runs _invalidItem.
// The box is not saved: a half-filled box starts empty again on a reload.
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/interaction/environment_interaction.h"
#include "game/presentation/animations/base_animation.h"
#include "game/world/doors/opening_states.h"
#include "game/world/items_spawner.h"

namespace game {

class EggsStack;

class OpenEggsBox : public EnvironmentInteraction {
public:
  engine::Event<> OnClose;

  void Construct(ISpawner<Item>& spawner) { _spawner = &spawner; }
  void PickUp(EggsStack& stack);
  int HeldEggs() const { return _heldEggs; }

  template <class V>
  void Fields(V& v) {
    EnvironmentInteraction::Fields(v);
    v("_eggs", _eggs);
    v("_boxTemplate", _boxTemplate);
    v("_closedSpawnPoint", _closedSpawnPoint);
    v("_closeAnimation", _closeAnimation);
    v("_startClosing", _startClosing);
    v("_invalidItem", _invalidItem);
    v("_closeBox", _closeBox);
    v("_addEggs", _addEggs);
  }

protected:
  void OnInteract(Player& player) override;
  void OnAvailableChange() override;

private:
  engine::Task<> Close();
  int Places() const { return static_cast<int>(_eggs.size()); }

  std::vector<engine::Ref<engine::GameObject>> _eggs;
  engine::TemplateRef<Item> _boxTemplate;
  engine::Ref<engine::Transform> _closedSpawnPoint;
  engine::Ref<BaseAnimation> _closeAnimation;
  SceneEvents _startClosing, _invalidItem, _closeBox, _addEggs;
  ISpawner<Item>* _spawner = nullptr;
  int _heldEggs = 0;
};

}  // namespace game
