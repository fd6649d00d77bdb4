#pragma once
// ToyCar: the toy car that holds the battery, a one-shot target of the
// screwdriver. Every use runs the start list first. An upright car is turned over
// whatever the hands hold: the rotate list runs, the car is unavailable while its
// animator plays the state set in the editor, then it counts as turned over and
// is available again. A turned-over car opens only with the screwdriver: it is
// used up, a battery is spawned at _spawnPoint and hidden, the open state plays,
// then the battery shows, the battery mesh hides and the open list runs; anything
// else runs the invalid list. Restored as used, the car shows open, without the
// battery mesh and its cap. The sequences are not cancelled.
#include <string>

#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/presentation/animations/animator_extension.h"
#include "game/world/doors/opening_states.h"
#include "game/world/items_spawner.h"

namespace game {

class ToyCar : public DisposeInteraction {
public:
  void Construct(ISpawner<Item>& spawner) { _spawner = &spawner; }
  bool IsRotated() const { return _isRotated; }
  AnimatorExtension* Animations() const { return _animations.Get(); }
  const std::string& OpenAnimationName() const { return _openAnimationName; }

  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_batteryTemplate", _batteryTemplate);
    v("_batteryMesh", _batteryMesh);
    v("_batteryCap", _batteryCap);
    v("_spawnPoint", _spawnPoint);
    v("_animations", _animations);
    v("_openAnimationName", _openAnimationName);
    v("_startInteraction", _startInteraction);
    v("_invalidInteraction", _invalidInteraction);
    v("_startRotate", _startRotate);
    v("_openCar", _openCar);
  }

protected:
  void OnInteract(Player& player) override;
  void OnDisposeInitialize() override;

private:
  engine::Task<> Use(Player& player);
  engine::Task<> Open();
  engine::Task<> Rotate();

  engine::TemplateRef<Item> _batteryTemplate;
  engine::Ref<engine::GameObject> _batteryMesh;
  engine::Ref<engine::GameObject> _batteryCap;
  engine::Ref<engine::Transform> _spawnPoint;
  engine::Ref<AnimatorExtension> _animations;
  std::string _openAnimationName = "Open";
  SceneEvents _startInteraction, _invalidInteraction, _startRotate, _openCar;
  ISpawner<Item>* _spawner = nullptr;
  bool _isRotated = false;
};

}  // namespace game
