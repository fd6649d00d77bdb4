#pragma once
// World objects the location states drive.
//   OpenEggsBox: the egg box; a use while available closes it (unavailable
//   from then on), runs its close actions and raises OnClose. PickUp records
//   the number of eggs of each stack put in.
//   ControlledToyCar: a one-shot ride; OnDisposed when it was used.
// The bike basket and the items table are in bike_basket.h and items_table.h.
// Stand-ins until the world objects are built: no egg-filling, no ride.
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

namespace game {

class EggsStack;

class OpenEggsBox : public InteractableEntity {
public:
  void Interact(Player&) override;
  bool IsClosed() const { return _isClosed; }
  void PickUp(EggsStack& stack);
  const std::vector<int>& PickedUpEggs() const { return _pickedUpEggs; }

  engine::Event<> OnClose;

  template <class V>
  void Fields(V& v) {
    InteractableEntity::Fields(v);
    v("_onClose", _onClose);
  }

protected:
  void OnAvailableChange() override { SetInteractionLayer(IsAvailable()); }

private:
  std::vector<engine::InterfaceRef<IEvent>> _onClose;
  std::vector<int> _pickedUpEggs;
  bool _isClosed = false;
};

class ControlledToyCar : public DisposableBehaviour {
public:
  template <class V>
  void Fields(V& v) {
    DisposableBehaviour::Fields(v);
  }
};

}  // namespace game
