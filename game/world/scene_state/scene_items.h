#pragma once
// SceneItems: the items of a game scene in the run's item tracking.
//   - Every item the spawner makes gets a placement (free, at its pose, in this
//     scene), and loses it when destroyed; items made while restoring do not.
//   - SaveItems (the scene is left for any scene, the player is abducted in it)
//     copies each tracked item's pose and template into its placement, with the
//     storage that holds that very item; an item that may not be saved leaves
//     the tracking instead.
//   - SpawnFromMemory puts this scene's free placements back at their poses
//     (those the plot state's filter passes) and every held placement into this
//     scene's storage of its id, then raises OnItemsSpawned.
// Leaving the scene or a restart detaches it; a second Dispose does nothing.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/contracts/item_placement.h"
#include "game/core/end/game_ender.h"
#include "game/core/progress/items_tracking.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/world/item.h"
#include "game/world/items_filter.h"
#include "game/world/items_spawner.h"
#include "game/world/storages.h"

namespace game {

class SceneItems : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<ISpawner<Item>&, ItemsTracking&, SceneTransfer&, SceneStorageHandler&,
                                  IPlayerAbduction&, GameEnder&>;
  SceneItems(ISpawner<Item>& spawner, ItemsTracking& tracking, SceneTransfer& sceneTransfer,
             SceneStorageHandler& storageHandler, IPlayerAbduction& playerAbduction, GameEnder& gameEnder);

  engine::Event<> OnItemsSpawned;

  void SpawnFromMemory(const IItemsFilter& filter);
  void SaveItems();
  void AddItem(Item& item);
  void RemoveItem(Item& item);
  // SaveItems, then Dispose.
  void ExitScene();
  void Dispose() override;

  // The placement of a tracked item; null when it is not tracked.
  ItemSceneTransformPtr PlacementOf(const Item& item) const;
  // The item template of a resources path; none (logged) for a path that is
  // not an existing item template's key.
  static engine::TemplateHandle LoadTemplate(const std::string& path);

private:
  struct Tracked {
    Item* key;  // identity only: the object may be gone
    engine::Ref<Item> item;
    ItemSceneTransformPtr placement;
  };
  std::vector<Tracked>::iterator Find(const Item& item);
  ISpawner<Item>& _spawner;
  ItemsTracking& _tracking;
  SceneTransfer& _sceneTransfer;
  SceneStorageHandler& _storageHandler;
  IPlayerAbduction& _playerAbduction;
  GameEnder& _gameEnder;
  std::vector<Tracked> _trackers;
  bool _lockAddItems = false;
  bool _isDisposed = false;
  engine::EventToken _loadingToken{}, _spawnToken{}, _despawnToken{}, _abductionToken{}, _restartToken{};
};

}  // namespace game
