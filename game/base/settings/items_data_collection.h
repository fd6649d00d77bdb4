#pragma once
// The data that places the items of a new game.
//   ItemsDataCollection: the spawn groups. GetItems makes a new placement table
//     from them: each group picks one of its scenes at random and lays its items
//     on that scene's points; the records are grouped by each placed item's
//     kind id (so two groups of one kind fill one list).
//   ItemSpawnData: one group, its candidate placements by scene path.
//   SpawnMockupData: the placements of a group in one scene: the item
//     templates, the world poses of the points, and an optional Randomizer. With
//     it every item goes onto its own point, the points shuffled; without it the
//     first item alone goes onto the first point.
// A group without items, or with fewer points than items, throws "The number
// of points must be greater or equal than the number of items". Every draw
// comes from the engine's shared random source, so a seeded run places alike.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/scene/asset.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/item_placement.h"

namespace game {

// Item kind id to the placements of that kind, in insertion order.
using ItemPlacements = engine::OrderedMap<std::string, std::vector<ItemSceneTransformPtr>>;

// What placement needs of an item template, read from the item on its root
// without making a copy: the kind id (its EntityData's id) and the resources path.
struct ItemTemplateData {
  std::string Id;
  std::string Path;
};
// None, logged, for no template or one without an item with a kind id on its root.
std::optional<ItemTemplateData> ReadItemTemplate(const engine::TemplateHandle& itemTemplate);

// An item template and where it goes.
struct TemplatePosition {
  engine::TemplateHandle Item;
  PositionData Position;
};

// Its presence in a spawn group shuffles the points.
class Randomizer : public engine::Asset {
public:
  // Every item on its own point: each point gets a key from the shared random
  // source, the points are ordered by key (ties keep their order) and item i
  // goes onto the i-th. Throws when there are fewer points than items.
  std::vector<TemplatePosition> Random(const std::vector<PositionData>& availablePoints,
                                       const std::vector<engine::TemplateHandle>& items) const;

  template <class V>
  void Fields(V&) {}
};

class SpawnMockupData {
public:
  const std::string& Id() const { return _id; }
  // Throws unless there is an item and at least as many points as items.
  std::vector<TemplatePosition> GetPoints() const;
  bool CheckValid() const { return !_items.empty() && _points.size() >= _items.size(); }

  const std::vector<engine::TemplateHandle>& Items() const { return _items; }

  template <class V>
  void Fields(V& v) {
    v("_randomizer", _randomizer);
    v("_items", _items);
    v("_points", _points);
    v("_id", _id);
  }

private:
  engine::Ref<Randomizer> _randomizer;
  std::vector<engine::TemplateHandle> _items;
  std::vector<PositionData> _points;
  std::string _id;
};

class ItemSpawnData {
public:
  ItemSpawnData() = default;
  explicit ItemSpawnData(std::string id) : Id(std::move(id)) {}

  std::string Id;

  // Replaces an earlier placement of the scene.
  void AddPosition(const std::string& scene, SpawnMockupData data) { _data.Set(scene, std::move(data)); }
  void RemovePosition(const std::string& scene) { _data.erase(scene); }
  bool TryGetMockupData(const std::string& scene, SpawnMockupData& data) const;
  // False, with nothing, for a group without scenes; else a scene chosen
  // uniformly at random and its placements (which may throw, see GetPoints).
  bool TryGetPosition(std::vector<TemplatePosition>& positions, std::string& scene) const;
  const engine::OrderedMap<std::string, SpawnMockupData>& Scenes() const { return _data; }

  template <class V>
  void Fields(V& v) {
    v("_data", _data);
    v("Id", Id);
  }

private:
  engine::OrderedMap<std::string, SpawnMockupData> _data;
};

class ItemsDataCollection : public engine::Asset {
public:
  // A new table each call: every placement free, with its item's id and template path.
  virtual ItemPlacements GetItems() const;
  const std::vector<ItemSpawnData>& Groups() const { return _data; }

  template <class V>
  void Fields(V& v) {
    v("_data", _data);
  }

private:
  std::vector<ItemSpawnData> _data;
};

}  // namespace game
