/*
 * Keeps a placement record for each item it follows in the current scene. SpawnFromMemory rebuilds
 * items from the tracked records, spawner events then add and remove entries, and SaveItems copies
 * live poses and storages into the records. The list _trackers pairs each item with the record it
 * shares with ItemsTracking. Once disposed, the object ignores spawns and despawns.
 */
#include "game/world/scene_state/scene_items.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/content_database.h"
#include "engine/scene/game_object.h"

namespace game {

namespace {
// A storage in the scene prints as its object; the hands as their id.
std::string StorageName(const IItemStoring& storage) {
  if (auto* component = dynamic_cast<const engine::Component*>(&storage)) return component->gameObject().Name();
  return storage.Id();
}
}  // namespace

SceneItems::SceneItems(ISpawner<Item>& spawner, ItemsTracking& tracking, SceneTransfer& sceneTransfer,
                       SceneStorageHandler& storageHandler, IPlayerAbduction& playerAbduction, GameEnder& gameEnder)
    : _spawner(spawner), _tracking(tracking), _sceneTransfer(sceneTransfer), _storageHandler(storageHandler),
      _playerAbduction(playerAbduction), _gameEnder(gameEnder) {
  _loadingToken = _sceneTransfer.OnSceneLoading.Subscribe([this] { ExitScene(); });
  _spawnToken = _spawner.OnSpawn().Subscribe([this](Item& item) { AddItem(item); });
  _despawnToken = _spawner.OnDespawn().Subscribe([this](Item& item) { RemoveItem(item); });
  // Abduction saves but does not dispose, so items are still followed afterwards.
  _abductionToken = _playerAbduction.OnAbductedInCurrentScene().Subscribe([this](AbductionType) { SaveItems(); });
  // A restart lets go of the events without saving.
  _restartToken = _gameEnder.OnRestart.Subscribe([this] { Dispose(); });
}

std::vector<SceneItems::Tracked>::iterator SceneItems::Find(const Item& item) {
  // Only addresses are compared, so the lookup does not depend on the item's Ref still resolving.
  return std::find_if(_trackers.begin(), _trackers.end(), [&](const Tracked& t) { return t.key == &item; });
}

ItemSceneTransformPtr SceneItems::PlacementOf(const Item& item) const {
  for (const Tracked& t : _trackers)
    if (t.key == &item) return t.placement;
  return nullptr;
}

// Returns an empty handle for a refused path or a missing file, which callers must test.
// "Items/Rope" leads to templates/Items/Rope.json; "Items/" alone is six characters long and is
// refused.
engine::TemplateHandle SceneItems::LoadTemplate(const std::string& path) {
  // The path comes from a save file: only a key of the item templates is loaded.
  const bool itemKey = path.rfind("Items/", 0) == 0 && path.size() > 6 && path.find("..") == std::string::npos &&
                       path.find('\\') == std::string::npos;
  engine::ContentDatabase& content = engine::ContentDatabase::Get();
  if (!itemKey || !content.FileExists("templates/" + path + ".json")) {
    engine::Log::Error("No item template " + path);
    return engine::TemplateHandle();
  }
  return engine::TemplateHandle(&content.LoadTemplate(path));
}

void SceneItems::SpawnFromMemory(const IItemsFilter& filter) {
  // Keeps AddItem from making a second record for an item spawned here; the loops below pair it
  // with its loaded record themselves.
  _lockAddItems = true;
  std::vector<ItemSceneTransformPtr> notStoring, storing;
  if (_tracking.TryGetCurrentTransforms(notStoring, storing)) {
    for (const ItemSceneTransformPtr& placement : notStoring) {
      // A record the filter rejects is skipped, not removed from the tracking.
      if (!placement->Validate(filter)) continue;
      engine::TemplateHandle t = LoadTemplate(placement->Path);
      Item* item = t ? _spawner.Spawn(t, placement->Position, placement->Rotation) : nullptr;
      if (item) _trackers.push_back({item, engine::Ref<Item>(item), placement});
    }
    for (const ItemSceneTransformPtr& placement : storing) {
      IItemStoring* storage = nullptr;
      if (!_storageHandler.TryGetStorage(placement->StorageId, storage)) continue;
      engine::TemplateHandle t = LoadTemplate(placement->Path);
      if (!t) continue;
      engine::Transform& point = storage->ItemPoint();
      Item* item = _spawner.Spawn(t, point.Position(), point.Rotation());
      if (!item) continue;
      _trackers.push_back({item, engine::Ref<Item>(item), placement});
      // The storage was found here, so the record now belongs to the current scene, whichever one
      // it named before.
      placement->SetScene(_sceneTransfer.CurrentScene());
      storage->TryReceive(item);
    }
  }
  // Unlocked before the event, so items spawned by its handlers are tracked like any others.
  _lockAddItems = false;
  OnItemsSpawned.Raise();
}

void SceneItems::SaveItems() {
  engine::Log::Info("Save");
  std::vector<Item*> unsaved;
  for (const Tracked& t : _trackers) {
    Item* item = t.item.Get();
    // An item that is gone leaves its record with the last values written.
    if (!item) continue;
    if (!item->Permissions().CanSave) {
      // Collected first and removed after the loop, because RemoveItem erases from the list being
      // walked.
      unsaved.push_back(item);
      continue;
    }
    engine::Transform& tr = item->transform();
    t.placement->SetItemPosition(ItemPosition{item, PositionData(tr.Position(), tr.Rotation())});
    IItemStoring* storage = nullptr;
    // Only the storage that holds this very item: another item of its kind in
    // the hands does not make this one held.
    if (_storageHandler.TryGetStorageByItemId(t.placement->Id, storage) && storage->HeldItem() == item) {
      engine::Log::Info(engine::Format("Item {0} set storage {1}", item->gameObject().Name(), StorageName(*storage)));
      t.placement->SetStorage(storage);
    } else {
      engine::Log::Info(engine::Format("Item {0} set storage null", item->gameObject().Name()));
      t.placement->SetStorage(nullptr);
    }
  }
  for (Item* item : unsaved) RemoveItem(*item);
}

void SceneItems::AddItem(Item& item) {
  // The search for an existing entry keeps one record per item if a spawn is announced twice.
  if (_isDisposed || _lockAddItems || Find(item) != _trackers.end()) return;
  engine::Transform& tr = item.transform();
  auto placement = std::make_shared<ItemSceneTransform>(tr.Position(), tr.Rotation(), _sceneTransfer.CurrentScene(),
                                                        item.KindId(), std::string(), item.ResourcesPath());
  _trackers.push_back({&item, engine::Ref<Item>(&item), placement});
  _tracking.AddItem(placement);
}

void SceneItems::RemoveItem(Item& item) {
  if (_isDisposed) return;
  auto it = Find(item);
  if (it == _trackers.end()) return;
  // The pointer is copied out first, as erasing the entry destroys the one it holds.
  ItemSceneTransformPtr placement = it->placement;
  _trackers.erase(it);
  _tracking.RemoveItem(placement);
}

void SceneItems::ExitScene() {
  // Saving must come first: after Dispose, RemoveItem returns at once and items that may not be
  // saved would stay in the tracking.
  SaveItems();
  Dispose();
}

void SceneItems::Dispose() {
  if (_isDisposed) return;
  // Set before unsubscribing; a second call, such as a restart after leaving the scene, returns
  // above. The trackers are kept, so PlacementOf still answers.
  _isDisposed = true;
  _sceneTransfer.OnSceneLoading.Unsubscribe(_loadingToken);
  _spawner.OnSpawn().Unsubscribe(_spawnToken);
  _spawner.OnDespawn().Unsubscribe(_despawnToken);
  _playerAbduction.OnAbductedInCurrentScene().Unsubscribe(_abductionToken);
  _gameEnder.OnRestart.Unsubscribe(_restartToken);
}

}  // namespace game
