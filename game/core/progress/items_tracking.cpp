/*
 * Keeps a table from item id to the list of that item's placements and announces changes by id.
 * The table is filled by TryLoad from the file or by Clear from the items data, and both then
 * attach change handlers through SetTransforms. Placements are shared pointers, so a change made
 * to one by another holder shows here and goes into the next Save.
 */
#include "game/core/progress/items_tracking.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "game/base/serialization/wrapper.h"
#include "game/base/string_keys.h"
#include "game/core/progress/saved_tables.h"

namespace game {

ItemsTracking::ItemsTracking(SceneTransfer& sceneTransfer, ItemsDataCollection& collection)
    : JsonSerialize(StringKeys::ProgressFolder), _sceneTransfer(sceneTransfer), _collection(collection) {}

bool ItemsTracking::TryGetSceneFor(const std::string& id, std::string& scene) const {
  scene.clear();
  if (id.empty()) return false;
  const auto* list = _itemsPositions.TryGet(id);
  if (!list || list->empty()) return false;
  scene = list->front()->Scene;
  return true;
}

bool ItemsTracking::TryGetCurrentTransforms(std::vector<ItemSceneTransformPtr>& notStoring,
                                            std::vector<ItemSceneTransformPtr>& storing) const {
  // Both outputs are emptied first, so a caller can reuse its vectors between calls.
  notStoring.clear();
  storing.clear();
  const std::string& current = _sceneTransfer.CurrentScene();
  for (const auto& [id, list] : _itemsPositions)
    for (const ItemSceneTransformPtr& transform : list) {
      // A storage id decides first: a held placement is listed whatever its Scene says, and only
      // free ones are compared with the current scene.
      if (!transform->StorageId.empty())
        storing.push_back(transform);
      else if (transform->Scene == current)
        notStoring.push_back(transform);
    }
  return !notStoring.empty() || !storing.empty();
}

void ItemsTracking::AddItem(const ItemSceneTransformPtr& transform) {
  auto& list = _itemsPositions[transform->Id];
  // Compares pointers, not contents: two placements with equal values count as two items.
  if (std::find(list.begin(), list.end(), transform) != list.end()) {
    engine::Log::Error("Items track already exists");
    return;
  }
  list.push_back(transform);
  engine::Log::Info("AddItem items track " + transform->Id);
  RaiseChanged(transform->Id);
}

void ItemsTracking::RemoveItem(const ItemSceneTransformPtr& transform) {
  auto* list = _itemsPositions.TryGet(transform->Id);
  if (!list) return;
  // Copied: the handlers of the raise may hold the last reference otherwise.
  const std::string id = transform->Id;
  // The id stays in the table with an empty list once its last placement goes, which is why
  // TryGetSceneFor also checks for an empty list.
  list->erase(std::remove(list->begin(), list->end(), transform), list->end());
  engine::Log::Info("Remove items track " + id);
  RaiseChanged(id);
}

void ItemsTracking::RaiseChanged(const std::string& id) { OnItemsChanged.Raise(*this, TrackChangedEventAgs{id}); }

void ItemsTracking::SetTransforms() {
  // Drops the handlers of the previous table first; otherwise placements that outlive it would
  // still raise changes here.
  _subscriptions.UnsubscribeAll();
  for (const auto& [id, list] : _itemsPositions)
    for (const ItemSceneTransformPtr& transform : list) {
      // Held weakly, so the handler does not keep a removed placement alive.
      std::weak_ptr<ItemSceneTransform> placement = transform;
      _subscriptions.Add(std::make_shared<ItemSceneTransformSubscriptions>(transform, [this, placement] {
        if (auto changed = placement.lock()) RaiseChanged(changed->Id);
      }));
    }
}

bool ItemsTracking::Save() {
  engine::Log::Info("Save items in file");
  std::vector<SerializeItem> records;
  // Flattens the table to one record per placement. An emptied id writes nothing, so it is absent
  // after the next load.
  for (const auto& [id, list] : _itemsPositions)
    for (const ItemSceneTransformPtr& t : list)
      records.push_back({t->Position, t->Rotation, t->Scene, t->Id, t->StorageId, t->Path});
  return JsonSerialize::Save(Wrapper(std::move(records)), StringKeys::ItemsKey);
}

bool ItemsTracking::TryLoad() {
  engine::Log::Info("Load items from file");
  auto records = LoadSavedList<SerializeItem>(*this, StringKeys::ItemsKey);
  if (!records) {
    // The coordinator's clear that follows a failed load attaches the handlers.
    _subscriptions.UnsubscribeAll();
    _itemsPositions = _collection.GetItems();
    return false;
  }
  // Cleared only after the read succeeded. Records that share an Id gather in one list in file
  // order, so repeats are normal here, unlike in the tables keyed by a single record.
  _itemsPositions.clear();
  for (SerializeItem& r : *records)
    _itemsPositions[r.Id].push_back(
        std::make_shared<ItemSceneTransform>(r.Position, r.Rotation, r.Scene, r.Id, r.StorageId, r.Path));
  SetTransforms();
  return true;
}

void ItemsTracking::Clear() {
  _itemsPositions = _collection.GetItems();
  SetTransforms();
}

}  // namespace game
