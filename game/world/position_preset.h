#pragma once
// The poses of an item by the kind of holder it is in, shared by every item of
// one template: where it sits relative to the holder's item point, and its
// scale there. The Hands scale is also the item's free scale.
#include "engine/core/enum_names.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/asset.h"
#include "game/base/utils/poses.h"

namespace game {

enum class StorageType { Hands = 0, Basket = 1, Table = 2 };
ENGINE_ENUM(StorageType, Hands, Basket, Table)

struct ItemPreset {
  StorageType Type = StorageType::Hands;
  TransformPoint Point;
};

class PositionPreset : public engine::Asset {
public:
  // The pose for a holder kind. One missing is logged and reads as the item
  // point's origin with the identity rotation and scale 0.
  TransformPoint GetPresetBy(StorageType type) const;
  bool HasPose(StorageType type) const { return _presets.contains(type); }
  float DefaultAnimationSpeed() const { return _defaultAnimationSpeed; }
  // Replaces (or adds) the pose of the preset's kind.
  void SerializePreset(const ItemPreset& preset) { _presets.Set(preset.Type, preset.Point); }

  // The pose of a preset that may be missing itself (logged like a missing pose).
  static TransformPoint PoseOf(const PositionPreset* preset, StorageType type, std::string_view owner);

  template <class V>
  void Fields(V& v) {
    v("_presets", _presets);
    v("_defaultAnimationSpeed", _defaultAnimationSpeed);
  }

private:
  static TransformPoint Missing();

  engine::OrderedMap<StorageType, TransformPoint> _presets;
  float _defaultAnimationSpeed = 0.3f;
};

}  // namespace game
