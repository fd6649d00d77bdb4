/*
 * Turns item templates into a path list on load, so Validate only searches for an exact match.
 */
#include "game/world/items_filter.h"

#include <algorithm>
#include <optional>

#include "game/base/settings/items_data_collection.h"

namespace game {

bool PathFilter::Validate(const std::string& path) const {
  return std::find(_paths.begin(), _paths.end(), path) != _paths.end();
}

void PathFilter::OnLoaded() {
  _paths.clear();
  // A template without readable data adds no path.
  for (const engine::TemplateHandle& item : _items)
    if (std::optional<ItemTemplateData> data = ReadItemTemplate(item)) _paths.push_back(data->Path);
}

}  // namespace game
