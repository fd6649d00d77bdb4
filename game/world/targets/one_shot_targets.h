#pragma once
// The one-shot targets whose effect is a switch of scene objects. Each asks the
// held item whether it applies (none, or an item that does not, runs the invalid
// list); on success it runs its start list, is disposed (saved as used) and does
// its effect. Restored as used, each shows its solved look without its lists.
//   RoofNails (hammer): the nails hidden, the planks fall (their bodies dynamic),
//     the way the planks blocked is open (the obstacle disabled).
//   RopeFastening (knife or scissors): the fastening disappears (its object is
//     active exactly while it is available and not used) and, when _spawnItem, a
//     copy of _item is spawned at _spawnPoint.
//   SawmillGenerator (gasoline can): powers the sawmill, and powers it again when
//     restored as used (the power is not saved).
//   SchoolGridFence (scissors): the broken fence replaces the full one.
#include <vector>

#include "engine/di/inject.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/world/doors/opening_states.h"
#include "game/world/items_spawner.h"
#include "game/world/sawmill_controller.h"

namespace game {

class RoofNails : public DisposeInteraction {
public:
  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_planksRbs", _planksRbs);
    v("_plankNails", _plankNails);
    v("_obstacle", _obstacle);
    v("_startInteraction", _startInteraction);
    v("_invalidInteraction", _invalidInteraction);
  }

protected:
  void OnInteract(Player& player) override;
  void OnDisposeInitialize() override;

private:
  void Release();

  std::vector<engine::Ref<engine::Rigidbody>> _planksRbs;
  engine::Ref<engine::Transform> _plankNails;
  engine::Ref<engine::NavMeshObstacle> _obstacle;
  SceneEvents _startInteraction, _invalidInteraction;
};

class RopeFastening : public DisposeInteraction {
public:
  void Construct(ISpawner<Item>& spawner) { _spawner = &spawner; }

  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_spawnItem", _spawnItem);
    v("_item", _item);
    v("_spawnPoint", _spawnPoint);
    v("_startInteraction", _startInteraction);
    v("_invalidInteraction", _invalidInteraction);
  }

protected:
  void OnInteract(Player& player) override;
  void OnAvailableChange() override;
  // The editor's availability stays.
  void OnAvailableInitialize() override {}

private:
  bool _spawnItem = false;
  engine::TemplateRef<Item> _item;
  engine::Ref<engine::Transform> _spawnPoint;
  SceneEvents _startInteraction, _invalidInteraction;
  ISpawner<Item>* _spawner = nullptr;
};

class SawmillGenerator : public DisposeInteraction {
public:
  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_sawmillController", _sawmillController);
    v("_startInteraction", _startInteraction);
    v("_invalidInteraction", _invalidInteraction);
  }

protected:
  void OnInteract(Player& player) override;
  void OnDisposeInitialize() override;

private:
  void PowerSawmill();

  engine::Ref<SawmillController> _sawmillController;
  SceneEvents _startInteraction, _invalidInteraction;
};

class SchoolGridFence : public DisposeInteraction {
public:
  template <class V>
  void Fields(V& v) {
    DisposeInteraction::Fields(v);
    v("_fullFence", _fullFence);
    v("_brokenFence", _brokenFence);
    v("_startInteraction", _startInteraction);
    v("_invalidInteraction", _invalidInteraction);
  }

protected:
  void OnInteract(Player& player) override;
  void OnDisposeInitialize() override;

private:
  void ShowBroken();

  engine::Ref<engine::GameObject> _fullFence;
  engine::Ref<engine::GameObject> _brokenFence;
  SceneEvents _startInteraction, _invalidInteraction;
};

}  // namespace game
