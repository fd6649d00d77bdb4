#pragma once
// ItemsTable: the treehouse's table with one slot (a StoragePoint) per item
// kind it accepts, keyed by the kind's EntityData. It is targetable exactly
// while the hands hold something; its slots never are, so nothing comes back
// off the table. Using it asks the held item to apply itself to the table (the
// table kinds answer whether PutItem placed them): a placement runs the start
// list unless that put filled the table; anything else runs the invalid list.
// PutItem places only into an existing, empty slot; after a placement the
// table checks whether every slot is filled (then it is full: unavailable, and
// OnTableFull), raises OnPickup and reports ("item_on_table", the item's class
// name). A refused put changes nothing and reports nothing.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/di/inject.h"
#include "engine/scene/ref.h"
#include "game/base/utils/entity_data.h"
#include "game/base/utils/subscriptions.h"
#include "game/player/interaction/environment_interaction.h"
#include "game/player/interaction/interactable_collecting.h"
#include "game/world/doors/opening_states.h"
#include "game/world/storages.h"

namespace game {

class ItemsTable : public EnvironmentInteraction, public IInteractableCollecting {
public:
  using Interfaces = engine::di::Interfaces<IInteractableCollecting, IPickingUp, IInteractable>;

  engine::Event<> OnTableFull;
  // Raised with each item placed on the table.
  engine::Event<Item&>& OnPickup() override { return _onPickup; }

  void Construct(Player& player) { _player = &player; }

  // True when the item, held in the player's hands, went into the empty slot of its kind.
  bool PutItem(Item& item);
  void CheckItemsCount();
  void TableFull();
  bool IsFull() const { return _isFull; }
  // One pair per slot, in the table's order: the kind and whether its slot holds an item.
  std::vector<std::pair<EntityData*, bool>> GetItemsState() const;
  void Activate(Item&);
  void Deactivate(Item&);

  template <class V>
  void Fields(V& v) {
    EnvironmentInteraction::Fields(v);
    v("_storages", _storages);
    v("_startInteraction", _startInteraction);
    v("_invalidInteraction", _invalidInteraction);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnAvailableChange() override { SetInteractionLayer(IsAvailable()); }
  void OnInteract(Player& player) override;

private:
  StoragePoint* SlotOf(const Item& item) const;

  engine::OrderedMap<engine::Ref<EntityData>, engine::Ref<StoragePoint>> _storages;
  engine::Event<Item&> _onPickup;
  SceneEvents _startInteraction, _invalidInteraction;
  Player* _player = nullptr;
  Subscriptions _subscriptions;
  bool _isFull = false;
};

}  // namespace game
