#pragma once
// ItemsTracking: where every item of the run is, across all scenes ("Items",
// with the run progress). One item kind can have several placements, each one
// existing item. A new run starts from the items data's new-game placement.
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/item_placement.h"
#include "game/base/serialization/json_serialize.h"
#include "game/base/serialization/progress_serializer.h"
#include "game/base/settings/items_data_collection.h"
#include "game/base/utils/custom_event_handler.h"
#include "game/base/utils/subscriptions.h"
#include "game/core/scenes/scene_transfer.h"

namespace game {

// One placement as saved; members in this order in the file.
struct SerializeItem {
  engine::Vector3 Position{0, 0, 0};
  engine::Quaternion Rotation{1, 0, 0, 0};
  std::string Scene;
  std::string Id;
  std::string StorageId;
  std::string Path;

  template <class V>
  void Fields(V& v) {
    v("Position", Position);
    v("Rotation", Rotation);
    v("Scene", Scene);
    v("Id", Id);
    v("StorageId", StorageId);
    v("Path", Path);
  }
};

class ItemsTracking : public JsonSerialize, public IProgressSerializer, public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<IProgressSerializer, IClearable>;
  using Inject = engine::di::Ctor<SceneTransfer&, ItemsDataCollection&>;
  ItemsTracking(SceneTransfer& sceneTransfer, ItemsDataCollection& collection);

  // Raised with the id of an added or removed placement, and of a placement
  // present at the last load or clear whose scene changed.
  CustomEventHandler<ItemsTracking, TrackChangedEventAgs> OnItemsChanged;

  // The scene of the id's first placement; false for an empty, unknown or emptied id.
  bool TryGetSceneFor(const std::string& id, std::string& scene) const;
  // Free placements in the current scene, and held placements in any scene, in
  // table and list order; true when either is non-empty.
  bool TryGetCurrentTransforms(std::vector<ItemSceneTransformPtr>& notStoring,
                               std::vector<ItemSceneTransformPtr>& storing) const;
  // A placement already tracked is refused ("Items track already exists").
  void AddItem(const ItemSceneTransformPtr& transform);
  void RemoveItem(const ItemSceneTransformPtr& transform);
  const ItemPlacements& Placements() const { return _itemsPositions; }

  bool Save() override;
  // False, with the new-game placement, for a missing or damaged file.
  bool TryLoad() override;
  // The new-game placement.
  void Clear() override;
  void Dispose() override { _subscriptions.UnsubscribeAll(); }

private:
  void SetTransforms();
  void RaiseChanged(const std::string& id);

  SceneTransfer& _sceneTransfer;
  ItemsDataCollection& _collection;
  Subscriptions _subscriptions;
  ItemPlacements _itemsPositions;
};

}  // namespace game
