/*
 * Turns spawn groups into a table of item placements. GetItems asks each group for a random scene,
 * the scene's data pairs item templates with points, and each template is then read for the id and
 * path that go into the placement record. A template that cannot be read is logged and costs only
 * its own placement, whereas too few points throws out of the whole call. Random draws happen
 * group by group, scene before points, so reordering them changes what a seeded run produces.
 */
#include "game/base/settings/items_data_collection.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/content_database.h"
#include "engine/scene/content_error.h"
#include "game/base/utils/entity_data.h"
#include "game/base/utils/extension_utilities.h"

namespace game {

namespace {

constexpr const char* kTooFewPoints = "The number of points must be greater or equal than the number of items";

// The item entry of a template's root: the component entry that carries an
// item's own field, its resources path.
const engine::Json* ItemFields(const engine::Template& t) {
  const engine::Json& objects = t.Objects();
  // The first object is taken as the root. Each level's shape is tested before it is indexed, so
  // unexpected content ends in null.
  if (!objects.is_array() || objects.empty() || !objects[0].is_object()) return nullptr;
  const engine::Json& root = objects[0];
  if (root.contains("components") && root["components"].is_array())
    for (const engine::Json& component : root["components"]) {
      if (!component.is_object() || !component.contains("fields")) continue;
      const engine::Json& fields = component["fields"];
      // The first matching component wins. The pointer leads into the template's own JSON and must
      // not outlive it.
      if (fields.is_object() && fields.contains("_resourcesPath")) return &fields;
    }
  return nullptr;
}

}  // namespace

std::optional<ItemTemplateData> ReadItemTemplate(const engine::TemplateHandle& itemTemplate) {
  if (!itemTemplate) {
    engine::Log::Error("A spawn group has an empty item template");
    return std::nullopt;
  }
  try {
    const engine::Json* fields = ItemFields(*itemTemplate.Get());
    if (!fields || !(*fields)["_resourcesPath"].is_string()) {
      engine::Log::Error("The template " + itemTemplate.Key() + " has no item on its root");
      return std::nullopt;
    }
    ItemTemplateData data;
    data.Path = (*fields)["_resourcesPath"].get<std::string>();
    // The kind id is not stored in the template: `_data` names an asset, which is loaded for its
    // id. If that reference is absent or malformed, the id stays empty and the next check rejects
    // the item.
    const engine::Json* entity = fields->contains("_data") ? &(*fields)["_data"] : nullptr;
    if (entity && entity->is_object() && entity->contains("$asset") && (*entity)["$asset"].is_string())
      data.Id = engine::ContentDatabase::Get().LoadAsset<EntityData>((*entity)["$asset"].get<std::string>()).Id();
    if (data.Id.empty()) {
      engine::Log::Error("The item of the template " + itemTemplate.Key() + " has no kind id");
      return std::nullopt;
    }
    return data;
  } catch (const engine::ContentError& error) {
    // Only content errors, such as a failed asset load, become a log line; other exceptions reach
    // the caller.
    engine::Log::Error("The template " + itemTemplate.Key() + " is no item template: " + error.what());
    return std::nullopt;
  }
}

std::vector<TemplatePosition> Randomizer::Random(const std::vector<PositionData>& availablePoints,
                                                 const std::vector<engine::TemplateHandle>& items) const {
  if (availablePoints.size() < items.size()) throw std::invalid_argument(kTooFewPoints);
  // Every point gets a key, even those left unused: five points and two items take five draws.
  std::vector<std::uint32_t> keys(availablePoints.size());
  for (std::uint32_t& key : keys)
    key = static_cast<std::uint32_t>(engine::Random::Range(0, std::numeric_limits<int>::max()));
  std::vector<std::size_t> order(availablePoints.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts indices, not points. Keys 50, 10, 50 give the order 1, 0, 2, so two items land on points
  // 1 and 0.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<TemplatePosition> positions;
  positions.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) positions.push_back({items[i], availablePoints[order[i]]});
  return positions;
}

std::vector<TemplatePosition> SpawnMockupData::GetPoints() const {
  // Also guarantees that both front() calls below have an element.
  if (!CheckValid()) throw std::invalid_argument(kTooFewPoints);
  if (const Randomizer* randomizer = _randomizer.Get()) return randomizer->Random(_points, _items);
  return {{_items.front(), _points.front()}};
}

bool ItemSpawnData::TryGetMockupData(const std::string& scene, SpawnMockupData& data) const {
  const SpawnMockupData* found = _data.TryGet(scene);
  // A miss overwrites `data` with an empty record, so no earlier content survives in it.
  data = found ? *found : SpawnMockupData{};
  return found != nullptr;
}

bool ItemSpawnData::TryGetPosition(std::vector<TemplatePosition>& positions, std::string& scene) const {
  positions.clear();
  scene.clear();
  std::vector<std::string> scenes;
  for (const auto& [path, data] : _data) scenes.push_back(path);
  if (!ExtensionUtilities::TryGetRandom(scenes, scene)) return false;
  // The scene was drawn from this map's own keys, so the lookup finds it.
  positions = _data.at(scene).GetPoints();
  return true;
}

ItemPlacements ItemsDataCollection::GetItems() const {
  ItemPlacements result;
  for (const ItemSpawnData& group : _data) {
    std::vector<TemplatePosition> positions;
    std::string scene;
    if (!group.TryGetPosition(positions, scene)) continue;
    for (const TemplatePosition& p : positions) {
      std::optional<ItemTemplateData> item = ReadItemTemplate(p.Item);
      // The skipped item's point stays empty; it is not offered to another item.
      if (!item) continue;
      result[item->Id].push_back(std::make_shared<ItemSceneTransform>(p.Position.Position, p.Position.Rotation, scene,
                                                                      item->Id, std::string(), item->Path));
    }
  }
  return result;
}

}  // namespace game
