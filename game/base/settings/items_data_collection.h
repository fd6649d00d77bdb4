#pragma once
// ItemsDataCollection: the data asset that places the items of a new game.
// This build configures no spawn groups yet, so a new game places no items.
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/scene/asset.h"
#include "game/base/contracts/item_placement.h"

namespace game {

// Item kind id to the placements of that kind, in insertion order.
using ItemPlacements = engine::OrderedMap<std::string, std::vector<ItemSceneTransformPtr>>;

class ItemsDataCollection : public engine::Asset {
public:
  // A new table each call: every placement free, with its item's id and template path.
  virtual ItemPlacements GetItems() const { return {}; }

  template <class V>
  void Fields(V&) {}
};

}  // namespace game
