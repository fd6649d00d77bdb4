#pragma once
// The bike basket and its decorative copy.
//   BasketSection: a storage point of the basket; it refuses none and items
//     that may not be stored (throwables), and takes no part in hints.
//   BikeBasket: while the hands hold something the basket as a whole is the
//     target ("InteractionView") and its sections are not; with empty hands the
//     basket is not ("Ignore Raycast") and the filled sections are, so an item
//     is taken back from its section. Using the basket with an item that may be
//     stored puts it into the first empty section (start list, OnReceiveItem),
//     or runs the full list when none is empty; without one, or with one that
//     may not be stored, it runs the invalid list. Clear destroys what the
//     sections hold and makes them unavailable.
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/ref.h"
#include "game/base/utils/subscriptions.h"
#include "game/player/interaction/environment_interaction.h"
#include "game/world/doors/opening_states.h"
#include "game/world/storages.h"

namespace game {

class BasketSection : public StoragePoint, public IHintIgnore {
public:
  bool IsItemInvalid(Item* item) const override { return !item || !item->Permissions().CanStore; }
};

class BikeBasket : public EnvironmentInteraction {
public:
  engine::Event<> OnReceiveItem;

  void Construct(Player& player) { _player = &player; }

  // The first empty section takes the held item, then OnReceiveItem; false when every section is filled.
  bool TryStore(Player& player);
  void Activate(Item&);
  void Deactivate(Item&);
  void Clear();
  const std::vector<engine::Ref<BasketSection>>& Sections() const { return _segments; }

  template <class V>
  void Fields(V& v) {
    EnvironmentInteraction::Fields(v);
    v("_segments", _segments);
    v("_startInteraction", _startInteraction);
    v("_invalidInteraction", _invalidInteraction);
    v("_fullBasket", _fullBasket);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnAvailableChange() override { SetInteractionLayer(IsAvailable()); }
  void OnInteract(Player& player) override;

private:
  // The basket or its filled sections as the target, by what the hands hold.
  void ShowFor(bool handsFull);

  std::vector<engine::Ref<BasketSection>> _segments;
  SceneEvents _startInteraction, _invalidInteraction, _fullBasket;
  Player* _player = nullptr;
  Subscriptions _subscriptions;
};

}  // namespace game
