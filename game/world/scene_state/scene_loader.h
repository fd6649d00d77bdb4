#pragma once
// Puts a game scene's items and object states back when a plot state starts.
// This build keeps no items or object states, so there is nothing to restore.
#include <optional>
#include <vector>

#include "engine/scene/ref.h"
#include "game/world/items_filter.h"
#include "game/world/scene_state/object_states.h"

namespace game {

class SceneLoader {
public:
  template <class T>
  using Entities = std::optional<std::vector<engine::Ref<ISerializeState<T>>>>;

  void LoadItemsFromMemory(const IItemsFilter&) {}
  void LoadOpening(const std::vector<StateData<OpeningState>>*, const Entities<OpeningState>&) {}
  void LoadDisposables(const std::vector<StateData<DisposableState>>*, const Entities<DisposableState>&) {}
};

}  // namespace game
