#pragma once
// World objects the location states drive.
//   EndGameInteraction: the episode's end; Initialize checks its condition.
//   ControlledToyCar: a one-shot ride; OnDisposed when it was used.
// The bike basket, the items table and the egg box are in bike_basket.h,
// items_table.h and targets/open_eggs_box.h.
// Stand-ins until the world objects are built: no ride; EndGameInteraction only
// counts its calls.
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"
#include "game/player/interaction/dispose_interaction.h"
#include "game/player/interaction/interactable_entity.h"
#include "game/world/bike_basket.h"
#include "game/world/items_table.h"
#include "game/world/storages.h"
#include "game/world/targets/open_eggs_box.h"

namespace game {

class EndGameInteraction : public engine::Component {
public:
  void Initialize() { ++_initializations; }
  int Initializations() const { return _initializations; }

  template <class V>
  void Fields(V&) {}

private:
  int _initializations = 0;
};

class ControlledToyCar : public DisposableBehaviour {
public:
  template <class V>
  void Fields(V& v) {
    DisposableBehaviour::Fields(v);
  }
};

}  // namespace game
