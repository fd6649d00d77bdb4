#pragma once
// Which saved free items a plot state restores, and the item presets a plot
// state may name.
#include <string>
#include <vector>

#include "engine/scene/asset.h"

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

// An item preset of a plot state.
class ItemsDataSet : public engine::Asset {
public:
  template <class V>
  void Fields(V&) {}
};

}  // namespace game
