#pragma once
// Anchors: a preset of a rect transform's anchors and offsets. Its type flags
// choose which of the four values SetToTransform writes; the others stay.
//
// Content: {"_type": ["AnchorMin", "AnchorMax"], "_anchorMin": [0, 0], "_anchorMax": [1, 0],
//           "_offsetMin": [0, 0], "_offsetMax": [0, 0]}
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace game {

class Anchors {
public:
  // Bit flags.
  enum class AnchorsType { None = 0, AnchorMin = 1, AnchorMax = 2, OffsetMin = 4, OffsetMax = 8 };
  ENGINE_NESTED_ENUM(AnchorsType, None, AnchorMin, AnchorMax, OffsetMin, OffsetMax)

  Anchors() = default;
  Anchors(AnchorsType type, engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector2 offsetMin,
          engine::Vector2 offsetMax)
      : _type(type), _anchorMin(anchorMin), _anchorMax(anchorMax), _offsetMin(offsetMin), _offsetMax(offsetMax) {}

  // Anchors first, then offsets.
  void SetToTransform(engine::ui::RectTransform& rectTransform) const;

  template <class V>
  void Fields(V& v) {
    v("_type", _type);
    v("_anchorMin", _anchorMin);
    v("_anchorMax", _anchorMax);
    v("_offsetMin", _offsetMin);
    v("_offsetMax", _offsetMax);
  }

private:
  bool Has(AnchorsType flag) const { return (static_cast<int>(_type) & static_cast<int>(flag)) != 0; }

  AnchorsType _type = AnchorsType::None;
  engine::Vector2 _anchorMin{0.5f, 0.5f};
  engine::Vector2 _anchorMax{0.5f, 0.5f};
  engine::Vector2 _offsetMin{0, 0};
  engine::Vector2 _offsetMax{0, 0};
};

constexpr Anchors::AnchorsType operator|(Anchors::AnchorsType a, Anchors::AnchorsType b) {
  return static_cast<Anchors::AnchorsType>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace game
