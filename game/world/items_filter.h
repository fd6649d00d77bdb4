#pragma once
// Which saved free items a plot state restores, and the item presets a plot
// state may name.
#include <string>
#include <vector>

#include "engine/scene/asset.h"
#include "engine/scene/content_refs.h"

namespace game {

class IItemsFilter {
public:
  virtual ~IItemsFilter() = default;
  // Whether a saved free item with this template path is restored.
  virtual bool Validate(const std::string& path) const = 0;
};

class AllPassFilter : public IItemsFilter {
public:
  bool Validate(const std::string&) const override { return true; }
};

// The data-asset base: accepts every path.
class ItemsFilter : public engine::Asset, public IItemsFilter {
public:
  bool Validate(const std::string&) const override { return true; }
  template <class V>
  void Fields(V&) {}
};

// Accepts exactly the resources paths of its item templates (worked out from
// `_items` when the asset is loaded).
class PathFilter : public ItemsFilter {
public:
  bool Validate(const std::string& path) const override;
  void OnLoaded() override;
  const std::vector<std::string>& Paths() const { return _paths; }

  template <class V>
  void Fields(V& v) {
    ItemsFilter::Fields(v);
    v("_items", _items);
    v("_paths", _paths);
  }

private:
  std::vector<engine::TemplateHandle> _items;
  std::vector<std::string> _paths;
};

// An item preset of a plot state.
class ItemsDataSet : public engine::Asset {
public:
  template <class V>
  void Fields(V&) {}
};

}  // namespace game
